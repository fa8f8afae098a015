// The tests' forked children: a piece that throws or hangs ends its child,
// fails its own test with what happened, and never runs the rest of the
// binary in the child.
#include "tests/support/child.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/as_nobody.h"
#include "tests/support/time_limit.h"

namespace {

namespace fs = std::filesystem;

std::string throwing() { throw std::runtime_error("the disk said no"); }

// A child that ran on into the binary would print its tests on the standard
// output it shares with the parent.
TEST(ChildTest, APieceThatThrowsFailsWithWhatItThrewAndRunsNoOtherTest) {
    testing::internal::CaptureStdout();
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(answerWithin(kAtOnce, throwing), ""),
                            "the child's piece threw: the disk said no");
    if (geteuid() == 0) {
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(answerAsNobody(throwing), ""), "the child's piece threw: the disk said no");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ChildTest, AStartedChildThatThrowsEndsWithItsOwnCodeAndSaysWhat) {
    testing::internal::CaptureStderr();
    const pid_t child = startChild([]() -> int { throw 7; });
    ASSERT_GT(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kChildThrew) << status;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "the child's piece threw: something that is no std::exception");
}

TEST(ChildTest, APieceAsNobodyRunsAsNobodyAndAHangThereFailsWithinItsLimit) {
    if (geteuid() != 0) GTEST_SKIP() << "runs as another user, which only root can become";
    EXPECT_EQ(answerAsNobody([] { return std::to_string(getuid()) + " " + std::to_string(getgid()); }),
              "65534 65534");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(answerAsNobody(
                                          [] {
                                              pause();
                                              return std::string("woke");
                                          },
                                          std::chrono::milliseconds(200)),
                                      ""),
                            "still running after 200 ms: killed");
}

// A fork anywhere else could leave its child running the rest of the binary.
TEST(ChildTest, NoTestForksButThroughItsSupport) {
    const fs::path root = fs::path(HALVIR_SOURCE_DIR) / "tests";
    std::vector<std::string> forks;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        if (path == root / "support/child.h" || path == root / "support/child_test.cpp") continue;
        std::ifstream file(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (text.find("fork(") != std::string::npos) forks.push_back(fs::relative(path, root).string());
    }
    EXPECT_EQ(forks, std::vector<std::string>{});
}

}  // namespace
