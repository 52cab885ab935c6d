// intro-record: the show rendered off screen into a video file or a picture. Built from
// the live programs' show code; with show_wiring.cpp, the one place that knows every room.
#include "main/show_wiring.h"
#include "record/recorder.h"

int main(int argc, char** argv)
{
    wireShow();
    return runRecorder(argc, argv);
}
