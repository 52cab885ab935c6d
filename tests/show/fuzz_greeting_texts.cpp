// libFuzzer target for the greeting-text path (clang, -DINTRO_FUZZ=ON): each input becomes
// an in-memory greetings.txt, read by ChosenGreetingTexts with the pages' own measure
// (HarfBuzz, FriBidi, fallback fonts, colour emoji, as the show and intro-check measure).
// A usable file's five pages are drawn into a 1024 x 1024 page image as the show draws
// them, without GL, and, written as the maker writes them and read again, must come back
// the same. (An unusable file gives the built-in pages, the same for every input, which
// the show's tests draw.) Not part of the test suite.
#include "imaging/image.h"
#include "imaging/text_painter.h"
#include "show/chosen_greeting_texts.h"
#include "show/greeting_text_file.h"
#include "show/greeting_text_form.h"
#include "tests/support/memory_file.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = memoryFileHolding(data, size);
    const ChosenGreetingTexts texts(path, pageLineWidth);
    if (texts.fromFile() != (texts.fileFound() && texts.messages().empty()))
        __builtin_trap();
    if (!texts.fromFile())
        return 0;

    // One painter and one page image for the run, drawn over as the show draws its five.
    static TextPainter painter;
    static Image image;
    if (!image.pixels) {
        uint32_t* block = Image::allocatePixels(1024, 1024);
        if (!block)
            __builtin_trap();
        std::memset(block, 0, sizeof(uint32_t) * 1024 * 1024);
        image.install(block, 1024, 1024);
    }
    for (int i = 0; i < greetingPageCount; ++i) {
        if (!texts.page(i))
            __builtin_trap();
        paintGreetingPage(image, painter, texts.page(i), texts.encoding(i));
    }

    // The file as the maker writes it from these pages.
    std::string file;
    for (int i = 0; i < greetingPageCount; ++i)
        file += "=== page " + std::to_string(i) + "\n" + pageAsWritten(texts.page(i), texts.encoding(i)) + "\n";
    file += "=== end\n";
    const GreetingTextFile again = readGreetingTextFile(file, pageLineWidth);
    if (!again.problems.empty() || again.pages.size() != size_t(greetingPageCount))
        __builtin_trap();
    for (int i = 0; i < greetingPageCount; ++i) {
        if (again.pages[size_t(i)] != texts.page(i) || again.encodings[size_t(i)] != texts.encoding(i))
            __builtin_trap();
    }
    return 0;
}
