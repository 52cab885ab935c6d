// Canvas and shapes: the drawing kit of the pictures. A Canvas owns float pixels (0..1,
// grey or RGB, top row first); shapes are signed distance functions in pixels,
// drawn with anti-aliased edges. Called by the photo and note painters. Nothing fails.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct Rgb {
    float r, g, b;  // 0..1
};
Rgb mix(Rgb a, Rgb b, float t);

struct Point {
    float x, y;  // pixels, y down
};

// Signed distance in pixels: negative inside the shape.
using Shape = std::function<float(float x, float y)>;

namespace shape {
Shape circle(Point c, float r);
Shape ellipse(Point c, float rx, float ry, float degrees = 0.0f);
Shape box(Point c, float halfW, float halfH, float degrees = 0.0f, float corner = 0.0f);
Shape segment(Point a, Point b, float halfWidth);
Shape ring(Point c, float r, float halfWidth);
Shape polygon(std::vector<Point> points);
Shape star(Point c, float outer, float inner, int spikes, float degrees = 0.0f);
Shape heart(Point c, float size);
Shape join(Shape a, Shape b);
}  // namespace shape

class Canvas {
public:
    Canvas(int width, int height, int components);

    int width() const { return width_; }
    int height() const { return height_; }
    int components() const { return components_; }

    void fill(Rgb colour);
    // From `top` at row y0 to `bottom` at row y1, clamped outside.
    void gradient(Rgb top, Rgb bottom, float y0, float y1);
    // Paints `colour` over the shape at `opacity`; edges blend over `soft` pixels.
    void draw(const Shape& s, Rgb colour, float opacity = 1.0f, float soft = 1.0f);
    // The digit 0..9 as seven rounded bars, `height` pixels tall, top-left at `at`.
    void digit(int value, Point at, float height, Rgb colour);

    // Rounded to 0..255 per component, row-major.
    std::vector<uint8_t> bytes() const;

private:
    int width_, height_, components_;
    std::vector<float> rgb_;  // width * height * 3; grey canvases use the red channel
};

// A small fixed-seed generator for scatter: the same picture on every run.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    float uniform(float lo, float hi);  // [lo, hi)
    int pick(int count);                // 0 .. count - 1
private:
    uint32_t state_;
};
