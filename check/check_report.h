// CheckReport: the lines intro-check prints, each marked ok, note (looks as designed, but
// worth knowing) or PROBLEM (the show will not look as designed), and the verdict.
// Collects in memory; printing cannot fail the check.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

class CheckReport {
public:
    void ok(const std::string& line) { add("ok      ", line); }
    void note(const std::string& line) { add("note    ", line); }
    void problem(const std::string& line)
    {
        add("PROBLEM ", line);
        ++problemCount;
    }

    int problems() const { return problemCount; }
    const std::vector<std::string>& lines() const { return text; }
    // Every line, then the verdict.
    void print(std::FILE* out) const;

private:
    void add(const char* mark, const std::string& line) { text.push_back(mark + line); }
    std::vector<std::string> text;
    int problemCount = 0;
};

// "2 min 6 s", to the nearest second.
std::string minutesAndSeconds(double seconds);
