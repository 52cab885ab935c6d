// CheckReport: intro-check's findings, each ok, note (looks as designed, but worth
// knowing) or problem (the show will not look as designed), and the verdict. Collects in
// memory; printing cannot fail the check.
#pragma once
#include "check/finding.h"

#include <cstdio>
#include <string>
#include <vector>

class CheckReport {
public:
    void add(FindingKind kind, FindingItem item, std::string code, std::map<std::string, std::string> values = {});
    void ok(FindingItem item, std::string code, std::map<std::string, std::string> values = {})
    {
        add(FindingKind::ok, std::move(item), std::move(code), std::move(values));
    }
    void note(FindingItem item, std::string code, std::map<std::string, std::string> values = {})
    {
        add(FindingKind::note, std::move(item), std::move(code), std::move(values));
    }
    void problem(FindingItem item, std::string code, std::map<std::string, std::string> values = {})
    {
        add(FindingKind::problem, std::move(item), std::move(code), std::move(values));
    }

    int problems() const { return problemCount; }
    const std::vector<Finding>& findings() const { return found; }
    // Each finding worded in English after its mark ("ok      ", "note    ", "PROBLEM ").
    std::vector<std::string> lines() const;
    // Every line, then the verdict.
    void print(std::FILE* out) const;

private:
    std::vector<Finding> found;
    int problemCount = 0;
};
