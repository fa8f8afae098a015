// Whole-file reads, and opening alone, tell a missing file from one that
// can't be read; whole-file replacement keeps the old file's permissions
// and leaves nothing beside it when it fails, and its halves change the
// target only at the second.
#include "platform/disk/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/temp_dir.h"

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
