// One running copy per folder: a lock another process holds refuses with
// its process id; the lock of a process that ended never stands in the way.
#include "platform/disk/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/as_nobody.h"
#include "tests/support/child.h"
#include "tests/support/temp_dir.h"

namespace {

// "x.lock" of the folder as nobody takes it, in words.
std::string lockAsNobody(const TempDir& dir) {
    return answerAsNobody([&dir] {
        const platform::FolderLock lock = platform::lockFolder(dir.str(), "x.lock");
        return "held " + std::to_string(lock.held) + " busy " + std::to_string(lock.busy) + " opened " +
               std::to_string(lock.opened) + " writable " + std::to_string(lock.writable) + " error " +
               std::to_string(lock.error);
    });
}

TEST(FolderLockTest, AnotherProcessesLockRefusesUntilItEnds) {
    TempDir dir;
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = startChild([&] {
        const bool held = platform::lockFolder(dir.str(), "x.lock").held;
        char byte = held ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = write(ready[1], &byte, 1);
        n = read(done[0], &byte, 1);  // until the parent has tried
        return 0;
    });
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const platform::FolderLock refused = platform::lockFolder(dir.str(), "x.lock");
    EXPECT_FALSE(refused.held);
    EXPECT_TRUE(refused.busy);
    EXPECT_TRUE(refused.opened);
    EXPECT_EQ(refused.holder, long(child));
    EXPECT_TRUE(refused.error == EAGAIN || refused.error == EACCES) << refused.error;
    ASSERT_EQ(write(done[1], "x", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    // The file still names the ended process: no matter.
    std::ifstream note(dir / "x.lock");
    long noted = 0;
    note >> noted;
    EXPECT_EQ(noted, long(child));
    EXPECT_TRUE(platform::lockFolder(dir.str(), "x.lock").held);
    EXPECT_TRUE(platform::lockFolder(dir.str() + "/", "x.lock").held);
}

TEST(FolderLockTest, AFolderThatIsNotThereSaysWhy) {
    TempDir dir;
    const platform::FolderLock lock = platform::lockFolder(dir / "none", "x.lock");
    EXPECT_FALSE(lock.held);
    EXPECT_FALSE(lock.busy);
    EXPECT_EQ(lock.holder, 0);
    EXPECT_EQ(lock.error, ENOENT);
}

// A lock file another user left (mode 0600) or a folder the process can't
// write is no running copy: the open's reason, not busy. The tests run as
// root, whom permission bits don't stop, so the try runs as nobody.
TEST(FolderLockTest, ALockFileThatCantBeOpenedIsNotAnotherCopy) {
    if (geteuid() != 0) GTEST_SKIP() << "tries as another user, which only root can become";
    struct Case {
        const char* name;
        bool lockFileThere;
    };
    for (const Case& c : {Case{"lock file 0600 of root", true}, Case{"read-only folder", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::permissions(dir.str(), std::filesystem::perms::all);
        if (c.lockFileThere) {
            dir.write("x.lock", "1\n");
            std::filesystem::permissions(dir / "x.lock", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
        } else {
            std::filesystem::permissions(dir.str(), std::filesystem::perms::owner_all |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::group_exec |
                                                        std::filesystem::perms::others_read |
                                                        std::filesystem::perms::others_exec);
        }
        EXPECT_EQ(lockAsNobody(dir), "held 0 busy 0 opened 0 writable 0 error " + std::to_string(EACCES));
    }
}

// A lock file the process can write in a folder it can't (another user's
// folder, mode 0755, its lock file 0666): the lock is held, the folder is
// said unwritable, and the note is not written: the copy that is to write
// nothing there writes nothing, the lock file included.
TEST(FolderLockTest, AHeldLockInAFolderThatCantBeWrittenWritesNoNote) {
    if (geteuid() != 0) GTEST_SKIP() << "tries as another user, which only root can become";
    TempDir dir;
    dir.write("x.lock", "1\n");
    std::filesystem::permissions(dir.str(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
    std::filesystem::permissions(dir / "x.lock", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::group_write |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_write);
    EXPECT_EQ(lockAsNobody(dir), "held 1 busy 0 opened 1 writable 0 error " + std::to_string(EACCES));
    std::ifstream note(dir / "x.lock");
    const std::string bytes{std::istreambuf_iterator<char>(note), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, "1\n");
}

// A folder the process can write gets the note and is said writable.
TEST(FolderLockTest, AHeldLockInAWritableFolderNotesItsHolder) {
    TempDir dir;
    const platform::FolderLock lock = platform::lockFolder(dir.str(), "x.lock");
    EXPECT_TRUE(lock.held);
    EXPECT_TRUE(lock.writable);
    EXPECT_EQ(lock.error, 0);
    std::ifstream note(dir / "x.lock");
    long noted = 0;
    note >> noted;
    EXPECT_EQ(noted, long(getpid()));
}

}  // namespace
