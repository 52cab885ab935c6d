// intro-windowed and intro-fullscreen: the live show. Built twice from this file; the
// only difference is INTRO_FULLSCREEN.
#include "main/show_wiring.h"
#include "shell/main_loop.h"

extern const bool fullscreen = INTRO_FULLSCREEN;

int main()
{
    wireShow();
    return runShow();
}
