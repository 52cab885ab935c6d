/*
 * Draws text pages into an RGBA Image by plotting glyph coverage on a CoverageCanvas and adding it
 * into the pixels under a tint. Byte text is drawn with the FontFace cached by faceAt. UTF-8 text
 * is shaped by the LineShaper cached by shaperAt, laid out once, then plotted. The glow variants
 * clear the image, add a black coverage pass, blur it in place and add white text over it. Both
 * caches are rebuilt only when the requested height differs from their cell height.
 */
#include "imaging/text_painter.h"

#include "imaging/coverage_canvas.h"
#include "imaging/font_face.h"
#include "imaging/glow_blur.h"
#include "imaging/page_font.h"
#include "imaging/windows_1251.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Tops of consecutive lines, whatever the font height.
constexpr int64_t lineStep = 30;

// Decodes each byte and plots its glyph at x. The advance is added even when the glyph is not
// plotted, so x keeps moving. Bytes that decode to 0 neither draw nor advance.
void drawLine(FontFace& face, CoverageCanvas& canvas, const char* line, size_t length, int64_t x, int64_t top)
{
    const int64_t baseline = top + face.baseline();
    GlyphBitmap glyph;
    for (size_t i = 0; i < length; ++i) {
        const char32_t ch = decodeWindows1251(static_cast<unsigned char>(line[i]));
        if (ch == 0)
            continue;
        if (x < canvas.width() && face.render(ch, glyph))
            canvas.plot(glyph, x, baseline);
        x += face.advance(ch);
    }
}

// A character no font has: an outlined box from the baseline to near the top of the cell,
// as wide as its place (the page font's own .notdef glyph may draw nothing).
struct MissingBox {
    std::vector<uint8_t> pixels;
    GlyphBitmap bitmap;

    // Example: advance 12 and height 20 give a 10 x 20 box with a 2-pixel border. An advance of 3
    // still gives width max(1, 6) = 6, so a hollow interior always remains.
    MissingBox(int32_t advance, int32_t height)
    {
        constexpr int32_t stroke = 2;  // pixels
        const int32_t width = std::max(advance - 2, 2 * stroke + 2);
        height = std::max(height, 2 * stroke + 2);
        pixels.assign(size_t(width) * size_t(height), 0);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (x < stroke || y < stroke || x >= width - stroke || y >= height - stroke)
                    pixels[size_t(y) * size_t(width) + size_t(x)] = 255;
        // The bitmap points into pixels, so the box must stay alive while its bitmap is plotted. A
        // copy of the struct would still point at the original's pixels.
        bitmap.buffer = pixels.data();
        bitmap.width = width;
        bitmap.rows = height;
        bitmap.pitch = width;
        bitmap.left = 1;
        bitmap.top = height;
    }
};

}  // namespace

TextPainter::TextPainter() = default;
TextPainter::~TextPainter() = default;

FontFace& TextPainter::faceAt(int32_t fontHeight)
{
    // The old face is reset before the new one is made, so two faces are never open at once.
    if (!face || face->cellHeight() != fontHeight) {
        const FontFile& font = pageFontFile();
        face.reset();
        face = std::make_unique<FontFace>(font.path, font.index, fontHeight);
    }
    return *face;
}

void TextPainter::drawText(Image& image, const char* text, const Pen& pen, int32_t fontHeight, const Tint& tint)
{
    if (!text || !image.pixels || image.width <= 0 || image.height <= 0)
        return;
    CoverageCanvas canvas(image.width, image.height);
    if (!canvas.ok())
        return;
    FontFace& face = faceAt(fontHeight);

    // A line is drawn only when a line break ends it; the first empty line ends the text.
    const char* rest = text;
    int64_t offset = 0;
    for (;;) {
        const char* end = std::strchr(rest, '\n');
        // Example: "A\nB\n\nC\n" draws A and B and stops at the empty line before C. A last line
        // without a final newline is never drawn.
        if (!end || end == rest)
            break;
        // The sprites of the first frame are drawn under this colour (GL_MODULATE).
        glColor3f(0.0f, 0.0f, 0.0f);
        drawLine(face, canvas, rest, size_t(end - rest), pen.x, int64_t(pen.y) + offset);
        rest = end + 1;
        offset += lineStep;
    }
    canvas.addTo(image, tint);
}

// The first pass's tint has zero colour factors, so it adds only alpha. The blur spreads that
// alpha into a dark halo, and the white pass then lands on top of it.
void TextPainter::drawGlowText(Image& image, const char* text, const Pen& pen, int32_t fontHeight)
{
    if (!text)
        return;
    if (image.pixels && image.width > 0 && image.height > 0)
        std::memset(image.pixels, 0, size_t(image.width) * size_t(image.height) * 4u);
    drawText(image, text, pen, fontHeight, Tint{0.0f, 0.0f, 0.0f, 1.0f});
    blur(image, 3.0f, 25.0f);
    drawText(image, text, pen, fontHeight, Tint{1.0f, 1.0f, 1.0f, 1.0f});
}

