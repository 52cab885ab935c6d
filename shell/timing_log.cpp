#include "shell/timing_log.h"

#include "shell/show_clock.h"

#include <cstring>

int32_t markCounter = 0;

TimingLog::~TimingLog()
{
    close();
}

bool TimingLog::open(const char* path)
{
    close();
    // Binary, so that the CR LF line ends are written as they stand.
    file = std::fopen(path, "wb");
    return file != nullptr;
}

void TimingLog::close()
{
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
}

void TimingLog::writeMark(int32_t number, float seconds)
{
    if (!file)
        return;
    std::string line = std::to_string(number) + " : " + formatMarkTime(seconds) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), file);
    // A killed process keeps every mark written so far.
    std::fflush(file);
}

std::string formatMarkTime(float seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    // The program never sets a locale, so '.' is the decimal point; the exponent is
    // widened to three digits ("e-05" becomes "e-005").
    std::string result(text);
    size_t e = result.find('e');
    if (e != std::string::npos && e + 2 < result.size()) {
        size_t digits = result.size() - (e + 2);
        if (digits < 3)
            result.insert(e + 2, 3 - digits, '0');
    }
    return result;
}

void openTimingLog()
{
    timingLog.open("log.txt");
}

void writeTimeMark()
{
    float t = showSeconds;
    int32_t n = markCounter++;
    timingLog.writeMark(n, t);
}
