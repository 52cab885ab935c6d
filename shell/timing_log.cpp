#include "shell/timing_log.h"

#include "shell/show_clock.h"

#include <cerrno>
#include <cstring>

int32_t markCounter = 0;
bool timingLogWanted = true;

TimingLog::~TimingLog()
{
    close();
}

bool TimingLog::open(const char* path)
{
    close();
    // Binary, so that the CR LF line ends are written as they stand.
    name = path;
    errno = 0;
    file = std::fopen(path, "wb");
    openError = file ? 0 : (errno ? errno : EIO);
    // Unbuffered: each mark is one write, which either reaches the file or fails then.
    if (file)
        std::setvbuf(file, nullptr, _IONBF, 0);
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
    if (!file) {
        // Before the open nothing has failed yet: that mark alone is dropped.
        if (openError)
            reportFailure(openError);
        return;
    }
    std::string line = std::to_string(number) + " : " + formatMarkTime(seconds) + "\r\n";
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // A killed process keeps every mark written so far.
    const bool flushed = std::fflush(file) == 0;
    if (!written || !flushed) {
        const int error = errno ? errno : EIO;
        // The next mark is tried afresh (the disk may have room again).
        std::clearerr(file);
        reportFailure(error);
    }
}

void TimingLog::reportFailure(int error)
{
    if (failureReported)
        return;
    failureReported = true;
    std::fprintf(stderr, "intro: %s: cannot write the time mark: %s\n", name.c_str(), std::strerror(error));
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
    if (timingLogWanted)
        timingLog.open("log.txt");
}

void writeTimeMark()
{
    float t = showSeconds;
    int32_t n = markCounter++;
    timingLog.writeMark(n, t);
}