void TextPainter::blur(Image& image, float spread, float strength)
{
    glowBlur(image, spread, strength);
}

int32_t TextPainter::lineWidth(const char* line, size_t length, int32_t fontHeight)
{
    if (!line)
        return 0;
    FontFace& face = faceAt(fontHeight);
    int64_t width = 0;
    for (size_t i = 0; i < length; ++i) {
        const char32_t ch = decodeWindows1251(static_cast<unsigned char>(line[i]));
        if (ch != 0)
            width += face.advance(ch);
    }
    // Summed in 64 bits and clamped, so a very long line cannot wrap negative.
    return width > INT32_MAX ? INT32_MAX : int32_t(width);
}

LineShaper& TextPainter::shaperAt(int32_t fontHeight)
{
    if (!shaper || shaper->cellHeight() != fontHeight)
        shaper = std::make_unique<LineShaper>(fontHeight);
    return *shaper;
}

ShapedLine TextPainter::shapeLine(std::string_view line, int32_t fontHeight)
{
    return shaperAt(fontHeight).shape(line);
}

std::vector<std::string> TextPainter::unicodeFonts() const
{
    return shaper ? shaper->familiesUsed() : std::vector<std::string>();
}

void TextPainter::drawGlowUnicodeText(Image& image, const char* text, const Pen& pen, int32_t fontHeight,
                                      int32_t lineRoom)
{
    if (!text)
        return;
    if (!image.pixels || image.width <= 0 || image.height <= 0)
        return;
    std::memset(image.pixels, 0, size_t(image.width) * size_t(image.height) * 4u);
    LineShaper& lines = shaperAt(fontHeight);
    const int64_t baseline = lines.baseline();

    // Laid out once; the same lines, steps and stop rule as drawText.
    struct Placed {
        const PlacedGlyph* glyph;
        int64_t x;
        int64_t baselineY;
    };
    // Every line is shaped before placed takes pointers into the glyphs. Because shaped does not
    // grow after that, those pointers stay valid.
    std::vector<ShapedLine> shaped;
    const char* rest = text;
    for (;;) {
        const char* end = std::strchr(rest, '\n');
        if (!end || end == rest)
            break;
        glColor3f(0.0f, 0.0f, 0.0f);  // as drawText leaves it, for the first frame's sprites
        shaped.push_back(lines.shape(std::string_view(rest, size_t(end - rest))));
        rest = end + 1;
    }
    std::vector<Placed> placed;
    for (size_t i = 0; i < shaped.size(); ++i) {
        const ShapedLine& line = shaped[i];
        // Right-to-left lines end at pen.x + lineRoom. For example, pen.x 40, lineRoom 900 and
        // width 300 start the line at 640.
        const int64_t left = line.rightToLeft ? int64_t(pen.x) + lineRoom - line.width : int64_t(pen.x);
        const int64_t baselineY = int64_t(pen.y) + int64_t(i) * lineStep + baseline;
        for (const PlacedGlyph& glyph : line.glyphs)
            placed.push_back({&glyph, left + glyph.x, baselineY - glyph.y});
    }

    // The halo under everything, colour glyphs included; the white text; the colour on top.
    GlyphBitmap bitmap;
    // Pass 0 plots every glyph, colour ones included, and blurs the result into the halo. Pass 1
    // plots only non-colour glyphs in white. A fresh canvas each pass keeps the halo's coverage
    // out of the white text.
    for (int pass = 0; pass < 2; ++pass) {
        CoverageCanvas canvas(image.width, image.height);
        if (!canvas.ok())
            return;
        for (const Placed& p : placed) {
            if (p.x >= canvas.width())
                continue;
            // Glyph 0 stands for a character no font has. It is drawn as an outlined box baseline
            // - 2 high in both passes.
            if (p.glyph->glyph == 0)
                canvas.plot(MissingBox(p.glyph->advance, baseline - 2).bitmap, p.x, p.baselineY);
            else if (p.glyph->face->renderGlyph(p.glyph->glyph, bitmap) && (pass == 0 || !bitmap.colour))
                canvas.plot(bitmap, p.x, p.baselineY);
        }
        if (pass == 0) {
            canvas.addTo(image, Tint{0.0f, 0.0f, 0.0f, 1.0f});
            blur(image, 3.0f, 25.0f);
        } else {
            canvas.addTo(image, Tint{1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
    // Colour glyphs are rendered again and added last, keeping their own colours over the white
    // text and halo.
    for (const Placed& p : placed) {
        if (p.glyph->glyph != 0 && p.glyph->face->colour() && p.glyph->face->renderGlyph(p.glyph->glyph, bitmap) &&
            bitmap.colour)
            addColourGlyph(image, bitmap, p.x, p.baselineY);
    }
}
