// A scripted stand-in for the platform seam and the sound layer, linked into the shell's
// tests in place of SDL and libopenmpt. It records every call in order.
#pragma once
#include "platform/platform.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct FakePlatform {
    // Script.
    bool displayPresent = true;
    bool modeAvailable = true;
    bool windowCreates = true;
    bool contextCreates = true;
    int clientWidth = 960, clientHeight = 704;
    uint64_t counterValue = 0;
    uint64_t frequency = 1000000;
    std::deque<platform::Message> messages;
    bool soundDevice = true;
    uint32_t musicHandle = 7;
    int activeFrames = 3;  // is-active answers non-zero this many times after play

    // Record.
    std::vector<std::string> calls;
    bool quitPosted = false;
    int quitCode = 0;
    int isActiveAsked = 0;

    bool called(const std::string& name) const;
    // Position of the first call with that name, or -1.
    int indexOf(const std::string& name) const;
};

extern FakePlatform fake;
// Back to a fresh script and an empty record.
void resetFake();
