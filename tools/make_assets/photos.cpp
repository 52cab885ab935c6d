/*
 * Paints the nine numbered scene pictures on 640 x 480 RGB canvases, using circles, boxes,
 * polygons and other distance shapes. paintPhoto lays a light grey base, lets one scene function
 * paint over it, and finally stamps the number badge on top of everything. Each scene seeds its
 * own Scatter with a fixed value, so its random placements repeat from run to run. Every uniform
 * or pick call advances that sequence, so adding, removing or reordering a draw that consumes
 * random numbers shifts every later random value in the same scene. Later draws cover earlier
 * ones.
 */
#include "tools/make_assets/photos.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
// Float copies of the picture size, used in coordinate arithmetic.
constexpr float W = kPhotoWidth;
constexpr float H = kPhotoHeight;

const Rgb kWhite{1.0f, 1.0f, 1.0f};
const Rgb kRed{0.95f, 0.2f, 0.25f};
const Rgb kOrange{1.0f, 0.55f, 0.1f};
const Rgb kYellow{1.0f, 0.88f, 0.2f};
const Rgb kGreen{0.3f, 0.8f, 0.35f};
const Rgb kBlue{0.25f, 0.5f, 0.95f};
const Rgb kPurple{0.65f, 0.3f, 0.9f};
const Rgb kPink{1.0f, 0.45f, 0.7f};
const Rgb kTeal{0.1f, 0.75f, 0.75f};
// Eight colours. Scenes index this table directly, so their indices must stay within 0..7.
const Rgb kPalette[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple, kPink, kTeal};

// Picks one random palette colour and advances the generator once.
Rgb anyColour(Scatter& s) { return kPalette[s.pick(8)]; }

void cloud(Canvas& c, Point at, float size) {
    for (int i = 0; i < 5; ++i) {
        const float dx = (i - 2) * size * 0.45f;
        const float r = size * (i % 2 == 0 ? 0.42f : 0.55f) * (i == 0 || i == 4 ? 0.8f : 1.0f);
        c.draw(shape::circle({at.x + dx, at.y - (i % 2) * size * 0.2f}, r), kWhite, 0.95f);
    }
}

void balloons(Canvas& c) {
    c.gradient({0.45f, 0.75f, 1.0f}, {0.85f, 0.95f, 1.0f}, 0, H);
    cloud(c, {470, 110}, 70);
    cloud(c, {160, 400}, 60);
    Scatter s(101);
    // The seven balloons take kPalette colours 0 to 6 in turn.
    const Point spots[] = {{220, 170}, {330, 130}, {440, 200}, {290, 260}, {520, 310}, {150, 290}, {400, 320}};
    for (int i = 0; i < 7; ++i) {
        const Point p = spots[i];
        const Rgb colour = kPalette[i];
        const float tilt = s.uniform(-15, 15);
        // Each string starts at the knot, 62 pixels below the balloon's centre, and ends 10 pixels
        // below the bottom edge, so it runs off the picture.
        c.draw(shape::segment({p.x, p.y + 62}, {p.x + s.uniform(-30, 30), H + 10}, 1.2f), {0.4f, 0.4f, 0.45f});
        c.draw(shape::polygon({{p.x - 8, p.y + 66}, {p.x + 8, p.y + 66}, {p.x, p.y + 54}}), mix(colour, {0, 0, 0}, 0.2f));
        c.draw(shape::ellipse(p, 46, 58, tilt), colour);
        // A soft, half-opaque highlight on each balloon's upper left, tilted with the balloon.
        c.draw(shape::ellipse({p.x - 16, p.y - 22}, 10, 17, tilt + 30), kWhite, 0.55f, 4.0f);
    }
}

