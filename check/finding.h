// Finding: one line of intro-check as data: its kind, the item it is about, a code and
// the code's values (named, as text). findingWords gives intro-check's English; the maker
// page words the same code and values in its own language, and places the finding by its
// item. The codes and their values are listed in finding_words.cpp and, for the texts'
// own problems, in show/text_problem.cpp.
#pragma once
#include <map>
#include <string>
#include <utility>

enum class FindingKind { ok, note, problem };

struct FindingItem {
    FindingItem(std::string name, int number = 0) : name(std::move(name)), number(number) {}

    std::string name;  // "music", "photo", "mask", "note", "texts" or "font"
    int number = 0;    // photo, mask, note: from 1
    // texts: the file a finding is about and its line there (from 1; 0 for the file as a
    // whole); the file is empty for the built-in texts and for the texts in general.
    std::string file;
    int fileLine = 0;
    int page = -1;  // texts: the page (from 0) of the line, -1 for none
    int line = 0;   // its line in that page, from 1
};

struct Finding {
    FindingKind kind = FindingKind::ok;
    FindingItem item;
    std::string code;
    std::map<std::string, std::string> values;
};

// "ok", "note", "problem".
const char* kindName(FindingKind kind);

// The finding as intro-check prints it, without its mark: "photo 3: textures/3.jpg, 640 x 480".
std::string findingWords(const Finding& finding);
// The same without its item: "textures/3.jpg, 640 x 480".
std::string findingSentence(const Finding& finding);
