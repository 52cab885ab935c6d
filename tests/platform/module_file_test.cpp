// Reading the module file: every path that is not a plain, bounded file is refused at
// once with one reason, and never hangs or throws.
#include "platform/openmpt_module.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A fresh scratch folder for each test, made in SetUp and emptied in TearDown.
class ModuleFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/module-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // Only these names are cleaned up. rmdir removes the directory, and the rest (fifo, files,
        // symlinks) fall through to unlink. The final rmdir only succeeds if nothing else was left
        // in the folder.
        for (const char* name : {"dir", "fifo", "huge", "plain", "to-dir", "to-fifo", "to-zero", "to-huge"}) {
            std::string path = dir + "/" + name;
            if (::rmdir(path.c_str()) != 0)
                ::unlink(path.c_str());
        }
        ::rmdir(dir.c_str());
    }
    std::string at(const char* name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(ModuleFile, PathsThatAreNotPlainFilesAreRefusedWithOneReason)
{
    ASSERT_EQ(::mkdir(at("dir").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);  // nobody writes it: a blocking open would hang
    // Sparse: one byte over the bound without writing 64 MiB.
    const int fd = ::open(at("huge").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // One byte over the bound, so the size check is met exactly at its edge.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(sound::maxModuleBytes) + 1), 0);
    ::close(fd);
    // Each link gets the same reason as its target, so the check sees what the link points to, not
    // the link itself.
    ASSERT_EQ(::symlink(at("dir").c_str(), at("to-dir").c_str()), 0);
    ASSERT_EQ(::symlink(at("fifo").c_str(), at("to-fifo").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", at("to-zero").c_str()), 0);
    ASSERT_EQ(::symlink(at("huge").c_str(), at("to-huge").c_str()), 0);

    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {at("dir"), "not a regular file"},
        {at("fifo"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/dev/urandom", "not a regular file"},
        {at("to-dir"), "not a regular file"},
        {at("to-fifo"), "not a regular file"},
        {at("to-zero"), "not a regular file"},
        {at("huge"), "larger than 64 MiB, more than any module needs"},
        {at("to-huge"), "larger than 64 MiB, more than any module needs"},
        {at("missing"), "no such file (run from the assets directory)"},
    };
    for (const auto& c : cases) {
        // Starts non-empty, so the check below shows that a refusal leaves the output empty.
        std::vector<char> data{'x'};
        std::string reason;
        EXPECT_FALSE(sound::readModuleFile(c.path.c_str(), data, reason)) << c.path;
        // Each reason is the path as given, then ": ", then one sentence.
        EXPECT_EQ(reason, c.path + ": " + c.reason);
        EXPECT_TRUE(data.empty()) << c.path;
    }
}

TEST_F(ModuleFile, RegularFilesAreReadWholeWhateverTheirReportedSize)
{
    FILE* out = std::fopen(at("plain").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::string bytes(200000, '\0');
    // The pattern i*7 varies from byte to byte, so a dropped, repeated or shifted block would make
    // the comparison fail.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    std::vector<char> data;
    std::string reason;
    ASSERT_TRUE(sound::readModuleFile(at("plain").c_str(), data, reason)) << reason;
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);

    // /proc files report a size of 0 and still hold text.
    ASSERT_TRUE(sound::readModuleFile("/proc/self/status", data, reason)) << reason;
    // The content is checked by a line every status text holds, not by a size.
    EXPECT_NE(std::string(data.begin(), data.end()).find("Name:"), std::string::npos);
}

}  // namespace
