// One running copy per folder: a lock another process holds refuses with
// its process id; the lock of a process that ended never stands in the way.
#include "platform/disk/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

TEST(FolderLockTest, AnotherProcessesLockRefusesUntilItEnds) {
    TempDir dir;
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    if (child == 0) {
        const bool held = platform::lockFolder(dir.str(), "x.lock").held;
        char byte = held ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = write(ready[1], &byte, 1);
        n = read(done[0], &byte, 1);  // until the parent has tried
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    const platform::FolderLock refused = platform::lockFolder(dir.str(), "x.lock");
    EXPECT_FALSE(refused.held);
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
    EXPECT_EQ(lock.holder, 0);
    EXPECT_EQ(lock.error, ENOENT);
}

}  // namespace
