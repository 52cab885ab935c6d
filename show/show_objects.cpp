// The static objects of the show live together in this one file: C++ constructs the
// objects of one translation unit in the order of their definitions and destroys them
// in reverse, which is the order the show relies on (the photo cards take their draws
// of cardRandom in index order, the clocks read the counter frequency before the first
// frame, the log is closed last).
#include "show/show_objects.h"

#include "imaging/image.h"
#include "imaging/text_painter.h"
#include "show/picture_files.h"
#include "shell/show_clock.h"
#include "shell/timing_log.h"

#include <GL/gl.h>

TimingLog timingLog;
PhotoCard photoCards[photoCardCount];
SpriteSwarm noteSwarms[noteCount];
GreetingPage greetingPages[greetingPageCount];
ShowClock frameClock;
ShowClock showClock;
Texture noteTextures[noteCount];

namespace {

void uploadImage(Texture& texture, const Image& image)
{
    texture.upload(image.pixels, image.width, image.height, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_RGBA);
}

}  // namespace

void prepareNoteTextures(PictureFiles& files, Image& workImage, Image& maskImage)
{
    for (int32_t i = 0; i < noteCount; ++i) {
        files.load(notePaths[i], workImage);
        // Read again for every note, even when it is the previous note's mask. A note
        // whose mask is missing keeps its own alpha rather than another note's mask;
        // applyMask refuses a mask of another size the same way.
        if (files.load(noteMaskPaths[i / 4], maskImage))
            workImage.applyMask(maskImage);
        uploadImage(noteTextures[i], workImage);
    }
}

void preparePhotoCards(PictureFiles& files, Image& workImage)
{
    for (int32_t k = 0; k < photoCardCount; ++k) {
        files.load(photoPaths[k], workImage);
        uploadImage(photoCards[k], workImage);
    }
}

void prepareNoteSwarms()
{
    // Swarm 0 first: it takes the first numbers of swarmRandom.
    for (int32_t i = 0; i < noteCount; ++i)
        noteSwarms[i].init(noteSwarmSizes[i]);
}

void prepareShow()
{
    openTimingLog();

    // Two images serve every file: a failed load leaves the previous picture in place,
    // and that picture is what the next texture gets (an empty 0 x 0 one for the first
    // note, the last greeting page for the first photo). One loader bounds the decoding
    // of the whole preparation and reports each failing file once.
    PictureFiles files;
    TextPainter painter;
    Image workImage;
    Image maskImage;

    prepareNoteTextures(files, workImage, maskImage);
    buildGreetingPages(workImage, painter);
    preparePhotoCards(files, workImage);
    prepareNoteSwarms();
    startShowClocks();

    maskImage.release();
    workImage.release();
}
