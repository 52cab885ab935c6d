// The show's static objects, alive from before program entry to exit, and prepareShow,
// which the shell runs once on the first frame to fill them. A file that fails to load
// gets one line on stderr and leaves the previous picture in the working image for the
// next texture.
#pragma once
#include "imaging/image.h"
#include "imaging/texture.h"
#include "show/data/asset_tables.h"
#include "show/data/greeting_texts.h"
#include "show/greeting_pages.h"
#include "show/photo_card.h"
#include "show/picture_files.h"
#include "show/sprite_swarm.h"

extern PhotoCard photoCards[photoCardCount];  // card k shows photoPaths[k]
extern SpriteSwarm noteSwarms[noteCount];      // swarm i is drawn with noteTextures[i]
extern GreetingPage greetingPages[greetingPageCount];
extern Texture noteTextures[noteCount];

// Runs once, inside the first frame, with the rendering context current: note textures,
// greeting pages, photos, swarms, then the clocks (show time 0 is its end).
void prepareShow();

// The stages of prepareShow, in its order, on its working images (also timed alone).
void prepareNoteTextures(PictureFiles& files, Image& workImage, Image& maskImage);
void preparePhotoCards(PictureFiles& files, Image& workImage);
void prepareNoteSwarms();
