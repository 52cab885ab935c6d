// Rendering context, projections and the frame bracket. beginFrame runs the show's
// preparation once, on the first frame, before that frame's clear.
#pragma once

extern bool showPrepared;

// Context with the program's initial GL state; the drawing size becomes 1024 x 768.
bool createGLContext();
bool destroyGLContext();
// false: 40-degree perspective for the scene; true: pixel orthographic, origin top-left.
// Both leave an identity modelview matrix current.
void setProjection(bool ortho);
// Runs the show's preparation unless it has run: the first frame's start, drawn or not.
void prepareShowOnce();
void beginFrame();
void presentFrame();
