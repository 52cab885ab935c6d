// The one textured quad that sprites and photo cards draw: centred in the local XY plane,
// moved and turned (degrees about X, then Y, then Z) inside a pushed modelview matrix.
// Uses the caller's binding, colour and state; cannot fail.
#pragma once
#include "show/vector3.h"

// bottomT: the texture's t on the lower edge (y = -halfHeight); the upper edge gets 1 - bottomT.
void drawPlacedQuad(const Vector3& position, const Vector3& rotation, float halfWidth, float halfHeight,
                    float bottomT);
