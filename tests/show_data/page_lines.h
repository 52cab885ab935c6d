// Splits a greeting text into its lines for the show_data tests. Used by the form and width
// tests; bytes after the last "\n" are not a line (the painter never draws them).
#pragma once
#include <string_view>
#include <vector>

// Each line without its "\n"; the views point into `text`.
inline std::vector<std::string_view> pageLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}
