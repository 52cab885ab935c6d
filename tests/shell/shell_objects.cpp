// The shell's static objects, which the program keeps with the show's.
#include "shell/show_clock.h"
#include "shell/timing_log.h"

TimingLog timingLog;
ShowClock frameClock;
ShowClock showClock;
