// The stand-in cabinet's settings file: defaults, good lines, bad lines
// reported by number and skipped (said in a few short, escaped lines), a
// file there but unreadable stopping the start, and the XDG places.
#include "platform/arcade/cabinet_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>

#include "platform/arcade/cabinet.h"
#include "tests/support/seeded_bytes.h"
#include "tests/support/as_nobody.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/time_limit.h"

namespace {

using arcade::CabinetSettings;
using arcade::loadCabinetSettings;
using arcade::parseCabinetSettings;

TEST(CabinetSettings, MissingFileGivesTheDefaults) {
    TempDir dir;
    ScopedEnv env;
    env.set("XDG_DATA_HOME", dir.str());
    arcade::SettingsLoad load = loadCabinetSettings(dir / "none.txt");
    EXPECT_FALSE(load.fileFound);
    EXPECT_TRUE(load.problems.empty());
    const CabinetSettings& s = load.settings;
    EXPECT_EQ(s.keychipId.size(), 11u);
    EXPECT_EQ(s.gameId.size(), 4u);
    EXPECT_TRUE(s.freePlay);
    EXPECT_FALSE(s.network);
    EXPECT_FALSE(s.cardReader);
    EXPECT_EQ(s.appRoot, dir.str() + "/halvir/");
}

TEST(CabinetSettings, GoodLinesSetEveryKey) {
    TempDir dir;
    dir.write("cabinet.txt",
              "# a cabinet at the arcade\n"
              "keychip_id = B12C-345678\n"
              "game_id=ABCD\n"
              "  game_version = 2.07  \n"
              "location_id = 513\n"
              "location_name = Arcade Street\n"
              "server_host = 127.0.0.9\n"
              "network = on\n"
              "card_reader = yes\n"
              "card_server = off\n"
              "free_play = off\n"
              "game_cost = 2\n"
              "card_id = 77\n"
              "card_access_code = 12345678901234567890\n"
              "\n"
              "app_root = " + dir.str() + "/root  # ends without a slash\n");
    arcade::SettingsLoad load = loadCabinetSettings(dir / "cabinet.txt");
    EXPECT_TRUE(load.fileFound);
    EXPECT_TRUE(load.problems.empty()) << load.problems.front();
    const CabinetSettings& s = load.settings;
    EXPECT_EQ(s.keychipId, "B12C-345678");
    EXPECT_EQ(s.gameId, "ABCD");
    EXPECT_EQ(s.versionMajor, 2u);
    EXPECT_EQ(s.versionMinor, 7u);
    EXPECT_EQ(s.locationId, 513);
    EXPECT_EQ(s.locationName, "Arcade Street");
    EXPECT_EQ(s.serverHost, "127.0.0.9");
    EXPECT_TRUE(s.network);
    EXPECT_TRUE(s.cardReader);
    EXPECT_FALSE(s.cardServer);
    EXPECT_FALSE(s.freePlay);
    EXPECT_EQ(s.gameCost, 2);
    EXPECT_EQ(s.cardId, 77);
    EXPECT_EQ(s.cardAccessCode, "12345678901234567890");
    EXPECT_EQ(s.appRoot, dir.str() + "/root/");
}

TEST(CabinetSettings, BadLinesAreReportedByNumberAndSkipped) {
    const std::string text =
        "keychip_id = SHORT\n"         // 1: wrong length
        "game_id = ABCD\n"             // 2: good
        "no equals sign here\n"        // 3
        "colour = blue\n"              // 4: unknown key
        "network = maybe\n"            // 5
        "game_version = 1.100\n"       // 6: minor above 99
        "location_id = 70000\n"        // 7
        "game_cost = 0\n"              // 8
        "location_id = 12\n";          // 9: good
    arcade::SettingsLoad load = parseCabinetSettings(text, "cab.txt");
    ASSERT_EQ(load.problems.size(), 7u);
    const int lines[] = {1, 3, 4, 5, 6, 7, 8};
    for (size_t i = 0; i < load.problems.size(); ++i) {
        EXPECT_EQ(load.problems[i].rfind("cab.txt:" + std::to_string(lines[i]) + ": ", 0), 0u) << load.problems[i];
    }
    EXPECT_NE(load.problems[2].find("'colour'"), std::string::npos);
    CabinetSettings defaults;
    EXPECT_EQ(load.settings.keychipId, defaults.keychipId);
    EXPECT_EQ(load.settings.gameId, "ABCD");
    EXPECT_EQ(load.settings.versionMinor, defaults.versionMinor);
    EXPECT_EQ(load.settings.locationId, 12);
    EXPECT_EQ(load.settings.gameCost, defaults.gameCost);
}

TEST(CabinetSettings, SettingsPathFromTheEnvironmentOrXdgConfig) {
    ScopedEnv env;
    env.set("HALVIR_CABINET_SETTINGS", "/tmp/elsewhere.txt");
    EXPECT_EQ(arcade::defaultSettingsPath(), "/tmp/elsewhere.txt");
    env.set("HALVIR_CABINET_SETTINGS", std::nullopt);
    env.set("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(arcade::defaultSettingsPath(), "/cfg/halvir/cabinet.txt");
    env.set("XDG_CONFIG_HOME", std::nullopt);
    env.set("HOME", "/home/player");
    EXPECT_EQ(arcade::defaultSettingsPath(), "/home/player/.config/halvir/cabinet.txt");
    env.set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(arcade::defaultAppRoot(), "/home/player/.local/share/halvir/");
}

class CabinetFromFileTest : public testing::Test {
protected:
    void SetUp() override {
        env.set("HALVIR_CABINET_SETTINGS", path);
        env.set("HALVIR_CABINET_SCRIPT", std::nullopt);
        env.set("HALVIR_CABINET_LOG", std::nullopt);
        env.set("XDG_DATA_HOME", dir / "data");
    }
    void TearDown() override { arcade::installCabinet(nullptr); }

    TempDir dir;
    ScopedEnv env;
    const std::string path = dir / "cabinet.txt";
};

// A settings file there but unreadable must not change what the cabinet
// charges behind the operator's back (the defaults play free): the cabinet
// keeps one line to stop the start on, and reads nothing more. The tests
// run as root, whom permission bits don't stop, so the file of root's with
// mode 0600 is read as nobody.
TEST_F(CabinetFromFileTest, AFileThereButUnreadableGivesTheStopLine) {
    dir.write("cabinet.txt", "free_play = off\n");
    dir.write("bookkeeping.txt", "bad\n");
    ::chmod(path.c_str(), 0600);
    const auto stopOf = [] {
        arcade::installCabinet(arcade::cabinetFromEnvironment());
        const arcade::Cabinet& cabinet = arcade::cabinet();
        return cabinet.stopLine + (cabinet.linesToSay.empty() ? "" : " and lines to say");
    };
    if (geteuid() == 0) {
        EXPECT_EQ(answerAsNobody(stopOf),
                  "The cabinet settings file " + path + " can't be read (Permission denied).");
    }
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    EXPECT_EQ(stopOf(), "The cabinet settings file " + path + " can't be read (Is a directory).");
    EXPECT_FALSE(std::filesystem::exists(dir / "bookkeeping.txt.damaged"));
}

// A pipe in place of any of the cabinet's files would hold the start in its
// open for good: each is answered at once as a file there but unreadable,
// the pipe left as it was and nothing written to it.
TEST_F(CabinetFromFileTest, APipeInPlaceOfAnyOfItsFilesIsAnsweredAtOnce) {
    const std::string script = dir / "script.txt";
    struct Case {
        const char* pipe;
        std::string said;  // the stop line, then the start lines
    };
    const Case cases[] = {
        {"cabinet.txt", "The cabinet settings file " + path + " can't be read (Not a regular file)."},
        {"bookkeeping.txt", "|cabinet: " + (dir / "bookkeeping.txt") +
                                " can't be read (Not a regular file); the counts run from zero for this run only "
                                "and the file is left alone"},
        {"script.txt", "The cabinet script " + script + " can't be read (Not a regular file)."},
    };
    env.set("HALVIR_CABINET_SCRIPT", script);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipe);
        dir.write("cabinet.txt", "free_play = off\n");
        dir.write("script.txt", "1 coin\n");
        const std::string pipe = dir / c.pipe;
        std::filesystem::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        const std::string said = answerWithin(kAtOnce, [] {
            arcade::installCabinet(arcade::cabinetFromEnvironment());
            arcade::Cabinet& cabinet = arcade::cabinet();
            cabinet.liveControls = false;
            cabinet.insertCoins(1);
            _Core_execute();
            std::string lines = cabinet.stopLine;
            for (const std::string& line : cabinet.linesToSay) lines += "|" + line;
            return lines;
        });
        EXPECT_EQ(said, c.said);
        EXPECT_TRUE(std::filesystem::is_fifo(pipe));
        std::filesystem::remove(pipe);
    }
}

