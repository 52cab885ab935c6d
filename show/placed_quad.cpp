/*
 * Draws one textured quad from four corners around its centre. The matrix is built as translate,
 * then X, Y and Z rotations, so each corner is turned about Z first, then Y, then X, then moved.
 * The push and pop leave the caller's modelview as it was.
 */
#include "show/placed_quad.h"

#include <GL/gl.h>

void drawPlacedQuad(const Vector3& position, const Vector3& rotation, float halfWidth, float halfHeight,
                    float bottomT)
{
    // With bottomT = 0, as sprites pass, t = 1 lands on the upper edge. The photo card's 1 flips
    // the picture vertically.
    const float topT = 1.0f - bottomT;
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glRotatef(rotation.x, 1.0f, 0.0f, 0.0f);
    glRotatef(rotation.y, 0.0f, 1.0f, 0.0f);
    glRotatef(rotation.z, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, bottomT);
    glVertex3f(-halfWidth, -halfHeight, 0.0f);
    glTexCoord2f(1.0f, bottomT);
    glVertex3f(halfWidth, -halfHeight, 0.0f);
    glTexCoord2f(1.0f, topT);
    glVertex3f(halfWidth, halfHeight, 0.0f);
    glTexCoord2f(0.0f, topT);
    glVertex3f(-halfWidth, halfHeight, 0.0f);
    glEnd();
    glPopMatrix();
}
