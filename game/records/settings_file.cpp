// "config.txt": the default copy, load and save.
#include "game/records/settings_file.h"

#include <cstdio>
#include <string>

#include "game/base/wheel_config.h"
#include "game/base/wheel_log.h"
#include "game/records/paths.h"
#include "game/records/player_files.h"
#include "platform/disk/whole_file.h"

GameSettings gameSettings{};
GameSettings settingsSnapshot{};

namespace {

// The words the file doesn't keep, as every load sets them.
void setUnstoredWords(GameSettings& s) {
    s.enemyShotDraw = 1;
    s.unusedAfterVolumes = 0;
    s.unusedBeforeFrameSkip = 0;
    s.systemWord = 3;
    s.trainingWordA = 3;
    s.trainingWordB = 3;
    s.unusedAfterTrainingRank = 0;
}

// A value no menu can set (a volume the sound mix would multiply by, a
// scale shown as "-500%", a binding to a button the cabinet lacks) is
// mended where the file is read, and said once: the save that follows a
// load writes the mended value.
void holdToRanges(GameSettings& s) {
    for (const SettingRange& range : kSettingRangeTable) {
        int32_t& value = s.*range.setting;
        if (value >= range.min && value <= range.max) continue;
        const int32_t mended = value < range.min ? range.under : range.over;
        SDL2_wheel_Log("%s=%d is outside %d..%d; %d is used", range.key, value, range.min, range.max, mended);
        value = mended;
    }
}

}  // namespace

void configEnsureFile() {
    const std::string target = makeAppRootPath(kConfigFile);
    std::string existing;
    if (readPlayerFile(target, existing) != PlayerFileRead::Missing) return;
    char name[64];
    std::snprintf(name, sizeof name, "resource/data/%s", kConfigFile);
    const std::string source = makeResourcePath(name);
    std::string defaults;
    const platform::WholeRead read = platform::readWholeFile(source, defaults);
    if (read.status != platform::WholeReadStatus::Read) {
        SDL2_wheel_Log("SDL2_wheel_FileGetSize Not Find File = %s", source.c_str());
        return;
    }
    writePlayerFile(target, defaults.data(), defaults.size());
}

// A "config.txt" that could not be read is neither read again nor written:
// the line table keeps the settings of this run.
void configLoad() {
    const std::string path = makeAppRootPath(kConfigFile);
    if (!playerFileLeftAlone(path)) SDL2_wheel_ConfigLoad(path.c_str());
    for (const SettingKey& key : kSettingKeyTable) {
        gameSettings.*key.setting = SDL2_wheel_ConfigGetInt(key.key, key.defaultValue);
    }
    holdToRanges(gameSettings);
    setUnstoredWords(gameSettings);
}

void configSave() {
    const std::string path = makeAppRootPath(kConfigFile);
    if (!playerFileLeftAlone(path)) SDL2_wheel_ConfigLoad(path.c_str());
    for (const SettingKey& key : kSettingKeyTable) SDL2_wheel_ConfigSetInt(key.key, gameSettings.*key.setting);
    const std::string text = SDL2_wheel_ConfigJoinLines();
    writePlayerFile(path, text.data(), text.size());
}
