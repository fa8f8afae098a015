// AppMain in this process: a platform that does not start (a cabinet whose
// keychip id the game-server client refuses) leaves one line in the
// application root's "Log.txt" and returns 0 before anything of the game
// exists; what the cabinet found wrong with its files is said on the
// standard error and in the log, and its stop line refuses the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/app/app_main.h"
#include "game/system/apm_glue.h"
#include "platform/arcade/cabinet.h"
#include "tests/support/temp_dir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(AppMainTest, AFailedPlatformStartLogsOneLineAndReturnsZero) {
    TempDir dir;
    dir.write("root/Log.txt", "earlier line\n");
    arcade::CabinetSettings settings;
    settings.keychipId = "";
    settings.appRoot = dir.str() + "/root/";
    auto cabinet = std::make_unique<arcade::Cabinet>(settings);
    cabinet->liveControls = false;
    arcade::Cabinet* cab = cabinet.get();
    arcade::installCabinet(std::move(cabinet));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.str());
    char program[] = "halvir";
    char tool[] = "-t";
    char* argv[] = {program, tool, nullptr};
    const int result = AppMain(2, argv);
    std::filesystem::current_path(previous);

    EXPECT_EQ(result, 0);
    // The log is the application root's, and nothing is written where the
    // program was started.
    EXPECT_EQ(readFile(dir / "root/Log.txt"), "earlier line\nSDL2_wheel_APMInitAfterFramework() == false\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "Log.txt"));
    EXPECT_EQ(cab->stepCount(), 0);  // the one start-up step, no frame
    EXPECT_TRUE(cab->exitGameCalls.empty());
    SDL2_wheel_APMTerminate();  // what the process's end would leave
    arcade::installCabinet(nullptr);
}

// The cabinet is made before the log has a folder: its lines are said once
// that folder is known, each once on the standard error and once in the
// log, and a stop line ends the start with 1 before the platform starts.
TEST(AppMainTest, TheCabinetsStartLinesAreSaidAndItsStopLineRefusesTheStart) {
    struct Case {
        const char* what;
        std::string stop;
        int result;
        std::string logTail;
    };
    const std::string stop = "The cabinet settings file /x/cabinet.txt can't be read (Permission denied).";
    const Case cases[] = {
        {"a stop line", stop, 1, stop + "\n"},
        {"no stop line", "", 0, "SDL2_wheel_APMInitAfterFramework() == false\n"},
    };
    const std::vector<std::string> lines = {"cabinet: cab.txt:1: unknown key '\\x1b[2J'",
                                            "cabinet: ... and 3 more bad lines in cab.txt"};
    const std::string said = lines[0] + "\n" + lines[1] + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        arcade::CabinetSettings settings;
        settings.keychipId = "";  // the platform start fails, when it is reached
        settings.appRoot = dir.str() + "/root/";
        auto cabinet = std::make_unique<arcade::Cabinet>(settings);
        cabinet->liveControls = false;
        cabinet->linesToSay = lines;
        cabinet->stopLine = c.stop;
        arcade::Cabinet* cab = cabinet.get();
        arcade::installCabinet(std::move(cabinet));
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.str());
        char program[] = "halvir";
        char* argv[] = {program, nullptr};
        testing::internal::CaptureStderr();
        const int result = AppMain(1, argv);
        const std::string err = testing::internal::GetCapturedStderr();
        std::filesystem::current_path(previous);

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(err, said + (c.stop.empty() ? "" : c.stop + "\n"));
        EXPECT_EQ(readFile(dir / "root/Log.txt"), said + c.logTail);
        EXPECT_EQ(cab->stepCount(), 0);
        EXPECT_TRUE(cab->linesToSay.empty());
        SDL2_wheel_APMTerminate();
        arcade::installCabinet(nullptr);
    }
}

}  // namespace
