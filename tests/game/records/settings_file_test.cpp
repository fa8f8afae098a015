// "config.txt": the line rules through load and save, the clamps, the words
// each load sets, and the default copy.
#include "game/records/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <random>

#include "game/base/file_guard.h"
#include "game/base/wheel_config.h"
#include "tests/game/records/records_fixture.h"

namespace {

class SettingsFileTest : public RecordsTest {
protected:
    void writeConfig(const std::string& text) { folder.dir().write("root/config.txt", text); }
    std::string savedConfig() const { return WorkingFolder::read(root("config.txt")); }

    // Every key in table order with its default, or the value given.
    static std::string keyLines(const std::map<std::string, int>& values, const std::string& skip = "") {
        return keyLinesSkipping(values, {skip});
    }
    static std::string keyLinesSkipping(const std::map<std::string, int>& values,
                                        const std::vector<std::string>& skipped) {
        std::string text;
        for (const SettingKey& key : kSettingKeyTable) {
            if (std::find(skipped.begin(), skipped.end(), key.key) != skipped.end()) continue;
            const auto found = values.find(key.key);
            text += std::string(key.key) + "=" +
                    std::to_string(found == values.end() ? key.defaultValue : found->second) + "\n";
        }
        return text;
    }
    // The log lines of a load that finds only the keys given.
    static std::vector<std::string> missingKeyLines(const std::vector<std::string>& found) {
        std::vector<std::string> lines;
        for (const SettingKey& key : kSettingKeyTable) {
            if (std::find(found.begin(), found.end(), key.key) == found.end()) {
                lines.push_back(std::string(key.key) + " config read error");
            }
        }
        return lines;
    }
    // The start's settings steps, after a restart: the line table empty, the
    // settings as a new process has them.
    static void restart() {
        SDL2_wheel_ConfigClear();
        gameSettings = GameSettings{};
        configEnsureFile();
        configLoad();
        configSave();
    }
    static int32_t valueOf(const char* name) {
        for (const SettingKey& key : kSettingKeyTable) {
            if (std::string(key.key) == name) return gameSettings.*key.setting;
        }
        ADD_FAILURE() << name;
        return 0;
    }
};

TEST_F(SettingsFileTest, LineRuleCasesGiveTheirValuesTheSavedTextAndTheLogLines) {
    struct Case {
        const char* name;
        std::string file;
        std::map<std::string, int> values;   // settings that differ from the defaults after load
        std::vector<std::string> found;      // keys whose lookup logs nothing
        std::vector<std::string> extraLog;   // lines besides the missing keys'
        std::string saved;
    };
    const Case cases[] = {
        {"SOUND_OUT only", "SOUND_OUT=0\n", {{"SOUND_OUT", 0}}, {"SOUND_OUT"}, {},
         "SOUND_OUT=0\n" + keyLines({}, "SOUND_OUT")},
        {"BG_BRIGHTNESS=25", "BG_BRIGHTNESS=25\n", {}, {"BG_BRIGHTNESS"},
         {"BG_BRIGHTNESS=25 is outside 0..10; 10 is used"}, "BG_BRIGHTNESS=10\n" + keyLines({}, "BG_BRIGHTNESS")},
        {"no final line break", "SOUND_OUT=0", {}, {}, {}, keyLines({})},
        {"SOUNDTYPE=3", "SOUNDTYPE=3\n", {}, {"SOUNDTYPE"}, {"SOUNDTYPE=3 is outside 0..2; 0 is used"},
         "SOUNDTYPE=0\n" + keyLines({}, "SOUNDTYPE")},
        {"SOUNDTYPE=2", "SOUNDTYPE=2\n", {{"SOUNDTYPE", 2}}, {"SOUNDTYPE"}, {},
         "SOUNDTYPE=2\n" + keyLines({{"SOUNDTYPE", 2}}, "SOUNDTYPE")},
        {"FPS_DISP=-1", "FPS_DISP=-1\n", {}, {"FPS_DISP"}, {"FPS_DISP=-1 is outside 0..1; 0 is used"},
         "FPS_DISP=0\n" + keyLines({}, "FPS_DISP")},
        {"FPS_DISP=2147483647", "FPS_DISP=2147483647\n", {{"FPS_DISP", 1}}, {"FPS_DISP"},
         {"FPS_DISP=2147483647 is outside 0..1; 1 is used"}, "FPS_DISP=1\n" + keyLines({{"FPS_DISP", 1}}, "FPS_DISP")},
        {"DISP_SCALE_X=-500", "DISP_SCALE_X=-500\n", {{"DISP_SCALE_X", 100}}, {"DISP_SCALE_X"},
         {"DISP_SCALE_X=-500 is outside 100..350; 100 is used"},
         "DISP_SCALE_X=100\n" + keyLines({{"DISP_SCALE_X", 100}}, "DISP_SCALE_X")},
        {"DISP_SCALE_Y=350", "DISP_SCALE_Y=350\n", {{"DISP_SCALE_Y", 350}}, {"DISP_SCALE_Y"}, {},
         "DISP_SCALE_Y=350\n" + keyLines({{"DISP_SCALE_Y", 350}}, "DISP_SCALE_Y")},
        // A binding to a button the cabinet lacks falls back to its default.
        {"bindings", "BUTTON_01=77\nBUTTON_RESET=0\nBUTTON_04=16\n", {{"BUTTON_04", 16}},
         {"BUTTON_01", "BUTTON_RESET", "BUTTON_04"},
         {"BUTTON_01=77 is outside 1..16; 1 is used", "BUTTON_RESET=0 is outside 1..16; 6 is used"},
         "BUTTON_01=1\nBUTTON_RESET=6\nBUTTON_04=16\n" +
             keyLinesSkipping({{"BUTTON_04", 16}}, {"BUTTON_01", "BUTTON_RESET", "BUTTON_04"})},
        {"FPS_DISP=-", "FPS_DISP=-\n", {}, {}, {}, "FPS_DISP=0\n" + keyLines({}, "FPS_DISP")},
        {"= 1", "FPS_DISP= 1\n", {}, {"FPS_DISP"}, {}, "FPS_DISP=0\n" + keyLines({}, "FPS_DISP")},
        {"comment", "; BGM_VOLUME=50\n", {}, {}, {}, "; BGM_VOLUME=50\n" + keyLines({})},
        {"80abc", "DISP_SCALE_X=180abc\n", {{"DISP_SCALE_X", 180}}, {"DISP_SCALE_X"}, {},
         "DISP_SCALE_X=180\n" + keyLines({{"DISP_SCALE_X", 180}}, "DISP_SCALE_X")},
        {"saturated", "GAME_RANK=99999999999\n", {{"GAME_RANK", 2147483647}}, {"GAME_RANK"}, {},
         "GAME_RANK=2147483647\n" + keyLines({{"GAME_RANK", 2147483647}}, "GAME_RANK")},
        {"volumes out of their percent range", "SE_VOLUME=99999999999\nBGM_VOLUME=-40\nVOICE_VOLUME=250\n",
         {{"BGM_VOLUME", 0}}, {"SE_VOLUME", "BGM_VOLUME", "VOICE_VOLUME"},
         {"VOICE_VOLUME=250 is outside 0..100; 100 is used", "SE_VOLUME=2147483647 is outside 0..100; 100 is used",
          "BGM_VOLUME=-40 is outside 0..100; 0 is used"},
         "SE_VOLUME=100\nBGM_VOLUME=0\nVOICE_VOLUME=100\n" +
             keyLinesSkipping({}, {"SE_VOLUME", "BGM_VOLUME", "VOICE_VOLUME"})},
    };
    for (const Case& c : cases) {
        writeConfig(c.file);
        folder.clearLog();
        configLoad();
        for (const SettingKey& key : kSettingKeyTable) {
            const auto found = c.values.find(key.key);
            EXPECT_EQ(gameSettings.*key.setting, found == c.values.end() ? key.defaultValue : found->second)
                << c.name << ": " << key.key;
        }
        std::vector<std::string> log = missingKeyLines(c.found);
        log.insert(log.end(), c.extraLog.begin(), c.extraLog.end());
        EXPECT_EQ(folder.logLines(), log) << c.name;
        folder.clearLog();
        configSave();
        EXPECT_EQ(savedConfig(), c.saved) << c.name;
        // The mended file loads again as it was saved, saying nothing more.
        folder.clearLog();
        configLoad();
        EXPECT_TRUE(folder.logLines().empty()) << c.name;
    }
}

TEST_F(SettingsFileTest, EveryLoadSetsTheWordsTheFileDoesNotKeep) {
    writeConfig(keyLines({}));
    for (int32_t& word : reinterpret_cast<int32_t(&)[101]>(gameSettings)) word = 77;
    configLoad();
    EXPECT_EQ(gameSettings.enemyShotDraw, 1);
    EXPECT_EQ(gameSettings.unusedAfterVolumes, 0);
    EXPECT_EQ(gameSettings.unusedBeforeFrameSkip, 0);
    EXPECT_EQ(gameSettings.unusedAfterTrainingRank, 0);
    EXPECT_EQ(gameSettings.systemWord, 3);
    EXPECT_EQ(gameSettings.trainingWordA, 3);
    EXPECT_EQ(gameSettings.trainingWordB, 3);
    EXPECT_EQ(gameSettings.reserved[0], 77);
    EXPECT_TRUE(folder.logLines().empty());
}

TEST_F(SettingsFileTest, SaveKeepsLinesOfOtherKeysAndMissingFileGivesDefaults) {
    writeConfig("# written by hand ; keep\nOTHER=5\nSE_VOLUME=40\n");
    configLoad();
    EXPECT_EQ(gameSettings.SE_VOLUME, 40);
    gameSettings.SE_VOLUME = 70;
    configSave();
    EXPECT_EQ(savedConfig(), "# written by hand ; keep\nOTHER=5\nSE_VOLUME=70\n" + keyLines({}, "SE_VOLUME"));

    std::filesystem::remove(root("config.txt"));
    gameSettings = GameSettings{};
    folder.clearLog();
    configLoad();  // the table keeps what the save above loaded
    EXPECT_EQ(gameSettings.SE_VOLUME, 70);
    EXPECT_EQ(folder.logLines(), (std::vector<std::string>{
                                     "SDL2_wheel_FileGetSize Not Find File = " + root("config.txt"),
                                     root("config.txt") + " config file read error"}));
}

TEST_F(SettingsFileTest, TheDefaultFileIsCopiedOnlyWhenThereIsNone) {
    configEnsureFile();
    EXPECT_FALSE(std::filesystem::exists(root("config.txt")));
    EXPECT_EQ(folder.logLines(), std::vector<std::string>{"SDL2_wheel_FileGetSize Not Find File = " +
                                                          folder.path("resource/data/config.txt")});
    const std::string defaults = "; defaults\r\nSOUND_OUT=1\n" + std::string("\0\x01\xff", 3);
    folder.dir().write("resource/data/config.txt", defaults);
    configEnsureFile();
    EXPECT_EQ(savedConfig(), defaults);
    writeConfig("SOUND_OUT=0\n");
    configEnsureFile();
    EXPECT_EQ(savedConfig(), "SOUND_OUT=0\n");
}

// Lines of printable garbage (";" among them), each ended by a line feed.
std::string garbageLines(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    for (int line = 0; line < count; ++line) {
        const int length = int(random() % 60);
        for (int i = 0; i < length; ++i) text += char(' ' + random() % 95);
        text += '\n';
    }
    return text;
}

// A file whose lines leave the table no room for the game's keys is kept
// aside whole as "config.txt.damaged"; the keys it held, wherever they stand
// in it, keep their values in a new "config.txt" (the first line of a key, as
// a lookup takes it), and from then on a setting changed is kept across a
// restart. A file of as many lines that has room stays as it is.
TEST_F(SettingsFileTest, AFileWithNoRoomForTheKeysIsKeptAsideAndTheSettingsAreKeptFromThen) {
    struct Case {
        const char* what;
        std::string file;
        bool keptAside;
        std::map<std::string, int> values;  // the settings that differ from the defaults
        std::string saved;                  // the file after the restart's save
        std::string kept;                   // what the log line says was kept
    };
    std::mt19937 random(140);
    auto randomBytes = [&random](size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) byte = char(random());
        return bytes;
    };
    const std::string known = "SE_VOLUME=40\n";
    const std::map<std::string, int> player = {{"SE_VOLUME", 40}, {"FPS_DISP", 1}, {"DISP_SCALE_X", 300}};
    const std::string one = "1 of the game's 56 settings is read from it, the others start at their defaults";
    const std::string all = "the game's 56 settings are read from it";
    const std::vector<Case> cases = {
        {"5,000 garbage lines", known + garbageLines(4999, 1), true, {{"SE_VOLUME", 40}},
         known + keyLines({}, "SE_VOLUME"), one},
        {"random bytes", known + randomBytes(2 << 20), true, {{"SE_VOLUME", 40}}, known + keyLines({}, "SE_VOLUME"),
         one},
        {"4,096 lines: whole, but full", known + garbageLines(4095, 2), true, {{"SE_VOLUME", 40}},
         known + keyLines({}, "SE_VOLUME"), one},
        {"4,050 lines: room for 46 keys", known + garbageLines(4049, 3), true, {{"SE_VOLUME", 40}},
         known + keyLines({}, "SE_VOLUME"), one},
        {"the keys after 5,000 garbage lines", garbageLines(5000, 7) + keyLines(player), true, player,
         keyLines(player), all},
        {"the keys after 10 MB of random bytes", randomBytes(10 << 20) + "\n" + keyLines(player), true, player,
         keyLines(player), all},
        {"after the garbage a comment, a key, more garbage and the key again",
         garbageLines(5000, 8) + "; SE_VOLUME=10\n" + known + garbageLines(100, 9) + "SE_VOLUME=70\n", true,
         {{"SE_VOLUME", 40}}, known + keyLines({}, "SE_VOLUME"), one},
        {"no key anywhere", garbageLines(5000, 10), true, {}, keyLines({}),
         "none of the game's settings is in it, they start at their defaults"},
        {"every key and 4,040 lines: full", keyLines({{"SE_VOLUME", 40}}) + garbageLines(4040, 4), false,
         {{"SE_VOLUME", 40}}, "", ""},
        {"4,000 lines and room for every key", known + garbageLines(3999, 5), false, {{"SE_VOLUME", 40}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(root("config.txt.damaged"));
        writeConfig(c.file);
        folder.clearLog();
        restart();
        for (const SettingKey& key : kSettingKeyTable) {
            const auto found = c.values.find(key.key);
            EXPECT_EQ(gameSettings.*key.setting, found == c.values.end() ? key.defaultValue : found->second)
                << key.key;
        }
        EXPECT_EQ(std::filesystem::exists(root("config.txt.damaged")), c.keptAside);
        const std::vector<std::string> log = folder.logLines();
        const std::string keptLine = root("config.txt") +
                                     " : its lines leave no room for the game's 56 settings in the 4096 lines of "
                                     "the table; kept as " +
                                     root("config.txt.damaged") + ", " + c.kept;
        const auto keptLines = std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("leave no room") != std::string::npos;
        });
        EXPECT_EQ(keptLines, c.keptAside ? 1 : 0);
        if (!c.keptAside) continue;
        EXPECT_EQ(std::count(log.begin(), log.end(), keptLine), 1);
        EXPECT_EQ(WorkingFolder::read(root("config.txt.damaged")), c.file);
        EXPECT_EQ(savedConfig(), c.saved);

        gameSettings.FPS_DISP = 1;  // CONFIG's FPS DISP set to ON
        configSave();
        restart();
        EXPECT_EQ(gameSettings.FPS_DISP, 1);
        EXPECT_EQ(gameSettings.SE_VOLUME, c.values.count("SE_VOLUME") ? 40 : 100);
        EXPECT_FALSE(std::filesystem::exists(root("config.txt.damaged.2")));
    }
}

