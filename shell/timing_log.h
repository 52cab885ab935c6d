// Timing log: "log.txt" receives one numbered time mark of the show clock per Space
// press, as "n : t" with CR LF. Marks before the log is open, or when it cannot be
// opened, are counted and dropped; every written line is flushed at once. The first
// mark that cannot be written (the open failed, or the write or flush did) says so in
// one line on stderr; later marks are still tried, quietly.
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
    void reportFailure(int error);

    FILE* file = nullptr;
    std::string name;           // as given to open, for the message
    int openError = 0;          // errno of a failed open; 0 when opened or not yet tried
    bool failureReported = false;
};

// "%g" with six significant digits, '.' as the decimal point and a three-digit exponent
// (e.g. 1.5e-005), whatever the C library prints.
std::string formatMarkTime(float seconds);

extern TimingLog timingLog;
extern int32_t markCounter;  // marks requested so far, written or not

// Whether the program keeps a timing log at all. The recorder has no Space key and
// turns it off, so that it never truncates the log.txt of whoever runs the live show.
extern bool timingLogWanted;  // true

// Opens "log.txt" in the working directory, if wanted: the first step of the show's
// preparation.
void openTimingLog();
// Space key: writes the latest frame's showSeconds as the next numbered mark.
void writeTimeMark();
