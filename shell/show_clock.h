// Show clocks: seconds since the show started (showSeconds) and since the previous
// frame (frameSeconds), from the platform's performance counter.
// The two clock objects live with the other static show objects, which fix their order.
#pragma once
#include <cstdint>

// Counter reads go through this hook so that tests and the recorder can set time.
// Units: counter ticks.
extern uint64_t (*readShowCounter)();

struct ShowClock {
    uint64_t startCount = 0;  // counter ticks at start; 0 until started
    uint64_t frequency = 0;   // ticks per second; 0 when the system has no counter

    ShowClock();  // reads the counter frequency
    void start();
    // Seconds since start: a 64-bit tick difference over the frequency, in double,
    // rounded once to float. 0 when the frequency is 0 (the counter is not read then).
    float elapsedSeconds() const;
};

extern ShowClock frameClock;
extern ShowClock showClock;

extern float showSeconds;   // seconds since the end of the preparation, latest frame
extern float frameSeconds;  // seconds since the previous frame

// Once per frame, after the perspective projection: showSeconds, then frameSeconds,
// then the frame clock restarts.
void updateShowClocks();
// Starts frameClock, then showClock: show time 0 is the end of the preparation.
void startShowClocks();
// The same, with the show clock already `seconds` on (whole counter ticks).
void startShowClocksAt(double seconds);