// When the damaged file can't be moved aside it is left alone, and the
// settings changed still hold for the run.
TEST_F(SettingsFileTest, ADamagedFileThatCannotBeMovedIsLeftAloneAndTheRunKeepsItsSettings) {
    const std::string file = garbageLines(5000, 6) + keyLines({{"SE_VOLUME", 40}});
    writeConfig(file);
    fileStepFault = [](const char* step, const std::string&) { return std::string(step) == "rename" ? EACCES : 0; };
    restart();
    gameSettings.FPS_DISP = 1;
    configSave();
    gameSettings = GameSettings{};
    configLoad();
    fileStepFault = nullptr;
    EXPECT_EQ(gameSettings.FPS_DISP, 1);
    EXPECT_EQ(gameSettings.SE_VOLUME, 40);
    EXPECT_EQ(WorkingFolder::read(root("config.txt")), file);
    EXPECT_FALSE(std::filesystem::exists(root("config.txt.damaged")));
    const std::vector<std::string> log = folder.logLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        root("config.txt") +
                            " : its lines leave no room for the game's 56 settings in the 4096 lines of the table, "
                            "and it can't be kept aside as " +
                            root("config.txt.damaged") +
                            " (Permission denied); the game's 56 settings are read from it, the file is left alone"),
              log.end());
}

}  // namespace
