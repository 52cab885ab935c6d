// The program flag the shell's window code needs; the show's tests play the windowed show.
extern const bool fullscreen = false;
