// The five built-in pages, drawn as the show draws them, against the checksums of their
// pixels: whatever the file texts may hold, the built-in pages keep every byte. The
// checksums are those of Debian 12's FreeType with fonts-paratype's PT Sans.
#include "imaging/image.h"
#include "imaging/page_font.h"
#include "imaging/text_painter.h"
#include "show/data/greeting_texts.h"
#include "show/greeting_text_form.h"
#include "tests/support/offscreen_gl.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace {

uint32_t checksum(const Image& image)
{
    const size_t bytes = size_t(image.width) * size_t(image.height) * 4u;
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(image.pixels), uInt(bytes)));
}

TEST(BuiltInPages, EveryPageKeepsItsPixels)
{
    OffscreenGL gl(64, 64);
    ASSERT_TRUE(gl.ok());
    if (pageFontFile().family != "PT Sans")
        GTEST_SKIP() << "the checksums are of PT Sans; this machine has " << pageFontFile().family;
    const uint32_t expected[greetingPageCount] = {2664128953u, 874638628u, 1796429809u, 2281933098u, 1608409099u};
    TextPainter painter;
    Image image;
    image.install(Image::allocatePixels(1024, 1024), 1024, 1024);
    ASSERT_NE(image.pixels, nullptr);
    for (int i = 0; i < greetingPageCount; ++i) {
        std::memset(image.pixels, 0x5A, size_t(1024) * 1024 * 4);  // the page clears it
        painter.drawGlowText(image, greetingTexts[i], Pen{pageTextLeft, pageTextTop}, pageFontHeight);
        EXPECT_EQ(checksum(image), expected[i]) << "page " << i;
    }
}

}  // namespace