void cake(Canvas& c) {
    c.gradient({1.0f, 0.8f, 0.9f}, {0.95f, 0.6f, 0.8f}, 0, H);
    Scatter s(202);
    // Background dots confined to the top 300 rows.
    for (int i = 0; i < 40; ++i) c.draw(shape::circle({s.uniform(0, W), s.uniform(0, 300)}, s.uniform(3, 9)), kWhite, 0.5f);
    // Bunting on a string that arches over the top.
    auto sag = [](float x) { return 74.0f - 0.00025f * (x - W / 2) * (x - W / 2); };
    for (int i = 0; i < 14; ++i) {
        // Fourteen flags, 46 pixels apart and 40 wide, cover x 2 to 640. sag puts the string at y
        // 74 in the middle and about 48 at the edges.
        const float x0 = i * 46.0f + 2, x1 = x0 + 40;
        c.draw(shape::polygon({{x0, sag(x0)}, {x1, sag(x1)}, {(x0 + x1) / 2, sag((x0 + x1) / 2) + 42}}), kPalette[i % 8]);
    }
    for (int i = 0; i < 32; ++i) {
        // 32 pieces of 20 pixels trace the same curve across the full width.
        const float x0 = i * 20.0f, x1 = x0 + 20;
        c.draw(shape::segment({x0, sag(x0)}, {x1, sag(x1)}, 1.2f), {0.5f, 0.3f, 0.4f});
    }
    // The table comes first, then the tiers from the bottom up, so each tier and its icing cover
    // the one below.
    c.draw(shape::box({W / 2, 440}, 330, 50), {0.55f, 0.35f, 0.25f});
    c.draw(shape::ellipse({W / 2, 400}, 230, 32), kWhite);
    c.draw(shape::box({W / 2, 345}, 190, 55, 0, 14), {0.55f, 0.3f, 0.2f});
    c.draw(shape::box({W / 2, 250}, 140, 45, 0, 14), {0.6f, 0.35f, 0.25f});
    const Rgb icing{1.0f, 0.95f, 0.97f};
    c.draw(shape::box({W / 2, 300}, 194, 12, 0, 10), icing);
    c.draw(shape::box({W / 2, 212}, 144, 12, 0, 10), icing);
    // Icing drips evenly spaced along each tier's lower edge.
    for (int i = 0; i < 9; ++i) c.draw(shape::ellipse({W / 2 - 170 + i * 42.5f, 316}, 11, 16), icing);
    for (int i = 0; i < 7; ++i) c.draw(shape::ellipse({W / 2 - 120 + i * 40.0f, 226}, 10, 14), icing);
    // Sprinkles scattered over the lower tier's band, rows 330 to 390.
    for (int i = 0; i < 30; ++i) {
        const Point p{s.uniform(W / 2 - 170, W / 2 + 170), s.uniform(330, 390)};
        c.draw(shape::box(p, 5, 2, s.uniform(0, 180), 2), anyColour(s));
    }
    for (int i = 0; i < 5; ++i) {
        const float x = W / 2 - 100 + i * 50.0f;
        // Candles stand at x 220 to 420 and take kPalette colours 3 to 7.
        c.draw(shape::box({x, 170}, 7, 30, 0, 3), kPalette[i + 3]);
        for (int k = 0; k < 3; ++k) c.draw(shape::box({x, 150.0f + k * 18}, 7, 3, 20), kWhite, 0.8f);
        c.draw(shape::ellipse({x, 118}, 11, 20), kOrange, 0.9f, 3.0f);
        c.draw(shape::ellipse({x, 123}, 5, 10), kYellow);
        // A very faint, wide glow: soft 20 at opacity 0.12.
        c.draw(shape::circle({x, 118}, 30), kYellow, 0.12f, 20.0f);
    }
}

void fireworks(Canvas& c) {
    c.gradient({0.02f, 0.03f, 0.15f}, {0.15f, 0.1f, 0.35f}, 0, H);
    Scatter s(303);
    // Stars only in the upper 70 percent, above the tallest buildings, which reach up to y 370.
    for (int i = 0; i < 80; ++i) c.draw(shape::circle({s.uniform(0, W), s.uniform(0, H * 0.7f)}, s.uniform(0.6f, 1.6f)), kWhite, 0.8f);
    const Point bursts[] = {{200, 150}, {430, 110}, {500, 280}, {300, 300}, {110, 330}};
    for (int b = 0; b < 5; ++b) {
        const Point p = bursts[b];
        // Burst colours run through palette indices 1, 4, 7, 2 and 5.
        const Rgb colour = kPalette[(b * 3 + 1) % 8];
        const float radius = s.uniform(60, 110);
        c.draw(shape::circle(p, radius * 0.6f), colour, 0.18f, 40.0f);
        const int rays = 18;
        for (int r = 0; r < rays; ++r) {
            // Rays are 20 degrees apart, each turned by a random extra of up to 0.1 radians.
            const float a = 2 * kPi * r / rays + s.uniform(0, 0.1f);
            const Point end{p.x + radius * std::cos(a), p.y + radius * std::sin(a)};
            // Rays start at 30 percent of the radius, leaving the centre open for the white core.
            const Point start{p.x + radius * 0.3f * std::cos(a), p.y + radius * 0.3f * std::sin(a)};
            c.draw(shape::segment(start, end, 2.0f), colour);
            c.draw(shape::circle(end, 4.0f), mix(colour, kWhite, 0.5f));
        }
        c.draw(shape::circle(p, 6), kWhite);
    }
    for (int i = 0; i < 12; ++i) {
        const float x = i * 56.0f, h = s.uniform(40, 110);
        // Buildings are bottom-aligned: centred h / 2 above the bottom with half height h / 2,
        // each spans H - h to H. Each is 52 wide in a 56-pixel stride.
        c.draw(shape::box({x + 26, H - h / 2}, 26, h / 2), {0.05f, 0.05f, 0.1f});
        // Four lit windows in a 2 by 2 grid near each roof.
        for (int k = 0; k < 4; ++k) c.draw(shape::box({x + 14 + (k % 2) * 24, H - h + 14 + (k / 2) * 20.0f}, 4, 5), kYellow, 0.8f);
    }
}

