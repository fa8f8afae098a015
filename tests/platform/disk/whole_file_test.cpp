// Whole-file reads, and opening alone, tell a missing file from one that
// can't be read, and refuse at once what isn't a regular file; whole-file replacement keeps the old file's permissions
// and leaves nothing beside it when it fails, and its halves change the
// target only at the second.
#include "platform/disk/whole_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/temp_dir.h"
#include "tests/support/time_limit.h"

namespace {

namespace fs = std::filesystem;

TEST(WholeFileTest, AReadTellsMissingFromUnreadable) {
    TempDir dir;
    dir.write("file.bin", std::string("a\0b", 3));
    dir.write("folder/inside.txt", "x");
    struct Case {
        const char* name;
        platform::WholeReadStatus status;
        int error;
        std::string bytes;
    };
    const Case cases[] = {
        {"file.bin", platform::WholeReadStatus::Read, 0, std::string("a\0b", 3)},
        {"none.bin", platform::WholeReadStatus::Missing, ENOENT, ""},
        {"folder", platform::WholeReadStatus::Failed, EISDIR, ""},
        {"file.bin/below", platform::WholeReadStatus::Failed, ENOTDIR, ""},
    };
    for (const Case& c : cases) {
        std::string bytes;
        const platform::WholeRead read = platform::readWholeFile(dir / c.name, bytes);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
        if (c.status == platform::WholeReadStatus::Read) {
            EXPECT_EQ(bytes, c.bytes) << c.name;
        }
        // Opening it alone finds the same.
        const platform::WholeRead open = platform::openableFile(dir / c.name);
        EXPECT_EQ(open.status, c.status) << c.name;
        EXPECT_EQ(open.error, c.error) << c.name;
    }
}

// A Unix socket bound at path, for as long as the test runs.
int boundSocket(const std::string& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    return socket;
}

std::string statusAndError(const platform::WholeRead& read) {
    return std::to_string(int(read.status)) + " " + platform::fileErrorText(read.error);
}

// A pipe opened for reading would wait for a writer, for good: every reader
// of the folder answers at once, with a reason that says what is wrong.
TEST(WholeFileTest, WhatIsNoRegularFileIsRefusedAtOnceWithItsReason) {
    TempDir dir;
    dir.write("file.bin", "abcdef");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    const int socket = boundSocket(dir / "socket");
    // Each reader's answer: the status and the reason, and the bytes read.
    const auto answers = [](const platform::WholeRead& read, const std::string& bytes) {
        const std::string said = statusAndError(read);
        return said + bytes + " | " + said + bytes + " | " + said;
    };
    const std::string refused = answers({platform::WholeReadStatus::Failed, platform::kNotRegularFile}, "");
    const std::pair<std::string, std::string> cases[] = {
        {dir / "pipe", refused},
        {dir / "socket", refused},
        {"/dev/null", refused},
        {dir / "file.bin", answers({platform::WholeReadStatus::Read, 0}, "abcdef")},
    };
    for (const auto& [path, want] : cases) {
        const std::string answer = answerWithin(kAtOnce, [&, path = path] {
            std::string whole, start;
            const std::string wholeRead = statusAndError(platform::readWholeFile(path, whole)) + whole;
            const std::string startRead = statusAndError(platform::readFileStart(path, 100, start)) + start;
            return wholeRead + " | " + startRead + " | " + statusAndError(platform::openableFile(path));
        });
        EXPECT_EQ(answer, want) << path;
    }
    ::close(socket);
    EXPECT_STREQ(platform::fileErrorText(platform::kNotRegularFile), "Not a regular file");
    EXPECT_STREQ(platform::fileErrorText(EACCES), "Permission denied");
}

TEST(WholeFileTest, AStartReadReadsNoFurtherThanAsked) {
    TempDir dir;
    dir.write("file.bin", "abcdef");
    const std::pair<size_t, const char*> cases[] = {{0, ""}, {4, "abcd"}, {9, "abcdef"}};
    for (const auto& [most, want] : cases) {
        std::string bytes = "old";
        EXPECT_EQ(platform::readFileStart(dir / "file.bin", most, bytes).status, platform::WholeReadStatus::Read);
        EXPECT_EQ(bytes, want) << most;
    }
}

// A pipe where the file beside the target goes would hold the write in its
// open, and a device there would take the target's name: both are refused,
// and left as they are.
TEST(WholeFileTest, AReplacementRefusesWhatIsNoRegularFileBesideTheTarget) {
    TempDir dir;
    dir.write("mine.txt", "old");
    ASSERT_EQ(::mkfifo((dir / "mine.txt.tmp").c_str(), 0644), 0);
    const std::string answer = answerWithin(kAtOnce, [&] {
        const platform::ReplaceResult result = platform::replaceFileWhole(dir / "mine.txt", "new", 3);
        return std::to_string(int(result.failedAt)) + " " + platform::fileErrorText(result.error);
    });
    EXPECT_EQ(answer, std::to_string(int(platform::ReplaceStep::Create)) + " Not a regular file");
    std::string bytes;
    platform::readWholeFile(dir / "mine.txt", bytes);
    EXPECT_EQ(bytes, "old");
    EXPECT_TRUE(fs::is_fifo(dir / "mine.txt.tmp"));
}

TEST(WholeFileTest, AReplacedFileKeepsItsPermissionsAndNothingIsLeftBeside) {
    TempDir dir;
    dir.write("mine.txt", "old");
    fs::permissions(dir / "mine.txt", fs::perms::owner_read | fs::perms::owner_write);
    const platform::ReplaceResult result = platform::replaceFileWhole(dir / "mine.txt", "new bytes", 9);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.folderSynced);
    std::string bytes;
    platform::readWholeFile(dir / "mine.txt", bytes);
    EXPECT_EQ(bytes, "new bytes");
    EXPECT_EQ(fs::status(dir / "mine.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(dir / "mine.txt.tmp"));
}

TEST(WholeFileTest, AFailedReplacementSaysWhereAndLeavesTheTarget) {
    TempDir dir;
    dir.write("target/inside.txt", "x");
    const platform::ReplaceResult missingFolder = platform::replaceFileWhole(dir / "none/file", "x", 1);
    EXPECT_EQ(missingFolder.failedAt, platform::ReplaceStep::Create);
    EXPECT_EQ(missingFolder.error, ENOENT);
    const platform::ReplaceResult overFolder = platform::replaceFileWhole(dir / "target", "x", 1);
    EXPECT_EQ(overFolder.failedAt, platform::ReplaceStep::Rename);
    EXPECT_TRUE(fs::is_directory(dir / "target"));
    EXPECT_FALSE(fs::exists(dir / "target.tmp"));
}

// The halves: the target keeps its old bytes until the file beside it takes
// its name; a dropped one leaves the target as it was.
TEST(WholeFileTest, AFileWrittenBesideChangesNothingUntilItTakesTheName) {
    TempDir dir;
    dir.write("kept.txt", "old");
    dir.write("taken.txt", "old");
    for (const char* name : {"kept.txt", "taken.txt"}) {
        ASSERT_TRUE(platform::writeBeside(dir / name, "new", 3).ok()) << name;
        std::string bytes;
        platform::readWholeFile(dir / name, bytes);
        EXPECT_EQ(bytes, "old") << name;
    }
    platform::dropBeside(dir / "kept.txt");
    EXPECT_TRUE(platform::takeNameFromBeside(dir / "taken.txt").ok());
    for (const auto& [name, want] : {std::pair{"kept.txt", "old"}, std::pair{"taken.txt", "new"}}) {
        std::string bytes;
        platform::readWholeFile(dir / name, bytes);
        EXPECT_EQ(bytes, want) << name;
        EXPECT_FALSE(fs::exists(dir / (std::string(name) + ".tmp"))) << name;
    }
    EXPECT_EQ(platform::takeNameFromBeside(dir / "kept.txt").failedAt, platform::ReplaceStep::Rename)
        << "nothing beside it to take the name";
}

}  // namespace
