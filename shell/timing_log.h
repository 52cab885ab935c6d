// Timing log: "log.txt" receives one numbered time mark of the show clock per Space
// press, as "n : t" with CR LF. Marks before the log is open, or when it cannot be
// opened, are counted and dropped; every written line is flushed at once.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class TimingLog {
public:
    TimingLog() = default;
    ~TimingLog();
    TimingLog(const TimingLog&) = delete;
    TimingLog& operator=(const TimingLog&) = delete;

    // Truncates the file; returns false (and drops later marks) when it cannot be opened.
    bool open(const char* path);
    void close();
    bool isOpen() const { return file != nullptr; }
    void writeMark(int32_t number, float seconds);

private:
    FILE* file = nullptr;
};

// "%g" with six significant digits, '.' as the decimal point and a three-digit exponent
// (e.g. 1.5e-005), whatever the C library prints.
std::string formatMarkTime(float seconds);

extern TimingLog timingLog;
extern int32_t markCounter;  // marks requested so far, written or not

// Opens "log.txt" in the working directory: the first step of the show's preparation.
void openTimingLog();
// Space key: writes the latest frame's showSeconds as the next numbered mark.
void writeTimeMark();