void flowers(Canvas& c) {
    // The sky gradient ends at row 240; the hills drawn next cover the ground below it.
    c.gradient({0.55f, 0.8f, 1.0f}, {0.9f, 0.97f, 1.0f}, 0, 240);
    c.draw(shape::circle({540, 70}, 45), kYellow);
    c.draw(shape::ellipse({W / 2, 520}, 520, 300), {0.35f, 0.75f, 0.3f});
    c.draw(shape::ellipse({100, 520}, 300, 260), {0.3f, 0.68f, 0.28f});
    Scatter s(404);
    for (int i = 0; i < 14; ++i) {
        const Point p{40.0f + i * 44 + s.uniform(-12, 12), s.uniform(270, 430)};
        // Flowers lower in the picture are larger: the factor runs from about 1.16 at y 270 to
        // about 1.5 at y 430.
        const float size = s.uniform(14, 24) * (0.6f + p.y / H);
        c.draw(shape::segment(p, {p.x + s.uniform(-10, 10), H + 5}, 2.5f), {0.15f, 0.5f, 0.2f});
        c.draw(shape::ellipse({p.x + 12, p.y + 40}, 12, 5, -30), {0.2f, 0.6f, 0.25f});
        // Index 3 is kGreen. It is replaced by 6, kPink, so no flower gets green petals.
        const Rgb petal = kPalette[(i * 5) % 8 == 3 ? 6 : (i * 5) % 8];
        for (int k = 0; k < 6; ++k) {
            // Six petals 60 degrees apart, each ellipse rotated to point away from the centre.
            const float a = k * kPi / 3;
            c.draw(shape::ellipse({p.x + size * std::cos(a), p.y + size * std::sin(a)}, size * 0.75f, size * 0.45f, a * 180 / kPi), petal);
        }
        c.draw(shape::circle(p, size * 0.45f), kYellow);
    }
    for (int i = 0; i < 3; ++i) {
        // Three butterflies in the sky band, each made of two wings and a dark body.
        const Point b{s.uniform(120, 520), s.uniform(130, 230)};
        c.draw(shape::ellipse({b.x - 9, b.y}, 10, 7, -30), kOrange);
        c.draw(shape::ellipse({b.x + 9, b.y}, 10, 7, 30), kOrange);
        c.draw(shape::ellipse(b, 2, 8), {0.1f, 0.1f, 0.1f});
    }
}

void sunset(Canvas& c) {
    c.gradient({0.45f, 0.2f, 0.6f}, {1.0f, 0.6f, 0.25f}, 0, 300);
    // A wide, faint glow behind the sun, then the solid disc.
    c.draw(shape::circle({W / 2, 300}, 150), {1.0f, 0.75f, 0.3f}, 0.35f, 60.0f);
    c.draw(shape::circle({W / 2, 300}, 85), {1.0f, 0.9f, 0.45f});
    // Half width W makes the sea wider than the picture. It spans y 300 to 490 and covers the
    // sun's lower half.
    c.draw(shape::box({W / 2, 395}, W, 95), {0.2f, 0.25f, 0.55f});
    for (int i = 0; i < 9; ++i) {
        const float y = 310 + i * 17.0f;
        // Nine reflection stripes below the horizon, each 6 pixels narrower per side than the one
        // above.
        c.draw(shape::box({W / 2, y}, 90 - i * 6.0f, 2.5f), {1.0f, 0.8f, 0.4f}, 0.8f);
    }
    // Dark hills on both sides meet the horizon at y 300.
    c.draw(shape::polygon({{0, 300}, {0, 220}, {120, 250}, {200, 300}}), {0.3f, 0.12f, 0.3f});
    c.draw(shape::polygon({{640, 300}, {640, 200}, {520, 260}, {430, 300}}), {0.3f, 0.12f, 0.3f});
    Scatter s(505);
    for (int i = 0; i < 5; ++i) {
        const Point b{s.uniform(80, 560), s.uniform(60, 180)};
        const float w = s.uniform(10, 18);
        // Each bird is two strokes meeting at b, with the wings rising by 0.4 * w.
        c.draw(shape::segment({b.x - w, b.y - w * 0.4f}, b, 2.0f), {0.2f, 0.1f, 0.2f});
        c.draw(shape::segment(b, {b.x + w, b.y - w * 0.4f}, 2.0f), {0.2f, 0.1f, 0.2f});
    }
    for (int i = 0; i < 3; ++i) cloud(c, {90.0f + i * 230, 90.0f + (i % 2) * 40}, 40);
}