// Whether a line is safe and short to say: no control byte, no C1 control,
// nothing much longer than its file's name.
::testing::AssertionResult sayable(const std::string& line, size_t most) {
    if (line.size() > most) return ::testing::AssertionFailure() << line.size() << " bytes: " << line;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(line[i]);
        const bool c1 = byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0 &&
                        static_cast<unsigned char>(line[i + 1]) >= 0x80;
        if (byte < 0x20 || byte == 0x7F || c1) return ::testing::AssertionFailure() << "byte " << i << ": " << line;
    }
    return ::testing::AssertionSuccess();
}

// A file of any bytes gives at most a few lines, none of which can drive the
// terminal: the rest are counted in one line.
TEST_F(CabinetFromFileTest, GarbageIsSaidInAFewShortEscapedLines) {
    const std::string garbage = seededBytes(1 << 20);
    dir.write("cabinet.txt", garbage);
    const size_t bad = parseCabinetSettings(garbage, path).problems.size();
    ASSERT_GT(bad, 1000u);
    arcade::installCabinet(arcade::cabinetFromEnvironment());
    const arcade::Cabinet& cabinet = arcade::cabinet();
    EXPECT_EQ(cabinet.stopLine, "");
    ASSERT_EQ(cabinet.linesToSay.size(), 6u);
    for (const std::string& line : cabinet.linesToSay) EXPECT_TRUE(sayable(line, path.size() + 160));
    EXPECT_EQ(cabinet.linesToSay.back(),
              "cabinet: ... and " + std::to_string(bad - 5) + " more bad lines in " + path);
}

// An escape sequence in a key is shown, not obeyed; a long key is cut to a
// readable length.
TEST_F(CabinetFromFileTest, EscapesAreShownAndALongKeyCut) {
    dir.write("cabinet.txt", "\x1b]0;x\x07\x1b[2J\x1b[31mred\xc2\x9b = 1\n" + std::string(100000, 'k') +
                                 " = 1\nfree_play = off\n");
    arcade::installCabinet(arcade::cabinetFromEnvironment());
    const arcade::Cabinet& cabinet = arcade::cabinet();
    EXPECT_EQ(cabinet.linesToSay,
              (std::vector<std::string>{
                  "cabinet: " + path + ":1: unknown key '\\x1b]0;x\\x07\\x1b[2J\\x1b[31mred\\xc2\\x9b'",
                  "cabinet: " + path + ":2: unknown key '" + std::string(40, 'k') + "...'"}));
    EXPECT_FALSE(cabinet.freePlay);
}

}  // namespace
