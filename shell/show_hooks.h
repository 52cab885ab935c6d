// What the shell calls of the show, handed over by main at start-up so that the shell
// never includes a show header.
#pragma once

struct ShowHooks {
    void (*prepareShow)() = nullptr;      // once, inside the first frame, before its clear
    void (*renderFrame)() = nullptr;      // one whole frame, presentation included
    void (*contextChanged)(bool current) = nullptr;  // the rendering context came or went
    // One frame's change of state without its picture, preparation included on the
    // first; for starting later than show time 0.
    void (*skipFrame)() = nullptr;
};

extern ShowHooks showHooks;
