/*
 * Turns a text problem's code and named values into an English sentence. Each known code picks a
 * fixed wording and splices in its values. An unknown code comes back as the code itself, and a
 * value that is absent reads as empty text. For missing characters, the script tag is turned into
 * a noun through a small table.
 */
#include "show/text_problem.h"

namespace {

using Values = std::map<std::string, std::string>;

// What one character of a script is called, by the script's ISO 15924 tag: the scripts
// a greeting is commonly written in; "character" for the rest.
std::string scriptName(const std::string& tag)
{
    // Built once on first call; C++ makes that first initialisation safe even when threads call it
    // at the same time.
    static const std::map<std::string, std::string> names = {
        {"Arab", "Arabic letter"},     {"Armn", "Armenian letter"},   {"Beng", "Bengali letter"},
        {"Cyrl", "Cyrillic letter"},   {"Deva", "Devanagari letter"}, {"Ethi", "Ethiopic letter"},
        {"Geor", "Georgian letter"},   {"Grek", "Greek letter"},      {"Gujr", "Gujarati letter"},
        {"Guru", "Gurmukhi letter"},   {"Hang", "Korean letter"},     {"Hani", "Chinese character"},
        {"Hebr", "Hebrew letter"},     {"Hira", "Hiragana letter"},   {"Kana", "Katakana letter"},
        {"Khmr", "Khmer letter"},      {"Knda", "Kannada letter"},    {"Laoo", "Lao letter"},
        {"Latn", "Latin letter"},      {"Mlym", "Malayalam letter"},  {"Mymr", "Myanmar letter"},
        {"Sinh", "Sinhala letter"},    {"Taml", "Tamil letter"},      {"Telu", "Telugu letter"},
        {"Thai", "Thai letter"},       {"Tibt", "Tibetan letter"},    {"Zsye", "emoji"},
    };
    const auto found = names.find(tag);
    // A tag outside the table gets the generic noun, which also makes the message add code points
    // further down.
    return found == names.end() ? "character" : found->second;
}

}  // namespace

std::string valueOf(const Values& values, const char* name)
{
    const auto found = values.find(name);
    // Absent values give empty text rather than an error, so a message built from incomplete
    // values only shows a gap.
    return found == values.end() ? std::string() : found->second;
}

std::string TextProblem::what() const
{
    return textProblemWords(code, values);
}

std::string textProblemWords(const std::string& code, const Values& values)
{
    // Every lookup below goes through valueOf, so no message can fail on a value that is not
    // there.
    const auto v = [&values](const char* name) { return valueOf(values, name); };
    // The file as a whole.
    if (code == "file-unopened")
        return v("reason");
    if (code == "file-too-large")
        return "larger than 1 MB; five pages of text are a few kilobytes";
    if (code == "file-unreadable")
        return "cannot be read (" + v("reason") + ")";
    if (code == "page-count") {
        // Example: pages "3", wanted "5", last "4" gives "3 pages; the show needs 5, from "===
        // page 0" to "=== page 4"". Only the exact text "1" takes the singular.
        return v("pages") + (v("pages") == "1" ? " page" : " pages") + "; the show needs " + v("wanted") +
               ", from \"=== page 0\" to \"=== page " + v("last") + "\"";
    }
    // A line of the file.
    if (code == "page-marker")
        return "a line starting with \"===\" must be \"=== page " + v("expected") + "\" or \"=== end\"";
    if (code == "page-order")
        return "pages go in order from 0: this one must be \"=== page " + v("expected") + "\"";
    if (code == "not-utf8")
        return "not UTF-8 text (save the file in the UTF-8 encoding)";
    // A line of a page.
    if (code == "empty-line")
        return "an empty line ends the page here; a blank line must hold one space";
    if (code == "tab")
        return "a tab cannot be drawn; use spaces";
    if (code == "carriage-return")
        return "a carriage return inside the line cannot be drawn";
    if (code == "control-character")
        return "an invisible control character (byte " + v("byte") + ") cannot be drawn";
    if (code == "byte-0x98")
        return "byte 0x98 is no character in Windows-1251";
    if (code == "too-many-lines") {
        return "page " + v("page") + " has more than " + v("lines") +
               " lines; this line and those after it fall below the screen";
    }
    if (code == "missing-characters") {
        const std::string name = scriptName(v("script"));
        const bool named = name != "character";
        // Example: count "2" with tag "Grek" gives "no font here has 2 Greek letters: …". The
        // plural s is dropped for "1" and for emoji. An unknown tag gives "characters" followed by
        // the code points in parentheses. Advice is appended after a semicolon only when it is not
        // empty.
        return "no font here has " + v("count") + " " + name + (v("count") == "1" || name == "emoji" ? "" : "s") +
               ": " + v("characters") + (named ? std::string() : " (" + v("codePoints") + ")") +
               (v("advice").empty() ? std::string() : "; " + v("advice"));
    }
    if (code == "too-wide")
        return "the line is " + v("pixels") + " pixels wide; at most " + v("room") + " fit on the page";
    if (code == "no-line-break")
        return "the last line has no line break, so it is not drawn";
    // Unknown codes are returned as they are, so a new code still shows up in the log, only
    // unworded.
    return code;
}
