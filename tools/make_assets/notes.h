// The note sprites: two note shapes, each as a colour picture and a grey mask of the same
// 128 x 128 size (white note, black around it, soft edges). Called by main; shape is 1 or 2,
// any other value gives the first.
#pragma once
#include "tools/make_assets/painter.h"

constexpr int kNoteSize = 128;

// The whole square in the note's colour, lit from the top left, so that the soft mask
// edges blend into the note's own colour.
Canvas paintNote(int shapeNumber, Rgb colour);
Canvas paintNoteMask(int shapeNumber);
