// The reason a file can't be had, in words: a pipe or a device in a file's
// place has no errno of its own, so its code is said only by fileErrorText;
// a message that took its reason from strerror would say "Unknown error".
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/disk/regular_file.h"

namespace {

namespace fs = std::filesystem;

TEST(FileErrorTextTest, NamesAFileThatIsNoRegularFileAndEveryErrnoAsTheSystemDoes) {
    EXPECT_STREQ(platform::fileErrorText(platform::kNotRegularFile), "Not a regular file");
    for (const int error : {EACCES, EISDIR, ENOENT, EIO, ENOSPC}) {
        EXPECT_STREQ(platform::fileErrorText(error), std::strerror(error));
    }
}

// Every message about a file takes its reason from fileErrorText, so none
// can say "Unknown error" of a pipe left where a file belongs.
TEST(FileErrorTextTest, NoSourceTakesAReasonFromStrerror) {
    const fs::path root = HALVIR_SOURCE_DIR;
    std::vector<std::string> callers;
    for (const char* folder : {"engine", "game", "gsclient", "platform", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
            if (path.filename() == "regular_file.cpp") continue;
            std::ifstream file(path, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (text.find("strerror(") != std::string::npos) callers.push_back(fs::relative(path, root).string());
        }
    }
    EXPECT_EQ(callers, std::vector<std::string>{});
}

}  // namespace
