// What the programs tell the person at the screen: one message on stderr and, where the
// program has no console (Windows), in a message box over the show, which waits for its
// OK. Called by the loop and by the show's preparation; never fails.
#pragma once
#include <string>

// Lines apart by "\n", none at the end.
void tellUser(const std::string& message);
