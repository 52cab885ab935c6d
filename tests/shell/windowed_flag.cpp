// Defines an external constant fullscreen flag set to false for the test build.
extern const bool fullscreen = false;
