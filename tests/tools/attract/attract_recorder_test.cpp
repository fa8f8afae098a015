// The recorder run again, in a working folder where the build's recording
// left its root (the rankings and replay folders its plays wrote) and with
// the settings an older build or a person left there, records the same five
// replays and hashes, byte for byte, as the build's own run: generated
// content is the same from any starting state.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string recorderReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string recorderFileName(const std::string& folder, int index, const char* suffix) {
    char name[32];
    std::snprintf(name, sizeof name, "attract_%02d.%s", index, suffix);
    return folder + name;
}

TEST(AttractRecorderTest, ASecondRecordingAfterTheBuildsGivesTheSameBytes) {
    TempDir dir;
    const fs::path builtRoot = fs::path(HALVIR_ATTRACT_HASHES) / "root";
    ASSERT_TRUE(fs::is_directory(builtRoot));
    fs::create_directories(dir / "hashes/root");
    fs::copy(builtRoot, dir / "hashes/root", fs::copy_options::recursive);
    // Another difficulty than the defaults' (which changes every replay) and
    // a damaged daily ranking, as an earlier run could leave them.
    std::string settings = recorderReadFile(dir / "hashes/root/config.txt");
    const size_t rank = settings.find("GAME_RANK=1\n");
    ASSERT_NE(rank, std::string::npos) << settings;
    dir.write("hashes/root/config.txt", settings.replace(rank, 12, "GAME_RANK=3\n"));
    dir.write("hashes/root/ranking_today_100.dat", "stale");
    const std::string command = std::string("'") + HALVIR_ATTRACT_PROGRAM + "' --game '" + HALVIR_GAME_FOLDER +
                                "' --out '" + (dir / "out") + "' --hashes '" + (dir / "hashes") + "' > '" +
                                (dir / "log.txt") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << recorderReadFile(dir / "log.txt");
    for (int index = 0; index < 5; ++index) {
        const std::string replay = recorderReadFile(recorderFileName(dir / "out/", index, "dat"));
        const std::string built = recorderReadFile(recorderFileName(HALVIR_GAME_FOLDER "resource/data/", index, "dat"));
        ASSERT_FALSE(replay.empty()) << index;
        EXPECT_TRUE(replay == built) << index;
        EXPECT_EQ(recorderReadFile(recorderFileName(dir / "hashes/", index, "hashes")),
                  recorderReadFile(recorderFileName(HALVIR_ATTRACT_HASHES, index, "hashes")))
            << index;
    }
}

}  // namespace
