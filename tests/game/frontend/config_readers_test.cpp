// Every CONFIG row's setting has a reader in the game besides the settings
// file and CONFIG itself: a row whose setting nothing reads changes nothing
// a player can see (FRAME SKIP and REPLAY INPUT once were such rows). The
// game's sources are read as text: a use that is not an assignment counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/frontend/config_menu.h"

namespace {

namespace fs = std::filesystem;
using Sources = std::map<std::string, std::string>;  // path: text

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The member names of the table's `&GameSettings::NAME` entries, in order.
std::vector<std::string> configSettingNames(const std::string& tableSource) {
    const size_t begin = tableSource.find("kConfigMenuSettings = {");
    const size_t end = tableSource.find("};", begin);
    if (begin == std::string::npos || end == std::string::npos) return {};
    const std::string block = tableSource.substr(begin, end - begin);
    const std::regex entry(R"(&GameSettings::(\w+))");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(block.begin(), block.end(), entry); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// Where the settings are only loaded, saved, listed or set.
bool writesOnly(const std::string& path) {
    return path.rfind("game/records/", 0) == 0 || path == "game/frontend/settings_menu_tables.cpp";
}

// The names no source reads: a use not followed by a plain "=".
std::vector<std::string> unreadSettings(const std::vector<std::string>& names, const Sources& sources) {
    std::vector<std::string> unread;
    for (const std::string& name : names) {
        const std::regex read("\\b" + name + "\\b(?!\\s*=[^=])");
        bool found = false;
        for (const auto& [path, text] : sources)
            if (!writesOnly(path) && text.find(name) != std::string::npos && std::regex_search(text, read))
                found = true;
        if (!found) unread.push_back(name);
    }
    return unread;
}

Sources gameSources() {
    Sources sources;
    const fs::path root = HALVIR_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const fs::path& p = entry.path();
        if (entry.is_regular_file() && (p.extension() == ".cpp" || p.extension() == ".h"))
            sources[fs::relative(p, root).generic_string()] = readText(p);
    }
    return sources;
}

TEST(ConfigReadersTest, FindsASettingThatIsOnlyWritten) {
    const Sources sources = {
        {"game/records/settings_file.cpp", "s.SHOWN = 0; if (s.LOADED == 1) {}"},
        {"game/frontend/config_menu.cpp", "settings.SHOWN = 1; settings.WRITTEN = 0;"},
        {"game/flow/draw.cpp", "if (gameSettings.SHOWN == 1) draw(); x = settings.SHOWN_TOO;"},
    };
    EXPECT_EQ(unreadSettings({"SHOWN", "WRITTEN", "LOADED", "SHOWN_TOO"}, sources),
              (std::vector<std::string>{"WRITTEN", "LOADED"}));
}

TEST(ConfigReadersTest, EveryConfigRowsSettingIsReadByTheGame) {
    const Sources sources = gameSources();
    const auto table = sources.find("game/frontend/settings_menu_tables.cpp");
    ASSERT_NE(table, sources.end());
    const std::vector<std::string> names = configSettingNames(table->second);
    ASSERT_EQ(names.size(), size_t(kConfigMenuValues));
    EXPECT_EQ(unreadSettings(names, sources), std::vector<std::string>{});
}

}  // namespace
