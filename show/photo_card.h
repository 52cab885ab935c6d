// PhotoCard: one photograph flown on two Catmull-Rom curves (position, rotation). Static
// objects that draw their control points from cardRandom when constructed; prepareShow
// uploads the photo, renderFrame draws it. No failure of its own.
#pragma once
#include "imaging/texture.h"
#include "show/vector3.h"

// Point at t of the uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1); t is not
// clamped. Single precision throughout, every vector operation rounded to float.
Vector3 curvePoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);

class PhotoCard : public Texture {
public:
    Vector3 position;  // centre at the latest draw
    Vector3 rotation;  // degrees about X, Y, Z at the latest draw
    Vector3 moveFrom;  // position curve: moveFrom, moveVia, moveVia, moveTo
    Vector3 moveVia;
    Vector3 moveTo;
    Vector3 turnFrom;  // rotation curve, degrees: turnFrom, turnVia, turnVia, turnTo
    Vector3 turnVia;
    Vector3 turnTo;
    float size = 1.0f;  // half height; the half width is 1.33 * size

    // Fifteen draws from cardRandom.
    PhotoCard();

    // Places the card on both curves at t and draws its quad with its own texture,
    // under the caller's colour, blending and fog.
    void draw(float t);
};