void gifts(Canvas& c) {
    c.fill({0.2f, 0.7f, 0.7f});
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) c.draw(shape::circle({x * 60.0f + (y % 2) * 30, y * 60.0f}, 8), kWhite, 0.25f);
    // w and h are half sizes, as box expects; colour and ribbon are indices into kPalette.
    struct Gift { Point at; float w, h; int colour, ribbon; };
    const Gift gifts[] = {{{180, 330}, 110, 90, 0, 2}, {{360, 350}, 90, 70, 5, 3}, {{500, 320}, 80, 100, 1, 4},
                          {{300, 230}, 70, 50, 6, 2}, {{120, 200}, 55, 45, 4, 6}};
    for (const Gift& g : gifts) {
        const Rgb body = kPalette[g.colour], ribbon = kPalette[g.ribbon];
        // A soft shadow offset 8 pixels down and right, drawn first so the box covers its inner
        // part.
        c.draw(shape::box({g.at.x + 8, g.at.y + 8}, g.w, g.h, 0, 6), {0.1f, 0.35f, 0.35f}, 0.4f, 8.0f);
        c.draw(shape::box(g.at, g.w, g.h, 0, 6), body);
        // A lid slightly wider than the box, lying along its top edge.
        c.draw(shape::box({g.at.x, g.at.y - g.h + 12}, g.w + 8, 14, 0, 4), mix(body, kWhite, 0.25f));
        c.draw(shape::box(g.at, g.w * 0.14f, g.h), ribbon);
        c.draw(shape::box({g.at.x, g.at.y + g.h * 0.2f}, g.w, g.h * 0.1f), ribbon);
        // The bow sits on the box's top edge: two tilted loops and a darker knot.
        const Point knot{g.at.x, g.at.y - g.h};
        c.draw(shape::ellipse({knot.x - g.w * 0.3f, knot.y - 16}, g.w * 0.3f, 14, 20), ribbon);
        c.draw(shape::ellipse({knot.x + g.w * 0.3f, knot.y - 16}, g.w * 0.3f, 14, -20), ribbon);
        c.draw(shape::circle({knot.x, knot.y - 6}, 10), mix(ribbon, {0, 0, 0}, 0.2f));
    }
}

void hearts(Canvas& c) {
    c.gradient({1.0f, 0.75f, 0.85f}, {1.0f, 0.55f, 0.7f}, 0, H);
    Scatter s(707);
    const Rgb colours[] = {kRed, kPink, kPurple, kWhite, kOrange, kYellow, {0.85f, 0.1f, 0.4f}};
    for (int i = 0; i < 30; ++i) {
        const Point p{s.uniform(0, W), s.uniform(0, H)};
        const float size = s.uniform(30, 80);
        // Colours and opacity are random. The big heart drawn afterwards covers whatever lies
        // under its area.
        c.draw(shape::heart(p, size), colours[s.pick(7)], s.uniform(0.6f, 1.0f));
    }
    c.draw(shape::heart({W / 2 + 40, H / 2 + 10}, 260), {0.9f, 0.1f, 0.3f});
    // A soft highlight on the upper part of the big heart's left lobe.
    c.draw(shape::ellipse({W / 2 - 30, H / 2 - 70}, 30, 18, -30), kWhite, 0.5f, 6.0f);
}

