// Show seconds typed on a command line (the live programs' --from, the recorder's
// --frame and --duration), read one way for all of them.
#pragma once

// A number of show seconds from 0 to `latest`, written as plain digits (no sign, no
// spaces; "1e2" and "2.5" are fine). False for anything else, `value` untouched.
bool readShowSeconds(const char* text, double latest, double& value);
