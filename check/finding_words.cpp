// intro-check's English: every finding code of the checks, worded from its values. The
// maker page words the same codes (tools/web/maker/findings.js).
#include "check/finding.h"

#include "show/text_problem.h"

#include <cstdlib>

namespace {

using Values = std::map<std::string, std::string>;

// A whole number of seconds (as the values hold it) as "2 min 6 s".
std::string minutesAndSeconds(const std::string& seconds)
{
    // strtol reads the leading digits and yields 0 for text with none, so "126" gives "2 min 6 s"
    // and an empty value gives "0 min 0 s".
    const long whole = std::strtol(seconds.c_str(), nullptr, 10);
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

std::string itemWords(const FindingItem& item)
{
    if (item.name == "photo" || item.name == "mask" || item.name == "note")
        return item.name + " " + std::to_string(item.number) + ": ";
    // A named file is checked before a page number, so a texts finding that has both is placed by
    // its file.
    if (item.name == "texts" && !item.file.empty())
        return "texts: " + item.file + (item.fileLine > 0 ? ":" + std::to_string(item.fileLine) : "") + ": ";
    if (item.name == "texts" && item.page >= 0)
        return "texts: built-in page " + std::to_string(item.page) + ", line " + std::to_string(item.line) + ": ";
    return item.name + ": ";
}

std::string codeWords(const std::string& code, const Values& values)
{
    // v fetches a named value through valueOf, and size joins two of them as "640 x 480".
    const auto v = [&values](const char* name) { return valueOf(values, name); };
    const auto size = [&v](const char* width, const char* height) { return v(width) + " x " + v(height); };

    // music: path, format (empty for a module), seconds and pagesEnd (whole seconds).
    const std::string music = v("path") + (v("format").empty() ? "" : ", " + v("format") + ",") + " plays " +
                              minutesAndSeconds(v("seconds"));
    // Only the reason is worded here. A silent show has no length to compare with the pages.
    if (code == "music-silent")
        return v("reason") + "; the show will run silent until Escape";
    // The music phrase built above is shared with music-plays. An empty format drops the middle
    // part, so it reads either "song.mod plays 2 min 6 s" or "song.ogg, Ogg Vorbis, plays 2 min 6
    // s".
    if (code == "music-too-short") {
        return music + " and the show ends with it, before the last page has shown (until " +
               minutesAndSeconds(v("pagesEnd")) + ")";
    }
    if (code == "music-plays")
        return music + "; all five pages (until " + minutesAndSeconds(v("pagesEnd")) + ") show before it ends";
    if (code == "music-passed-over")
        return "playing " + v("path") + "; not " + v("others") + " (one music file is played)";

    // Photos, note masks and notes: path, and reason or sizes.
    if (code == "photo-unloaded")
        return v("path") + " cannot be loaded (" + v("reason") + "); its card shows another picture instead";
    // Worded from two paths: the HEIC file that was found, and the JPEG path the show reads, which
    // is where the converted photo must be saved.
    if (code == "photo-heic")
        return v("heic") + " is a HEIC photo; the show reads JPEG: save it as JPEG as " + v("path");
    if (code == "photo-not-4-3")
        return v("path") + " is " + size("width", "height") + ", not 4:3; it is stretched on its 4:3 card";
    if (code == "photo-too-large") {
        return v("path") + " is " + size("width", "height") + " in " + v("kilobytes") +
               " KB, far larger than needed (1024 x 768 is plenty); it only makes the start slower";
    }
    if (code == "photo-ok")
        return v("path") + ", " + size("width", "height");
    if (code == "mask-unloaded")
        return v("path") + " cannot be loaded (" + v("reason") + "); its notes show as squares";
    if (code == "mask-not-grey") {
        return v("path") + " is not grey; its brightness becomes the notes' outline, so use a black and white "
                           "picture";
    }
    if (code == "mask-ok")
        return v("path") + ", " + size("width", "height") + ", grey";
    if (code == "note-unloaded")
        return v("path") + " cannot be loaded (" + v("reason") + "); its sprites show another picture instead";
    // Both sizes are given, so the maker can tell whether the note or its mask needs resizing. The
    // mask's size comes from maskWidth and maskHeight.
    if (code == "note-mask-size") {
        return v("path") + " is " + size("width", "height") + " but its mask " + v("mask") + " is " +
               size("maskWidth", "maskHeight") + "; a note shows as a square unless its mask has its size";
    }
    if (code == "note-ok")
        return v("path") + ", " + size("width", "height");

    // The texts in general: file, and fonts (family names, ", " between).
    if (code == "texts-own")
        return v("file") + ", five pages that fit; fonts: " + v("fonts");
    if (code == "texts-built-in")
        return "built-in (there is no " + v("file") + ")";
    if (code == "texts-built-in-until")
        return "the show plays the built-in pages until " + v("file") + " can be read";
    if (code == "texts-as-they-stand") {
        return "until " + v("file") + " is put right, the show draws its pages as they stand: a line too wide "
               "cut at the page's edge, a character no font has as a box, the first " + v("lines") +
               " lines of a longer page";
    }

    // The page font: family, designed (the face the pages are laid out for).
    if (code == "font-missing")
        return "no font found; the pages will show no text (apt-get install fonts-paratype)";
    // family is the face actually found; designed is the face the page layout was measured in.
    if (code == "font-other") {
        return "the pages will use " + v("family") + ", not " + v("designed") +
               ", the face they are laid out for; lines may be too wide (apt-get install fonts-paratype)";
    }
    if (code == "font-designed")
        return v("family") + ", the face the pages are laid out for";

    // Any code not worded above is taken to be one of the texts' own problems and worded by
    // textProblemWords.
    return textProblemWords(code, values);
}

}  // namespace

// Any kind other than problem or note reads as "ok".
const char* kindName(FindingKind kind)
{
    return kind == FindingKind::problem ? "problem" : kind == FindingKind::note ? "note" : "ok";
}

// The item prefix and the sentence are joined, as "photo 3: " + "textures/3.jpg, 640 x 480".
std::string findingWords(const Finding& finding)
{
    return itemWords(finding.item) + findingSentence(finding);
}

// Only the code and its values decide the sentence, so equal codes and values word alike whatever
// item they are about.
std::string findingSentence(const Finding& finding)
{
    return codeWords(finding.code, finding.values);
}