void confetti(Canvas& c) {
    c.gradient({0.5f, 0.3f, 0.85f}, {0.95f, 0.45f, 0.75f}, 0, H);
    Scatter s(808);
    for (int k = 0; k < 4; ++k) {
        // Four wavy streamers 110 pixels apart, each with a random amplitude and phase; they take
        // colours 1, 3, 5 and 7.
        const float y0 = 60.0f + k * 110, amp = s.uniform(15, 30), phase = s.uniform(0, 6);
        const Rgb colour = kPalette[(k * 2 + 1) % 8];
        for (int i = 0; i < 64; ++i) {
            // 64 pieces of 10 pixels span the width. Dividing x by 50 gives a wavelength of about
            // 314 pixels.
            const float x0 = i * 10.0f, x1 = x0 + 10;
            c.draw(shape::segment({x0, y0 + amp * std::sin(x0 / 50 + phase)}, {x1, y0 + amp * std::sin(x1 / 50 + phase)}, 4), colour, 0.9f);
        }
    }
    // 140 small rotated pieces in random colours.
    for (int i = 0; i < 140; ++i)
        c.draw(shape::box({s.uniform(0, W), s.uniform(0, H)}, s.uniform(4, 9), s.uniform(2, 4), s.uniform(0, 180), 1), anyColour(s));
    // A five-pointed star repeats every 72 degrees, so a random turn in 0..72 covers every
    // orientation.
    for (int i = 0; i < 10; ++i)
        c.draw(shape::star({s.uniform(40, W - 40), s.uniform(40, H - 40)}, s.uniform(18, 34), s.uniform(8, 14), 5, s.uniform(0, 72)), kYellow);
}

void rainbow(Canvas& c) {
    c.gradient({0.35f, 0.7f, 1.0f}, {0.75f, 0.92f, 1.0f}, 0, H);
    const Point sun{550, 90};
    c.draw(shape::circle(sun, 50), kYellow);
    for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 6;
        // Twelve rays 30 degrees apart, running from 62 to 85 pixels out and leaving a gap around
        // the 50-pixel disc.
        c.draw(shape::segment({sun.x + 62 * std::cos(a), sun.y + 62 * std::sin(a)},
                              {sun.x + 85 * std::cos(a), sun.y + 85 * std::sin(a)}, 4), kYellow);
    }
    const Rgb bands[] = {kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
    // Band radii fall by 22 while each band is 23 wide, so neighbours overlap by a pixel and no
    // sky shows between them. The outermost band is drawn first.
    for (int i = 0; i < 6; ++i) c.draw(shape::ring({W / 2, 470}, 300 - i * 22.0f, 11.5f), bands[i]);
    // A green strip along the rings' centre line hides their lower half inside the picture.
    c.draw(shape::box({W / 2, 470}, W, 10), {0.3f, 0.75f, 0.3f});
    // Clouds cover the feet of the arc.
    cloud(c, {170, 440}, 80);
    cloud(c, {470, 440}, 80);
    Scatter s(909);
    // Stars in the sky above the top of the arc.
    for (int i = 0; i < 8; ++i) c.draw(shape::star({s.uniform(180, 440), s.uniform(30, 150)}, 14, 6, 5), kWhite, 0.9f);
}

// A white disc with a coloured rim and the card's number, large enough to read while the
// card flies by.
void badge(Canvas& c, int number) {
    const Point centre{84, 84};
    // A drop shadow offset (4, 5) under the disc.
    c.draw(shape::circle({centre.x + 4, centre.y + 5}, 68), {0, 0, 0}, 0.3f, 6.0f);
    c.draw(shape::circle(centre, 68), kWhite);
    // The rim colour depends on the number: (number * 3) % 8, so 1 gives index 3 (kGreen) and 3
    // gives index 1 (kOrange).
    c.draw(shape::ring(centre, 62, 5), kPalette[(number * 3) % 8]);
    const float h = 84;
    // The digit cell is 0.55 * h wide, so starting 0.275 * h left of centre and h / 2 above it
    // centres the 84-pixel digit on the disc.
    c.digit(number, {centre.x - h * 0.275f, centre.y - h / 2}, h, {0.1f, 0.1f, 0.25f});
}

}  // namespace

Canvas paintPhoto(int number) {
    Canvas c(kPhotoWidth, kPhotoHeight, 3);
    // The base colour; for a number without a scene it is all that shows behind the badge.
    c.fill({0.95f, 0.95f, 0.95f});
    switch (number) {
        case 1: balloons(c); break;
        case 2: cake(c); break;
        case 3: fireworks(c); break;
        case 4: flowers(c); break;
        case 5: sunset(c); break;
        case 6: gifts(c); break;
        case 7: hearts(c); break;
        case 8: confetti(c); break;
        case 9: rainbow(c); break;
        default: break;
    }
    // Drawn last, above every scene. digit wraps numbers outside 0..9.
    badge(c, number);
    return c;
}
