// "config.txt": the default copy, load and save.
#include "game/records/settings_file.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/resource_fault.h"
#include "game/base/wheel_config.h"
#include "game/base/wheel_log.h"
#include "game/records/paths.h"
#include "game/records/player_files.h"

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

// The file's lines and a line for each key it lacks fit the table.
bool configTableHoldsEveryKey() {
    int missing = 0;
    for (const SettingKey& key : kSettingKeyTable) missing += SDL2_wheel_ConfigHasKey(key.key) ? 0 : 1;
    return missing <= SDL2_wheel_ConfigFreeLines();
}

// What the mend kept of a damaged file, as its log line says it.
std::string keptSettings(size_t found) {
    if (found == 0) return "none of the game's settings is in it, they start at their defaults";
    if (found == size_t(kSettingKeys)) return "the game's " + std::to_string(kSettingKeys) + " settings are read from it";
    return std::to_string(found) + " of the game's " + std::to_string(kSettingKeys) + " settings " +
           (found == 1 ? "is" : "are") + " read from it, the others start at their defaults";
}

// A file whose lines leave the table no room for the game's keys (random
// bytes, a log pasted in) would have every setting the player changes
// refused and the file written back as it was: it is kept aside, and the
// game's keys it holds, with their values, take its place at once, so the
// settings are kept from then on. The keys are looked for in the whole
// file, past the lines the table holds: a pasted log puts them after it.
void mendConfigFile(const std::string& path) {
    std::vector<std::string_view> keys;
    for (const SettingKey& key : kSettingKeyTable) keys.emplace_back(key.key);
    SDL2_wheel_ConfigLoadKeyLines(path.c_str(), keys);
    std::vector<std::pair<const char*, int32_t>> found;
    for (const SettingKey& key : kSettingKeyTable) {
        if (!SDL2_wheel_ConfigHasKey(key.key)) continue;
        found.emplace_back(key.key, SDL2_wheel_ConfigGetInt(key.key, key.defaultValue));
    }
    SDL2_wheel_ConfigClear();
    for (const auto& [key, value] : found) SDL2_wheel_ConfigSetInt(key, value);
    char fault[128];
    std::snprintf(fault, sizeof fault, "its lines leave no room for the game's %d settings in the %d lines of the table",
                  kSettingKeys, kConfigTableLines);
    if (!keepPlayerFileAside(path, fault, keptSettings(found.size()))) return;
    const std::string text = SDL2_wheel_ConfigJoinLines();
    writePlayerFile(path, text.data(), text.size());
}

// A "config.txt" that could not be read is neither read again nor written:
// the line table keeps the settings of this run.
void loadConfigTable(const std::string& path) {
    if (playerFileLeftAlone(path)) return;
    const ConfigLoaded loaded = SDL2_wheel_ConfigLoad(path.c_str());
    if (loaded == ConfigLoaded::NotRead || (loaded == ConfigLoaded::Whole && configTableHoldsEveryKey())) return;
    mendConfigFile(path);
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
    if (!readResourceFile(source, defaults)) {
        SDL2_wheel_Log("SDL2_wheel_FileGetSize Not Find File = %s", source.c_str());
        return;
    }
    writePlayerFile(target, defaults.data(), defaults.size());
}

void configLoad() {
    loadConfigTable(makeAppRootPath(kConfigFile));
    for (const SettingKey& key : kSettingKeyTable) {
        gameSettings.*key.setting = SDL2_wheel_ConfigGetInt(key.key, key.defaultValue);
    }
    holdToRanges(gameSettings);
    setUnstoredWords(gameSettings);
}

void configSave() {
    const std::string path = makeAppRootPath(kConfigFile);
    loadConfigTable(path);
    for (const SettingKey& key : kSettingKeyTable) SDL2_wheel_ConfigSetInt(key.key, gameSettings.*key.setting);
    const std::string text = SDL2_wheel_ConfigJoinLines();
    writePlayerFile(path, text.data(), text.size());
}
