/*
 * Builds two note silhouettes by joining distance shapes, and paints each note as a 128-square
 * colour tile and a grey mask. The tile is only a lit gradient in the note's colour with a soft
 * white shine. The silhouette itself exists only in the mask, white on black. Shape 2 is the
 * beamed pair; any other number gives the single eighth.
 */
#include "tools/make_assets/notes.h"

namespace {

// Eighth note: tilted head, stem, one flag.
Shape eighthNote() {
    Shape head = shape::ellipse({46, 98}, 24, 17, -25);
    Shape stem = shape::box({66, 58}, 4.5f, 42);
    Shape flag = shape::polygon({{62, 16}, {70, 16}, {84, 34}, {100, 52}, {98, 74}, {92, 84},
                                 {93, 66}, {84, 52}, {70, 42}, {62, 40}});
    // Union of the three parts, each point taking its distance to the nearest part.
    return shape::join(head, shape::join(stem, flag));
}

// Two beamed eighths.
Shape beamedNotes() {
    Shape heads = shape::join(shape::ellipse({32, 102}, 20, 14, -25), shape::ellipse({92, 92}, 20, 14, -25));
    Shape stems = shape::join(shape::box({48, 62}, 4, 40), shape::box({108, 52}, 4, 40));
    Shape beam = shape::polygon({{44, 18}, {112, 6}, {112, 24}, {44, 36}});
    return shape::join(heads, shape::join(stems, beam));
}

Shape noteShape(int shapeNumber) { return shapeNumber == 2 ? beamedNotes() : eighthNote(); }

}  // namespace

Canvas paintNote(int shapeNumber, Rgb colour) {
    Canvas c(kNoteSize, kNoteSize, 3);
    c.gradient(mix(colour, {1, 1, 1}, 0.35f), mix(colour, {0, 0, 0}, 0.25f), 0, kNoteSize);
    // Each shine sits up and to the left of the head it lights.
    const Point shine = shapeNumber == 2 ? Point{26, 96} : Point{40, 92};
    c.draw(shape::ellipse(shine, 9, 5, -25), {1, 1, 1}, 0.8f, 4.0f);
    return c;
}

Canvas paintNoteMask(int shapeNumber) {
    Canvas c(kNoteSize, kNoteSize, 1);
    c.fill({0, 0, 0});
    // Three-pixel soft edges give the mask its blurred rim.
    c.draw(noteShape(shapeNumber), {1, 1, 1}, 1.0f, 3.0f);
    return c;
}
