// The Windows pieces of the platform and the page font, on Wine's Windows: the window's
// class name and where its frame stands, and which font file the pages draw with.
#include "imaging/page_font.h"
#include "platform/platform.h"
#include "platform/sdl_state.h"

#include <SDL2/SDL_syswm.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

HWND showWindowHandle()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!platform::state.window || !SDL_GetWindowWMInfo(platform::state.window, &info))
        return nullptr;
    return info.info.win.window;
}

TEST(WindowsWindow, RegisteredUnderTheShowsClassWithItsFrameAtTheCorner)
{
    ASSERT_TRUE(platform::registerWindowClass("test")) << platform::lastError();
    ASSERT_TRUE(platform::createWindow("dudizu", 960, 704, false)) << platform::lastError();
    HWND window = showWindowHandle();
    ASSERT_NE(window, nullptr);

    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    EXPECT_STREQ(className, "test");
    EXPECT_EQ(GetClassLongPtrA(window, GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW | CS_OWNDC));
    char title[64] = "";
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, "dudizu");

    RECT frame, client;
    ASSERT_TRUE(GetWindowRect(window, &frame));
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(client.right - client.left, 960);
    EXPECT_EQ(client.bottom - client.top, 704);
    // A captioned window: the client area starts below the caption, inside the border.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_GT(origin.x, 0);
    EXPECT_GT(origin.y, origin.x);

    platform::destroyWindow();
    platform::unregisterWindowClass();
}

// An error line's box, as a missing module shows it over the show window: owned by the
// window, so above it in the z-order (a fullscreen window cannot cover it), and the window
// still open, not minimised, behind it. A watcher looks at the box and presses its button.
TEST(WindowsWindow, TheErrorBoxStaysOverTheShowWindow)
{
    ASSERT_TRUE(platform::registerWindowClass("test")) << platform::lastError();
    ASSERT_TRUE(platform::createWindow("dudizu", 960, 704, false)) << platform::lastError();
    HWND window = showWindowHandle();
    ASSERT_NE(window, nullptr);
    struct Seen {
        HWND owner = nullptr;
        bool aboveWindow = false;
        bool windowIconic = true;
        bool found = false;
    } seen;
    std::thread watcher([&seen] {
        for (int i = 0; i < 200 && !seen.found; ++i) {
            Sleep(50);
            HWND box = FindWindowA("#32770", "intro");
            if (!box)
                continue;
            seen.found = true;
            seen.owner = GetWindow(box, GW_OWNER);
            for (HWND below = GetWindow(box, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
                seen.aboveWindow = seen.aboveWindow || below == seen.owner;
            seen.windowIconic = seen.owner && IsIconic(seen.owner);
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
    });
    platform::reportError("intro: playing without music: velorine.it: no such file");
    watcher.join();
    EXPECT_TRUE(seen.found);
    EXPECT_EQ(seen.owner, window);
    EXPECT_TRUE(seen.aboveWindow);
    EXPECT_FALSE(seen.windowIconic);
    platform::destroyWindow();
    platform::unregisterWindowClass();
}

TEST(WindowsPageFont, TrebuchetFromTheFontFolderElsePtSansBesideTheProgram)
{
    char windows[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
    const std::string trebuchet = std::string(windows) + "\\Fonts\\trebuc.ttf";
    const bool hasTrebuchet = GetFileAttributesA(trebuchet.c_str()) != INVALID_FILE_ATTRIBUTES;

    const FontFile page = pageFontFile();
    const FontFile stock = matchFontFile("Trebuchet", false);
    if (hasTrebuchet) {
        EXPECT_EQ(page.path, trebuchet);
        EXPECT_EQ(page.family, "Trebuchet MS");
        EXPECT_EQ(stock.path, trebuchet);
    } else {
        // Wine has no Trebuchet MS: the file shipped beside the program stands in.
        EXPECT_EQ(stock.path, "");
        EXPECT_EQ(page.family, "PT Sans");
        ASSERT_GE(page.path.size(), 11u);
        EXPECT_EQ(page.path.substr(page.path.size() - 11), "\\PTS55F.ttf");
        EXPECT_NE(GetFileAttributesA(page.path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(matchFontFile("No Such Face", true).path, "");
    EXPECT_EQ(matchFontFile(nullptr, true).path, "");
}

}  // namespace
