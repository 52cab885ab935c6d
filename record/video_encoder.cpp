/*
 * Runs ffmpeg as a child process that reads raw frames from a pipe on its stdin and writes an MP4,
 * with ffmpeg's stderr kept in an anonymous temporary file. start builds the command line, spawns
 * the child and keeps the pipe's write end. writeFrame pushes each frame down that pipe. finish
 * closes the pipe so ffmpeg sees the end of its input, reaps the child, records its CPU time and,
 * on failure, reports the last non-empty line ffmpeg wrote. The destructor's stopChild closes the
 * pipe, sends SIGTERM to a child still running and waits for it.
 */
#include "record/video_encoder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// posix_spawnp reports ENOENT when no PATH entry holds an ffmpeg, so that case alone gets this
// message.
const char* const missingFfmpeg = "ffmpeg not found on PATH (install Debian's ffmpeg package)";

// Every other spawn error number becomes its strerror text.
std::string cannotRun(int error)
{
    return error == ENOENT ? missingFfmpeg : std::string("ffmpeg: cannot run it (") + std::strerror(error) + ")";
}

}  // namespace

bool ffmpegRuns(std::string& error)
{
    // posix_spawnp searches PATH as a shell would; `ffmpeg -version` is the cheapest call
    // that shows the program is there and can be started.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Opens /dev/null as stdout and then copies it onto stderr, so the version text and any
    // complaint are both discarded.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char program[] = "ffmpeg";
    char option[] = "-version";
    char* argv[] = {program, option, nullptr};
    pid_t probe = -1;
    const int spawned = posix_spawnp(&probe, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = cannotRun(spawned);
        return false;
    }
    // Reaps the probe so it leaves no zombie; only the fact that it started counts, not its exit
    // status.
    while (::waitpid(probe, nullptr, 0) < 0 && errno == EINTR) {
    }
    return true;
}

VideoEncoder::~VideoEncoder()
{
    stopChild();
}

bool VideoEncoder::start(const EncoderSettings& settings, std::string& error)
{
    // For example, width 1280 and height 720 give "1280x720".
    const std::string size = std::to_string(settings.width) + "x" + std::to_string(settings.height);
    const std::string fps = std::to_string(settings.fps);
    // Raw video carries no header, so its format, pixel layout, size and rate must all precede
    // input 0, which is stdin.
    std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-nostats", "-loglevel", "error", "-y",
                                     "-f", "rawvideo", "-pix_fmt", "bgra", "-video_size", size,
                                     "-framerate", fps, "-i", "pipe:0"};
    // The audio file becomes input 1, and the maps take video only from input 0 and audio only
    // from input 1.
    if (!settings.audio.empty()) {
        args.insert(args.end(), {"-f", "s16le", "-ar", std::to_string(settings.audioRate), "-ac", "2",
                                 "-i", settings.audio, "-map", "0:v", "-map", "1:a"});
    }
    // BT.709 in the matrix and in the tags, so players do not guess the colours.
    // superfast, CRF 20: the renderer takes most of the two cores (46 ms of a frame's
    // 63 at 30 fps); measured back to back, ultrafast at CRF 18 was no faster here
    // (0.63x real time both) and made files 2.3 times larger.
    args.insert(args.end(), {"-vf", "vflip,scale=out_color_matrix=bt709:out_range=tv",
                             "-c:v", "libx264", "-preset", "superfast", "-crf", "20", "-pix_fmt", "yuv420p",
                             "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
                             "-r", fps});
    if (!settings.audio.empty())
        args.insert(args.end(), {"-c:a", "aac", "-b:a", "192k"});
    // Here faststart puts the index at the front of the file once encoding ends.
    args.insert(args.end(), {"-movflags", "+faststart", "-f", "mp4", settings.output});

    messages = std::tmpfile();
    int pipeEnds[2];
    // O_CLOEXEC keeps the write end out of ffmpeg, because a child holding its own write end would
    // never see end of input; the dup2 onto fd 0 gives the read end a copy without the flag.
    if (!messages || ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("cannot start ffmpeg: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    // ffmpeg's messages go straight to the temporary file's descriptor, which shares its offset
    // with messages.
    posix_spawn_file_actions_adddup2(&actions, fileno(messages), 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own process group: Ctrl-C reaches the recorder, which then ends ffmpeg's input
    // and throws the unfinished file away. The recorder ignores SIGPIPE; ffmpeg must not.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Group 0 makes the child's own pid its process group.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must outlive the spawn call.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&child, "ffmpeg", &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeEnds[0]);
    if (spawned != 0) {
        child = -1;
        ::close(pipeEnds[1]);
        error = cannotRun(spawned);
        return false;
    }
    input = pipeEnds[1];
    return true;
}

// A pipe write may take fewer bytes than asked, so the loop advances past each partial write until
// the whole frame is gone.
bool VideoEncoder::writeFrame(const std::vector<uint8_t>& bgraBottomUp)
{
    // This is false before start and after finish or stopChild has closed the pipe.
    if (input < 0)
        return false;
    const uint8_t* data = bgraBottomUp.data();
    size_t left = bgraBottomUp.size();
    while (left > 0) {
        ssize_t written = ::write(input, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure as well, or the loop could spin forever.
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

bool VideoEncoder::finish(std::string& error)
{
    if (child < 0) {
        error = "ffmpeg is not running";
        return false;
    }
    // Closing the write end is what ends ffmpeg's input; without it, wait4 below would never
    // return.
    if (input >= 0) {
        ::close(input);
        input = -1;
    }
    int status = 0;
    struct rusage usage {};
    pid_t waited;
    do
        waited = ::wait4(child, &status, 0, &usage);
    while (waited < 0 && errno == EINTR);
    // Cleared even when the wait failed, so the destructor never signals a pid it no longer owns.
    child = -1;
    // For example, user time 3.5 s plus system time 0.25 s gives 3 + 0 whole seconds plus (500000
    // + 250000) µs, which is 3.75.
    cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    // A failed wait, a death by signal and a non-zero exit code all count as failure.
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string said = lastMessage();
        error = "ffmpeg failed" + (said.empty() ? std::string() : ": " + said);
        return false;
    }
    return true;
}

void VideoEncoder::stopChild()
{
    if (input >= 0) {
        ::close(input);
        input = -1;
    }
    if (child >= 0) {
        ::kill(child, SIGTERM);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        child = -1;
    }
    if (messages) {
        std::fclose(messages);
        messages = nullptr;
    }
}

// Scans the whole file and keeps the latest non-empty line; '\r' is dropped, not split on, so
// "a\nerr x\r\n\n" gives "err x".
std::string VideoEncoder::lastMessage()
{
    if (!messages)
        return "";
    std::fflush(messages);
    // ffmpeg advanced the shared offset as it wrote, so reading must go back to the start.
    std::rewind(messages);
    std::string last, line;
    int c;
    while ((c = std::fgetc(messages)) != EOF) {
        if (c == '\n') {
            if (!line.empty())
                last = line;
            line.clear();
        } else if (c != '\r') {
            line.push_back(static_cast<char>(c));
        }
    }
    if (!line.empty())
        last = line;
    return last;
}
