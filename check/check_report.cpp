/*
 * Collects findings in the order they are added and counts the problems among them as they come,
 * so the verdict needs no second pass. lines and print only read what add stored.
 */
#include "check/check_report.h"

void CheckReport::add(FindingKind kind, FindingItem item, std::string code, std::map<std::string, std::string> values)
{
    found.push_back({kind, std::move(item), std::move(code), std::move(values)});
    // Only problems count toward the verdict. ok and note findings are kept and printed but never
    // change it.
    if (kind == FindingKind::problem)
        ++problemCount;
}

std::vector<std::string> CheckReport::lines() const
{
    std::vector<std::string> text;
    for (const Finding& finding : found) {
        const char* mark = finding.kind == FindingKind::problem ? "PROBLEM " :
                           finding.kind == FindingKind::note    ? "note    " :
                                                                  "ok      ";
        text.push_back(mark + findingWords(finding));
    }
    return text;
}

void CheckReport::print(std::FILE* out) const
{
    for (const std::string& line : lines())
        std::fprintf(out, "%s\n", line.c_str());
    // The count picks the wording: 0 gives the designed line, 1 gives "1 problem: ...", and 3
    // gives "3 problems: ...".
    if (problemCount == 0)
        std::fprintf(out, "The show will look as designed.\n");
    else
        std::fprintf(out, "%d %s: the show will not look as designed.\n", problemCount,
                     problemCount == 1 ? "problem" : "problems");
}
