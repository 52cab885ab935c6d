// intro-windowed and intro-fullscreen: the live show. Built twice from this file; the
// only difference is INTRO_FULLSCREEN, read here alone.
#include "main/show_wiring.h"
#include "shell/main_loop.h"
#include "shell/show_start.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    double startSeconds = 0.0;
    std::string error;
    if (!parseShowStart(argc, argv, startSeconds, error)) {
        std::fprintf(stderr, "intro: %s\n", error.c_str());
        return 2;
    }
    wireShow();
    return runShow(INTRO_FULLSCREEN ? WindowMode::fullscreen : WindowMode::windowed, startSeconds);
}
