// A problem of a greeting text as data: a code and its values (named, as text), so that
// each reader words it in its own language (intro-check and the show's log in English
// through textProblemWords, the maker page in its own). The codes are listed there.
#pragma once
#include <map>
#include <string>
#include <utility>

struct TextProblem {
    std::string code;
    std::map<std::string, std::string> values;

    // In English, for the show's log, the generator and intro-check.
    std::string what() const;
};

// The English words of a text problem's code and values; the code itself when unknown.
std::string textProblemWords(const std::string& code, const std::map<std::string, std::string>& values);

// The value called `name`, empty when there is none.
std::string valueOf(const std::map<std::string, std::string>& values, const char* name);

// A problem of type P (a TextProblem with a line) at `line`.
template <class P>
P problemAt(int line, std::string code, std::map<std::string, std::string> values = {})
{
    P problem;
    problem.code = std::move(code);
    problem.values = std::move(values);
    problem.line = line;
    return problem;
}
