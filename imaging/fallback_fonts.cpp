/*
 * Answers the fallback-font questions from fontconfig. It takes the fonts fontconfig sorts for a
 * request naming the page font's family, and records each one's file, face index, family, colour
 * flag and character set. The list is built on the first query and kept for the process. The
 * count, font and character queries all index that one list, so an index stays valid for the whole
 * run and the generation stays 0. Install advice comes from a fixed table of code-point ranges and
 * is offered only when that range's sample file cannot be read.
 */
#include "imaging/fallback_fonts.h"

#include <fontconfig/fontconfig.h>

#include <vector>

#include <unistd.h>

namespace {

struct Entry {
    FallbackFont font;
    FcCharSet* characters;  // referenced copy, kept for the process
};

// Returns an empty list when fontconfig cannot load its configuration. A match without a file name
// or a character set is skipped, so every entry can answer fallbackFontHas.
std::vector<Entry> sortedFonts()
{
    std::vector<Entry> entries;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return entries;
    // The same configuration as the page font's, so that the page face sorts first.
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(pageFontAliasXml), FcTrue);
    FcPattern* request = FcPatternCreate();
    if (request) {
        FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(pageFontName));
        // Configuration substitutions and then the defaults fill the request the way a font match
        // would, before it is sorted.
        FcConfigSubstitute(config, request, FcMatchPattern);
        FcDefaultSubstitute(request);
        FcResult result = FcResultNoMatch;
        // Trimmed: a font that adds no character to those before it is never chosen.
        if (FcFontSet* set = FcFontSort(config, request, FcTrue, nullptr, &result)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcPattern* match = set->fonts[i];
                FcChar8* file = nullptr;
                FcChar8* family = nullptr;
                FcCharSet* characters = nullptr;
                int index = 0;
                FcBool colour = FcFalse;
                if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file ||
                    FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) != FcResultMatch || !characters)
                    continue;
                // When the index or colour property is absent, the values stay 0 and false: the
                // first face, and a plain font.
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                FcPatternGetBool(match, FC_COLOR, 0, &colour);
                Entry entry{};
                // The strings are copied into std::string here because they belong to the pattern
                // that FcFontSetDestroy frees below.
                entry.font.file.path = reinterpret_cast<const char*>(file);
                entry.font.file.index = index;
                if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
                    entry.font.file.family = reinterpret_cast<const char*>(family);
                entry.font.colour = colour == FcTrue;
                // Takes a reference of its own, so the character set outlives the destroyed font
                // set.
                entry.characters = FcCharSetCopy(characters);
                entries.push_back(entry);
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(request);
    }
    // Entries keep nothing that belongs to the configuration, so it can be destroyed before
    // returning.
    FcConfigDestroy(config);
    return entries;
}

const std::vector<Entry>& fonts()
{
    // A function-local static: it is filled once on the first call, even when first calls run
    // concurrently, and never refreshed.
    static const std::vector<Entry> sorted = sortedFonts();
    return sorted;
}

bool within(char32_t ch, char32_t first, char32_t last)
{
    return ch >= first && ch <= last;
}

}  // namespace

size_t fallbackFontCount()
{
    return fonts().size();
}

const FallbackFont& fallbackFont(size_t i)
{
    return fonts()[i].font;
}

unsigned fallbackFontGeneration()
{
    return 0;
}

bool fallbackFontHas(size_t i, char32_t ch)
{
    // An index past the list answers false instead of reading past the end.
    return i < fonts().size() && FcCharSetHasChar(fonts()[i].characters, FcChar32(ch));
}

std::string fontAdviceFor(char32_t ch)
{
    // Each package named only where it is missing: with it, the character is newer than its fonts.
    struct Package {
        char32_t first, last;
        const char* name;
        const char* file;  // one font the package installs
    };
    static const Package packages[] = {
        {0x1F000, 0x1FAFF, "fonts-noto-color-emoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
        {0x2600, 0x27BF, "fonts-noto-color-emoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
        {0x2E80, 0x9FFF, "fonts-noto-cjk", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
        {0xAC00, 0xD7AF, "fonts-noto-cjk", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
        {0xF900, 0xFAFF, "fonts-noto-cjk", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
        {0x20000, 0x3FFFF, "fonts-noto-cjk", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
        {0x0370, 0x1FFF, "fonts-noto-core", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
        {0xA000, 0xABFF, "fonts-noto-core", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
        {0x10000, 0x1DFFF, "fonts-noto-core", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
    };
    // The first range containing the character decides. For example, U+4E00 falls in
    // 0x2E80..0x9FFF, so the answer names that package only when its sample file is not readable.
    for (const Package& p : packages) {
        if (within(ch, p.first, p.last))
            return access(p.file, R_OK) == 0 ? std::string() : std::string("apt-get install ") + p.name;
    }
    // A character outside every range gets no advice.
    return {};
}
