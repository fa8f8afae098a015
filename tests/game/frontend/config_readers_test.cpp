// Every CONFIG row's setting has a reader in the game besides the settings
// file and CONFIG itself: a row whose setting nothing reads changes nothing
// a player can see (FRAME SKIP and REPLAY INPUT once were such rows). The
// game's sources are read as code, their comments and strings left out: a
// use that is not an assignment counts.
#include <gtest/gtest.h>

#include <cctype>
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

// Where the settings are only loaded, saved, listed, shown or set: the
// settings file and CONFIG itself.
bool writesOnly(const std::string& path) {
    return path.rfind("game/records/", 0) == 0 || path == "game/frontend/settings_menu_tables.cpp" ||
           path.rfind("game/frontend/config_menu.", 0) == 0;
}

// The text of a source with its comments, string literals (raw ones too) and
// character literals blanked: a name in them is no read.
std::string codeOnly(const std::string& text) {
    std::string out;
    size_t i = 0;
    const auto skipTo = [&](const std::string& end) {
        const size_t at = text.find(end, i);
        i = at == std::string::npos ? text.size() : at + end.size();
        out += ' ';
    };
    while (i < text.size()) {
        const char c = text[i];
        const bool raw = c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
                         (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'));
        if (text.compare(i, 2, "//") == 0) {
            i += 2;
            skipTo("\n");
        } else if (text.compare(i, 2, "/*") == 0) {
            i += 2;
            skipTo("*/");
        } else if (raw) {
            const size_t open = text.find('(', i);
            const std::string delimiter = open == std::string::npos ? "" : text.substr(i + 2, open - i - 2);
            i = open == std::string::npos ? text.size() : open + 1;
            skipTo(")" + delimiter + "\"");
        } else if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i) {
                if (text[i] == '\\') ++i;
            }
            ++i;
            out += ' ';
        } else {
            out += c;
            ++i;
        }
    }
    return out;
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
            sources[fs::relative(p, root).generic_string()] = codeOnly(readText(p));
    }
    return sources;
}

TEST(ConfigReadersTest, FindsASettingThatIsOnlyWritten) {
    const Sources sources = {
        {"game/records/settings_file.cpp", "s.SHOWN = 0; if (s.LOADED == 1) {}"},
        {"game/frontend/config_menu.cpp", "settings.SHOWN = 1; settings.WRITTEN = 0; show(settings.LISTED);"},
        {"game/flow/draw.cpp", "if (gameSettings.SHOWN == 1) draw(); x = settings.SHOWN_TOO;"},
    };
    EXPECT_EQ(unreadSettings({"SHOWN", "WRITTEN", "LOADED", "SHOWN_TOO", "LISTED"}, sources),
              (std::vector<std::string>{"WRITTEN", "LOADED", "LISTED"}));
}

// Comments, strings and character literals name a setting without reading
// it; the code around them still counts.
TEST(ConfigReadersTest, ReadsCodeNotCommentsOrStrings) {
    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"// uses s.NAME\nint x = 0;", false},
        {"/* s.NAME, and\n s.NAME */ int x = 0;", false},
        {"log(\"NAME is \\\" s.NAME\");", false},
        {"log(R\"(s.NAME \")\");", false},
        {"log(R\"x(s.NAME )\" s.NAME)x\");", false},
        {"char c = '\"'; int n = s.NAME;", true},
        {"log(\"a // b\"); f(s.NAME); /* c */", true},
        {"int y = 2; /* a */ if (s.NAME) {} // b", true},
    };
    for (const Case& c : cases) {
        const Sources sources = {{"game/flow/a.cpp", codeOnly(c.text)}};
        EXPECT_EQ(unreadSettings({"NAME"}, sources).empty(), c.read) << c.text;
    }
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
