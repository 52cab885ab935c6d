/*
 * Lays out one line of text: the UTF-8 is decoded to code points, FriBidi gives each a level and a
 * place in visual order, each cluster is given a font index, and runs that share font, level and
 * script are shaped one at a time by HarfBuzz in left-to-right order while a pen position
 * accumulates. Fonts are opened lazily through font(), which the font choice and the shaping both
 * call. The fonts vector, its tried flags and the generation number form shared state that
 * followFallbackList resets at the start of each shape call, before any font is looked up. The
 * used list grows across calls.
 */
#include "imaging/line_shaper.h"

#include "imaging/fallback_fonts.h"
#include "imaging/page_font.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <numeric>

// Owns one opened font: the FontFace that sizes and draws glyphs and the HarfBuzz font that shapes
// with it; colour marks an emoji fallback, which neutral characters never stay with.
struct LineShaper::Font {
    FontFile file;
    bool colour = false;
    std::unique_ptr<FontFace> face;
    hb_font_t* shaping = nullptr;

    ~Font()
    {
        if (shaping)
            hb_font_destroy(shaping);
    }
};

namespace {

bool isRegionalIndicator(char32_t ch)
{
    return ch >= 0x1F1E6 && ch <= 0x1F1FF;
}

bool isSkinTone(char32_t ch)
{
    return ch >= 0x1F3FB && ch <= 0x1F3FF;
}

bool isVariationSelector(char32_t ch)
{
    return (ch >= 0xFE00 && ch <= 0xFE0F) || (ch >= 0xE0100 && ch <= 0xE01EF);
}

// Characters that never need a glyph of their own: joiners, selectors, tags, controls.
bool isIgnorable(hb_unicode_funcs_t* unicode, char32_t ch)
{
    return isVariationSelector(ch) || hb_unicode_general_category(unicode, ch) == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

bool isMark(hb_unicode_funcs_t* unicode, char32_t ch)
{
    switch (hb_unicode_general_category(unicode, ch)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

// Pictures that zero-width joiners make sequences of (👨‍👩‍👧, ❤️‍🔥).
bool isPictographic(char32_t ch)
{
    return ch >= 0x1F000 || (ch >= 0x2190 && ch <= 0x2BFF);
}

// End of the cluster starting at `start`: a base with its marks, selectors and skin tone,
// the pictures a zero-width joiner joins to a picture, and a pair of regional indicators
// (a flag).
size_t clusterEnd(hb_unicode_funcs_t* unicode, const std::u32string& text, size_t start)
{
    // Example: "e" then U+0301 gives start + 2. Man, ZWJ, woman also stays one cluster: the ZWJ is
    // a format character and so ignorable, and the woman follows a ZWJ with a pictographic base.
    size_t end = start + 1;
    // Counting indicators stops a third regional indicator from joining. U+1F1FA U+1F1F8 make one
    // flag, and a further indicator starts the next cluster.
    int indicators = isRegionalIndicator(text[start]) ? 1 : 0;
    while (end < text.size()) {
        const char32_t ch = text[end];
        const bool joined = text[end - 1] == 0x200D && isPictographic(ch) && isPictographic(text[start]);
        if (joined || isMark(unicode, ch) || isIgnorable(unicode, ch) || isSkinTone(ch)) {
            ++end;
        } else if (indicators == 1 && isRegionalIndicator(ch)) {
            ++indicators;
            ++end;
        } else {
            break;
        }
    }
    return end;
}

// Drawn as an emoji picture rather than a text symbol.
bool wantsColour(const char32_t* cluster, size_t length)
{
    // U+1F600 alone is colour. U+2764 becomes colour only with U+FE0F. Any U+FE0E forces text
    // presentation, even after a colour marker.
    bool colour = cluster[0] >= 0x1F000;
    for (size_t i = 0; i < length; ++i) {
        if (cluster[i] == 0xFE0F || isSkinTone(cluster[i]) || isRegionalIndicator(cluster[i]))
            colour = true;
        if (cluster[i] == 0xFE0E)
            return false;
    }
    return colour;
}

bool isCommonScript(hb_script_t script)
{
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

struct Run {
    size_t start;
    size_t end;
    size_t font;
    FriBidiLevel level;
    hb_script_t script;
    FriBidiStrIndex visual;  // the leftmost place any of its characters takes on the line
};

}  // namespace

// The generation is captured here, so a shaper only reopens fallbacks when the list is read again
// after its construction.
LineShaper::LineShaper(int32_t cellHeight) : height(cellHeight), fallbackGeneration(fallbackFontGeneration()) {}

LineShaper::~LineShaper() = default;

LineShaper::Font* LineShaper::font(size_t index)
{
    // Both vectors grow together, so tried[i] and fonts[i] always exist for any index handed out.
    if (index >= fonts.size()) {
        fonts.resize(index + 1);
        tried.resize(index + 1, false);
    }
    if (!tried[index]) {
        // The flag is set before the attempt, so a font that fails to open is not retried and
        // stays null until followFallbackList clears its slot.
        tried[index] = true;
        auto opened = std::make_unique<Font>();
        if (index == 0) {
            opened->file = pageFontFile();
        } else {
            opened->file = fallbackFont(index - 1).file;
            opened->colour = fallbackFont(index - 1).colour;
        }
        // Fallback fonts at the page font's size: their own cells (tall ones for stacked
        // marks) would make their letters smaller than the page's.
        double em = 0.0;
        if (index > 0) {
            // Fallbacks need the page font's pixels per em; without a page font no fallback opens.
            // The page font itself is built with 0.0.
            Font* page = font(0);
            if (!page)
                return nullptr;
            em = page->face->pixelsPerFontUnit() * page->face->unitsPerEm();
        }
        opened->face = std::make_unique<FontFace>(opened->file.path, opened->file.index, height, em);
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(opened->file.path.c_str());
        // Only a font with both a working FontFace and a readable blob is stored. Otherwise the
        // slot keeps its null.
        if (opened->face->ok() && blob) {
            hb_face_t* face = hb_face_create(blob, unsigned(opened->file.index));
            opened->shaping = hb_font_create(face);
            // Positions in design units, turned into pixels glyph by glyph.
            const int upem = int(hb_face_get_upem(face));
            hb_font_set_scale(opened->shaping, upem, upem);
            // HarfBuzz reference counting keeps the face alive inside the font, and the face keeps
            // the blob alive, so both local references are released here.
            hb_face_destroy(face);
            fonts[index] = std::move(opened);
        }
        hb_blob_destroy(blob);
    }
    return fonts[index].get();
}

void LineShaper::followFallbackList()
{
    if (fallbackGeneration == fallbackFontGeneration())
        return;
    // Index i may name another file now; the page font stays.
    fonts.resize(std::min<size_t>(fonts.size(), 1));
    tried.resize(fonts.size());
    fallbackGeneration = fallbackFontGeneration();
}

bool LineShaper::fontHas(size_t index, char32_t ch)
{
    if (index == 0) {
        Font* page = font(0);
        return page && page->face->glyphIndex(ch) != 0;
    }
    // Coverage of a fallback is asked of the fallback list without opening the font; only the page
    // font is opened to look up glyphs.
    return fallbackFontHas(index - 1, ch);
}

std::vector<std::string> LineShaper::familiesUsed() const
{
    std::vector<std::string> families;
    for (const FontFile& font : used) {
        // Two files of one family, for example regular and bold, give a single name.
        if (std::find(families.begin(), families.end(), font.family) == families.end())
            families.push_back(font.family);
    }
    return families;
}

int32_t LineShaper::baseline()
{
    Font* page = font(0);
    return page ? page->face->baseline() : 0;
}

ShapedLine LineShaper::shape(std::string_view utf8)
{
    ShapedLine line;
    followFallbackList();
    // UTF-8 never yields more code points than bytes, so one slot per byte plus one is always
    // enough.
    std::vector<FriBidiChar> decoded(utf8.size() + 1);
    const FriBidiStrIndex count = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                             FriBidiStrIndex(utf8.size()), decoded.data());
    if (count <= 0)
        return line;
    const std::u32string text(decoded.begin(), decoded.begin() + count);
    const size_t n = text.size();

    // Levels by the bidirectional algorithm; the line's direction from its first strong character.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(decoded.data(), count, types.data());
    fribidi_get_bracket_types(decoded.data(), count, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // FRIBIDI_PAR_ON lets FriBidi pick the direction. If it fails, every level is reset to 0, left
    // to right.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    line.rightToLeft = FRIBIDI_IS_RTL(direction);
    // Visual order of the characters (and the line-end rules applied to the levels).
    std::vector<FriBidiStrIndex> order(n);
    std::iota(order.begin(), order.end(), 0);
    // With no reordering, order is the identity, so the line keeps logical order.
    if (!fribidi_reorder_line(0, types.data(), count, 0, direction, levels.data(), nullptr, order.data()))
        std::iota(order.begin(), order.end(), 0);
    std::vector<FriBidiStrIndex> place(n);
    // place inverts order: place[logical index] is its visual column. With order {2,1,0}, place[2]
    // = 0.
    for (size_t v = 0; v < n; ++v)
        place[size_t(order[v])] = FriBidiStrIndex(v);

    // A font for each cluster: the page font when it has every character, else the first
    // fallback that does; neutral characters stay with the text font before them.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<size_t> fontOf(n, 0);
    size_t previous = SIZE_MAX;
    for (size_t start = 0; start < n;) {
        const size_t end = clusterEnd(unicode, text, start);
        const auto covers = [&](size_t index) {
            bool any = false;
            for (size_t i = start; i < end; ++i) {
                if (isIgnorable(unicode, text[i]))
                    continue;
                if (!fontHas(index, text[i]))
                    return false;
                any = true;
            }
            // A cluster of only ignorables, such as a lone ZWJ, is covered only by the page font.
            return any || index == 0;
        };
        const bool colour = wantsColour(text.data() + start, end - start);
        size_t chosen = SIZE_MAX;
        // A neutral cluster, such as a space or digit after Cyrillic drawn by a fallback, stays in
        // that fallback when it covers it, so the run is not split. It never stays with a colour
        // font.
        if (previous != SIZE_MAX && isCommonScript(hb_unicode_script(unicode, text[start])) &&
            fonts[previous] && !fonts[previous]->colour && covers(previous))
            chosen = previous;
        // Emoji try passes 0, 1, 2: colour fallbacks, then the page font, then the text fallbacks.
        // Other clusters start at pass 1, so they never take a colour fallback.
        for (int pass = colour ? 0 : 1; pass < 3 && chosen == SIZE_MAX; ++pass) {
            // Colour emoji fonts first for emoji; otherwise the page font, then the others.
            if (pass == 1 && covers(0) && font(0))
                chosen = 0;
            for (size_t i = 0; i < fallbackFontCount() && chosen == SIZE_MAX && pass != 1; ++i) {
                if (fallbackFont(i).colour == (pass == 0) && covers(i + 1) && font(i + 1))
                    chosen = i + 1;
            }
        }
        // With no font covering the cluster, its glyphs come from the page font's .notdef. Each
        // uncovered character is added to missing once, across the whole line.
        if (chosen == SIZE_MAX) {
            for (size_t i = start; i < end; ++i) {
                if (!isIgnorable(unicode, text[i]) && line.missing.find(text[i]) == std::u32string::npos)
                    line.missing += text[i];
            }
            chosen = 0;
        }
        std::fill(fontOf.begin() + long(start), fontOf.begin() + long(end), chosen);
        previous = chosen;
        start = end;
    }
    // Without a page font, the line has no glyphs and zero width, though missing may already be
    // filled.
    if (!font(0))
        return line;

    // Runs of one font, level and script.
    std::vector<Run> runs;
    for (size_t i = 0; i < n; ++i) {
        hb_script_t script = hb_unicode_script(unicode, text[i]);
        Run* last = runs.empty() ? nullptr : &runs.back();
        // A common-script character joins any neighbouring run, and a run of only common
        // characters takes the first real script that joins it.
        const bool sameScript = last && (isCommonScript(script) || isCommonScript(last->script) || script == last->script);
        if (last && last->font == fontOf[i] && last->level == levels[i] && sameScript) {
            if (isCommonScript(last->script))
                last->script = script;
            last->end = i + 1;
            last->visual = std::min(last->visual, place[i]);
        } else {
            runs.push_back({i, i + 1, fontOf[i], levels[i], script, place[i]});
        }
    }
    // Sorting by leftmost visual column puts runs left to right. HarfBuzz returns an RTL run's
    // glyphs already in left-to-right order, so a single pen moving right serves both directions.
    // stable_sort keeps logical order for ties.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.visual < b.visual; });

    hb_feature_t plain[2];
    // These features are passed only for the page font, below.
    hb_feature_from_string("-kern", -1, &plain[0]);
    hb_feature_from_string("-liga", -1, &plain[1]);
    hb_buffer_t* buffer = hb_buffer_create();
    int64_t pen = 0;
    for (const Run& run : runs) {
        Font* f = font(run.font);
        if (!f)
            continue;
        const auto same = [&](const FontFile& u) { return u.path == f->file.path && u.index == f->file.index; };
        // Fonts are recorded by path and face index when first drawn with, across all lines shaped
        // by this object.
        if (std::none_of(used.begin(), used.end(), same))
            used.push_back(f->file);
        hb_buffer_clear_contents(buffer);
        // The whole line is given as context and only the run as the item, so shaping at run edges
        // sees the neighbouring characters.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(n), unsigned(run.start),
                            int(run.end - run.start));
        hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        if (!isCommonScript(run.script))
            hb_buffer_set_script(buffer, run.script);
        hb_buffer_guess_segment_properties(buffer);
        // Joiners and selectors left after shaping draw nothing and take no room.
        hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
        hb_shape(f->shaping, buffer, run.font == 0 ? plain : nullptr, run.font == 0 ? 2 : 0);
        unsigned glyphCount = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &glyphCount);
        const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &glyphCount);
        const double scale = f->face->pixelsPerFontUnit();
        for (unsigned g = 0; g < glyphCount; ++g) {
            // Glyph 0 (.notdef) is kept: the place of a character no font has.
            const int64_t advance = std::lround(position[g].x_advance * scale);
            line.glyphs.push_back({f->face.get(), info[g].codepoint,
                                   int32_t(pen + std::lround(position[g].x_offset * scale)),
                                   int32_t(std::lround(position[g].y_offset * scale)),
                                   int32_t(std::clamp<int64_t>(advance, INT32_MIN, INT32_MAX))});
            pen += advance;
        }
    }
    hb_buffer_destroy(buffer);
    // A line whose advances sum to below zero reports width 0.
    line.width = int32_t(std::clamp<int64_t>(pen, 0, INT32_MAX));
    return line;
}
