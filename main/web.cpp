// The web page's program: the live show, stepped once per frame the browser displays,
// held at the page's start screen until a click, tap or key; or, with --frame SECONDS,
// the still at that time (as intro-record --frame draws it) and nothing more; or, with
// --workshop, the maker's page's helper: prepared, hearing no keys, answering the calls
// of main/web_workshop.cpp.
// The page passes "--from SECONDS" or "--frame SECONDS" from its address (#from=, #frame=)
// and calls intro_play on the gesture; everything it hears comes through tellPage.
#include "main/show_wiring.h"
#include "main/web_still.h"
#include "platform/platform.h"
#include "platform/web_page.h"
#include "shell/gl_context.h"
#include "shell/main_loop.h"
#include "shell/show_clock.h"
#include "shell/show_hooks.h"
#include "shell/show_start.h"
#include "shell/window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool playing = false;

void step()
{
    if (showStep()) {
        platform::tellPage("frame", static_cast<double>(showSeconds));
        return;
    }
    platform::stopEachFrame();
    const int code = closeShow();
    destroyShowWindow();
    platform::tellPage("end", code);
}

}  // namespace

// The page's "Stop": the show ends as after Escape.
extern "C" void intro_stop()
{
    if (playing)
        platform::postQuitMessage(0);
}

// The page's gesture: the show clocks start now (or at the --from time), and the loop
// runs once per displayed frame. Called once; later calls do nothing.
extern "C" void intro_play()
{
    if (playing)
        return;
    playing = true;
    startShowClocks();
    startShow();
    platform::runEachFrame(step);
}

int main(int argc, char** argv)
{
    double startSeconds = 0.0;
    double stillSeconds = 0.0;
    bool still = false;
    bool workshop = false;
    std::string error;
    if (argc == 2 && std::strcmp(argv[1], "--workshop") == 0) {
        workshop = true;
        platform::hearNoKeys();
    } else if (argc == 3 && std::strcmp(argv[1], "--frame") == 0) {
        still = readShowSeconds(argv[2], latestShowStart, stillSeconds);
        if (!still)
            error = std::string("--frame: expected seconds from 0 to 3600, got \"") + argv[2] + "\"";
    } else {
        parseShowStart(argc, argv, startSeconds, error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "intro: %s\n", error.c_str());
        platform::tellPage("end", 2);
        return 2;
    }
    wireShow();
    pagesFollowHeight = true;
    // The browser's fullscreen is the page's to ask for; the program draws into the canvas.
    if (!openShow(WindowMode::windowed, startSeconds)) {
        platform::tellPage("end", closeShow());
        return 1;
    }
    // The pictures and pages are read now, behind the start screen, which shows their
    // messages; the click then starts the show at once.
    prepareShowOnce();
    if (still) {
        drawStill(stillSeconds);
        platform::tellPage("still", stillSeconds);
        return 0;
    }
    // The page tells the one who plays it in plain words; the reason is on the console.
    if (!workshop && !showHasMusic())
        platform::tellPage("silent", 0.0);
    platform::tellPage(workshop ? "workshop" : "ready", 0.0);
    return 0;
}
