#include "show/photo_card.h"

#include "show/placed_quad.h"
#include "show/show_random.h"


Vector3 curvePoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
{
    // Left to right as written, each step rounded: the paths must not depend on the
    // compiler's choice of association.
    const Vector3 a3 = p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3;
    const Vector3 a2 = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    const Vector3 a1 = p0 * -1.0f + p2;
    const Vector3 a0 = p1 * 2.0f;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (a3 * t3 + a2 * t2 + a1 * t + a0) * 0.5f;
}

PhotoCard::PhotoCard()
{
    // Single precision, each product and sum rounded to float (the sprites work in
    // double instead). The statement order is the draw order.
    moveFrom.x = 3.0f + 0.2f * cardRandom.next();
    moveFrom.y = 2.0f * cardRandom.next() - 1.0f;
    moveFrom.z = -4.0f - 2.0f * cardRandom.next();
    moveTo.x = -3.0f + 0.2f * cardRandom.next();
    moveTo.y = 2.0f * cardRandom.next() - 1.0f;
    moveTo.z = -4.0f - 2.0f * cardRandom.next();
    turnFrom.x = 720.0f * cardRandom.next() - 360.0f;
    turnFrom.y = 720.0f * cardRandom.next() - 360.0f;
    turnFrom.z = 720.0f * cardRandom.next() - 360.0f;
    // Three draws whose values are thrown away: every later draw depends on them.
    turnVia.x = 0.0f * cardRandom.next() + 0.0f;
    turnVia.y = 0.0f * cardRandom.next() + 0.0f;
    turnVia.z = 0.0f * cardRandom.next() + 0.0f;
    turnTo.x = 720.0f * cardRandom.next() - 360.0f;
    turnTo.y = 720.0f * cardRandom.next() - 360.0f;
    turnTo.z = 720.0f * cardRandom.next() - 360.0f;
}

void PhotoCard::draw(float t)
{
    position = curvePoint(moveFrom, moveVia, moveVia, moveTo, t);
    rotation = curvePoint(turnFrom, turnVia, turnVia, turnTo, t);
    bind();
    // Texture row 0 is the photo's top row, so t = 0 goes on the upper edge.
    drawPlacedQuad(position, rotation, 1.33f * size, size, 1.0f);
    unbind();
}
