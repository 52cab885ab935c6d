// The static objects of the show live together in this one file: C++ constructs the
// objects of one translation unit in the order of their definitions and destroys them
// in reverse, which is the order the show relies on (the log is closed last, the clocks
// read the counter frequency before the first frame).
#include "show/show_objects.h"

#include "shell/show_clock.h"
#include "shell/timing_log.h"

TimingLog timingLog;
ShowClock frameClock;
ShowClock showClock;

void prepareShow()
{
    openTimingLog();
    startShowClocks();
}
