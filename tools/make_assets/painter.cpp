/*
 * Builds signed-distance shapes as closures from simple geometry, combines them with join, and
 * lets a Canvas turn them into pixels. A Canvas keeps three floats per pixel whatever its
 * component count. fill, gradient, draw and digit blend into those floats in call order, so later
 * calls paint over earlier ones, and bytes() quantises to 8 bits at the end. Scatter supplies
 * repeatable pseudo-random numbers for placing scattered details.
 */
#include "tools/make_assets/painter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
float length(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

namespace shape {

Shape circle(Point c, float r) {
    return [=](float x, float y) { return length(x - c.x, y - c.y) - r; };
}

// Rotates the point by `degrees` into the ellipse's own axes and scales it so the ellipse becomes
// the unit circle. Multiplying by the smaller radius turns the result back into pixels.
Shape ellipse(Point c, float rx, float ry, float degrees) {
    const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - c.x, dy = y - c.y;
        const float u = (dx * cs + dy * sn) / rx, v = (-dx * sn + dy * cs) / ry;
        // Scaled unit-circle distance: exact on the axes, close enough for edges.
        return (length(u, v) - 1.0f) * std::min(rx, ry);
    };
}

// Folds the point into one quadrant of the rotated box and measures from a rectangle shrunk by
// `corner`, then subtracts `corner`, which rounds the corners. Example: halfW 7, halfH 30, corner
// 3, point 10 right of centre: u = 10 - 4 = 6, v = -27, result 6 + 0 - 3 = 3 pixels outside.
Shape box(Point c, float halfW, float halfH, float degrees, float corner) {
    const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    return [=](float x, float y) {
        const float dx = x - c.x, dy = y - c.y;
        const float u = std::fabs(dx * cs + dy * sn) - (halfW - corner);
        const float v = std::fabs(-dx * sn + dy * cs) - (halfH - corner);
        return length(std::max(u, 0.0f), std::max(v, 0.0f)) + std::min(std::max(u, v), 0.0f) - corner;
    };
}

Shape segment(Point a, Point b, float halfWidth) {
    return [=](float x, float y) {
        const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const float denom = bx * bx + by * by;
        // h is where the point projects onto the segment, clamped to its two ends; a zero-length
        // segment becomes a disc around a.
        const float h = denom > 0.0f ? clamp01((px * bx + py * by) / denom) : 0.0f;
        return length(px - bx * h, py - by * h) - halfWidth;
    };
}

Shape ring(Point c, float r, float halfWidth) {
    // A band 2 * halfWidth wide, centred on the circle of radius r.
    return [=](float x, float y) { return std::fabs(length(x - c.x, y - c.y) - r) - halfWidth; };
}

Shape polygon(std::vector<Point> v) {
    return [v](float x, float y) {
        // d keeps the smallest squared distance to any edge. sign flips for each edge that
        // straddles the point's row with the point on the counted side, so points inside come out
        // negative.
        float d = 1e30f, sign = 1.0f;
        // j trails i by one and starts at the last vertex, so the closing edge from the last
        // vertex to the first is included.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = x - v[i].x, wy = y - v[i].y;
            const float denom = ex * ex + ey * ey;
            const float h = denom > 0.0f ? clamp01((wx * ex + wy * ey) / denom) : 0.0f;
            const float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Shape star(Point c, float outer, float inner, int spikes, float degrees) {
    std::vector<Point> v;
    // 2 * spikes vertices alternate between the outer and inner radius, half a spike apart. The
    // -90 degree start puts the first spike straight up, because y points down.
    for (int i = 0; i < 2 * spikes; ++i) {
        const float a = (degrees - 90.0f) * kPi / 180.0f + i * kPi / spikes;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(v);
}

Shape heart(Point c, float size) {
    // Two lobe circles of radius 0.3 * size sit side by side above c, joined to a triangle whose
    // tip lies 0.62 * size below c.
    const float r = size * 0.3f;
    Shape lobes = join(circle({c.x - r * 0.95f, c.y - r * 0.5f}, r), circle({c.x + r * 0.95f, c.y - r * 0.5f}, r));
    Shape point = polygon({{c.x - r * 1.85f, c.y - r * 0.2f}, {c.x + r * 1.85f, c.y - r * 0.2f}, {c.x, c.y + size * 0.62f}});
    return join(lobes, point);
}

Shape join(Shape a, Shape b) {
    return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

}  // namespace shape

Canvas::Canvas(int width, int height, int components)
    : width_(width), height_(height), components_(components),
      rgb_(static_cast<size_t>(width) * height * 3, 0.0f) {}

void Canvas::fill(Rgb colour) {
    // With equal colours the gradient's range has no effect, and every pixel gets `colour`.
    gradient(colour, colour, 0.0f, 1.0f);
}

void Canvas::gradient(Rgb top, Rgb bottom, float y0, float y1) {
    for (int y = 0; y < height_; ++y) {
        // Rows are sampled at their centres. With y0 = 0 and y1 = 240, row 120 gets t = 0.50 and
        // every row from 240 on gets `bottom`.
        const Rgb c = mix(top, bottom, clamp01((y + 0.5f - y0) / (y1 - y0)));
        for (int x = 0; x < width_; ++x) {
            float* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
            p[0] = c.r; p[1] = c.g; p[2] = c.b;
        }
    }
}

void Canvas::draw(const Shape& s, Rgb colour, float opacity, float soft) {
    // Shapes are 1-Lipschitz distances, so a block whose centre lies further out than its
    // half diagonal plus the soft edge has no covered pixel and is skipped.
    constexpr int kBlock = 16;
    // 16 * 0.7072 is about 11.3 pixels, a block's half diagonal.
    const float reach = kBlock * 0.7072f + soft;
    for (int by = 0; by < height_; by += kBlock) {
        for (int bx = 0; bx < width_; bx += kBlock) {
            if (s(bx + kBlock * 0.5f, by + kBlock * 0.5f) > reach) continue;
            for (int y = by; y < std::min(by + kBlock, height_); ++y) {
                for (int x = bx; x < std::min(bx + kBlock, width_); ++x) {
                    const float d = s(x + 0.5f, y + 0.5f);
                    // Coverage is 0.5 on the edge; it reaches 1 at soft / 2 inside and 0 at soft /
                    // 2 outside. With soft 4 the ramp runs from d = 2 down to d = -2.
                    const float cover = clamp01(0.5f - d / soft) * opacity;
                    if (cover <= 0.0f) continue;
                    float* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
                    p[0] += (colour.r - p[0]) * cover;
                    p[1] += (colour.g - p[1]) * cover;
                    p[2] += (colour.b - p[2]) * cover;
                }
            }
        }
    }
}

void Canvas::digit(int value, Point at, float height, Rgb colour) {
    // Segments a..g as bits 0..6: top, upper right, lower right, bottom, lower left,
    // upper left, middle.
    static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Bars are t = 0.07 * height half-wide and the cell is 0.55 * height wide. l, r, top and
    // bottom are inset by t, so the round bar ends stay inside the cell.
    const float w = height * 0.55f, t = height * 0.07f;
    const float l = at.x + t, r = at.x + w - t, top = at.y + t, mid = at.y + height / 2, bottom = at.y + height - t;
    const Point ends[7][2] = {{{l, top}, {r, top}},       {{r, top}, {r, mid}},     {{r, mid}, {r, bottom}},
                              {{l, bottom}, {r, bottom}}, {{l, mid}, {l, bottom}},  {{l, top}, {l, mid}},
                              {{l, mid}, {r, mid}}};
    // Wraps any value into 0..9, so 12 draws 2 and -3 draws 7.
    const int bits = kSegments[((value % 10) + 10) % 10];
    for (int i = 0; i < 7; ++i)
        if (bits & (1 << i)) draw(shape::segment(ends[i][0], ends[i][1], t), colour);
}

std::vector<uint8_t> Canvas::bytes() const {
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(width_) * height_ * components_);
    // Grey canvases take only the red float of each triple, so the output holds width * height *
    // components bytes.
    for (size_t i = 0; i < rgb_.size(); i += 3) {
        for (int c = 0; c < components_; ++c)
            out.push_back(static_cast<uint8_t>(std::lround(clamp01(rgb_[i + c]) * 255.0f)));
    }
    return out;
}

float Scatter::uniform(float lo, float hi) {
    // state_ wraps modulo 2^32. Its top 24 bits divided by 2^24 give a fraction in [0, 1).
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / 16777216.0f;
}

int Scatter::pick(int count) {
    // The min keeps float rounding from ever returning count.
    return std::min(count - 1, static_cast<int>(uniform(0.0f, static_cast<float>(count))));
}
