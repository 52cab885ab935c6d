/*
 * Shapes each newline-ended line of the UTF-8 pages with LineShaper, which records which font
 * files the glyphs came from, and decodes every page to code points with FriBidi. Then, for each
 * used font other than the page font, it asks HarfBuzz's subsetter for a face keeping only those
 * code points and writes that face's bytes into the folder. The Blob, Face and SubsetInput holders
 * release their HarfBuzz objects on every return path. The first failure stops the loop with error
 * set; subsets written before it stay on disk and in `written`.
 */
#include "tools/fonts/greeting_font_subsets.h"

#include "imaging/font_file_check.h"
#include "imaging/line_shaper.h"
#include "imaging/page_font.h"
#include "show/greeting_text_form.h"

#include <fribidi.h>
#include <hb-subset.h>
#include <hb.h>

#include <cstdio>
#include <memory>

namespace {

// Each holder owns one HarfBuzz reference and destroys it when its scope ends, so the early
// returns below release everything taken so far.
struct Blob {
    hb_blob_t* blob;
    ~Blob() { hb_blob_destroy(blob); }
};
struct Face {
    hb_face_t* face;
    ~Face() { hb_face_destroy(face); }
};
struct SubsetInput {
    hb_subset_input_t* input;
    ~SubsetInput() { hb_subset_input_destroy(input); }
};

// Drops the folder and the last extension: "/fonts/NotoSansCJK.ttc" gives "NotoSansCJK", "a.b.ttf"
// gives "a.b", and a name with no dot is kept whole.
std::string stem(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

bool writeGreetingFontSubsets(const std::vector<std::string>& utf8Pages, const std::string& folder,
                              std::vector<FontSubset>& written, std::string& error)
{
    // Every character of the pages goes into every subset: each font keeps those it has,
    // so a character that falls back keeps its glyph whichever font it lands in.
    LineShaper shaper(pageFontHeight);
    std::vector<hb_codepoint_t> characters;
    for (const std::string& page : utf8Pages) {
        for (size_t start = 0, end; (end = page.find('\n', start)) != std::string::npos; start = end + 1)
            shaper.shape(std::string_view(page).substr(start, end - start));
        // UTF-8 never decodes to more code points than it has bytes, so this buffer always holds
        // the whole page.
        std::vector<FriBidiChar> decoded(page.size() + 1);
        const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, page.data(),
                                                             FriBidiStrIndex(page.size()), decoded.data());
        // A negative count is clamped to zero, so nothing is appended; duplicates across pages are
        // kept here and merge once they are added to the HarfBuzz set.
        characters.insert(characters.end(), decoded.begin(), decoded.begin() + std::max<FriBidiStrIndex>(n, 0));
    }
    const FontFile& page = pageFontFile();
    for (const FontFile& font : shaper.fontsUsed()) {
        // Matched on both path and face index, so another face of the same collection file still
        // gets its own subset.
        if (font.path == page.path && font.index == page.index)
            continue;
        // Checked before the file is read, so a font whose licence forbids embedding leaves
        // nothing behind.
        if (checkFontFile(font.path) == FontFileVerdict::restricted) {
            error = font.path + ": its licence forbids embedding it";
            return false;
        }
        Blob source{hb_blob_create_from_file_or_fail(font.path.c_str())};
        if (!source.blob) {
            error = font.path + ": cannot be read";
            return false;
        }
        Face face{hb_face_create(source.blob, unsigned(font.index))};
        SubsetInput input{hb_subset_input_create_or_fail()};
        if (!input.input) {
            error = "out of memory";
            return false;
        }
        // The set belongs to input and is freed with it; every page character is added to it,
        // including ones this font lacks.
        hb_set_t* unicodes = hb_subset_input_unicode_set(input.input);
        for (hb_codepoint_t ch : characters)
            hb_set_add(unicodes, ch);
        Face subset{hb_subset_or_fail(face.face, input.input)};
        if (!subset.face) {
            error = font.path + ": HarfBuzz cannot cut it down";
            return false;
        }
        Blob bytes{hb_face_reference_blob(subset.face)};
        unsigned length = 0;
        const char* data = hb_blob_get_data(bytes.blob, &length);
        // CFF outlines make an OpenType font (.otf), TrueType outlines a .ttf.
        const bool cff = length >= 4 && std::string(data, 4) == "OTTO";
        FontSubset out;
        out.family = font.family;
        out.source = font.path;
        // Face index 2 of "/x/Noto.ttc" with TrueType outlines becomes "Noto-2.ttf"; index 0 gives
        // "Noto.ttf".
        out.file = stem(font.path) + (font.index ? "-" + std::to_string(font.index) : "") + (cff ? ".otf" : ".ttf");
        out.bytes = long(length);
        const std::string path = folder + "/" + out.file;
        // fclose runs when file leaves scope on every path; fflush makes a buffered write failure
        // show up before `out` is recorded.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
        if (!file || std::fwrite(data, 1, length, file.get()) != length || std::fflush(file.get()) != 0) {
            error = path + ": cannot be written";
            return false;
        }
        written.push_back(out);
    }
    return true;
}
