// One random draw per statement, across the game's sources: C++ leaves the
// order of a call's arguments (and of most operands) to the compiler, so
// two draws there would make a replay differ between builds. The two
// branches of a ?: are counted apart, since only one of them runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The text without comments and string or character literals.
std::string randomDrawsCode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            for (++i; i < text.size() && text[i] != quote; ++i) {
                if (text[i] == '\\') ++i;
            }
            out += "0";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The pieces of code between statement ends, block braces and the ?:
// branch marks (a scope's "::" is no branch).
std::vector<std::string> randomDrawsPieces(const std::string& code) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const bool scope = c == ':' && ((i + 1 < code.size() && code[i + 1] == ':') || (i > 0 && code[i - 1] == ':'));
        if (c == ';' || c == '{' || c == '}' || c == '?' || (c == ':' && !scope)) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

TEST(RandomDrawsTest, EveryStatementOfTheGameDrawsAtMostOnce) {
    const std::regex draw(R"(\b(randRange|randRangeCentered|gameRand)\s*\()");
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HALVIR_GAME_SOURCE_DIR)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")) continue;
        if (entry.path().filename().string().rfind("game_random", 0) == 0) continue;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        for (const std::string& piece : randomDrawsPieces(randomDrawsCode(text.str()))) {
            const auto count = std::distance(std::sregex_iterator(piece.begin(), piece.end(), draw), std::sregex_iterator());
            if (count > 1) faults.push_back(path + ": " + piece.substr(0, 160));
        }
    }
    EXPECT_GT(files, 100) << "the game's sources were not found";
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

TEST(RandomDrawsTest, TheScanSeesTwoDrawsAmongACallsArguments) {
    const auto drawsOver = [](const std::string& code) {
        int most = 0;
        const std::regex draw(R"(\b(randRange|randRangeCentered|gameRand)\s*\()");
        for (const std::string& piece : randomDrawsPieces(randomDrawsCode(code))) {
            most = std::max(most, int(std::distance(std::sregex_iterator(piece.begin(), piece.end(), draw),
                                                    std::sregex_iterator())));
        }
        return most;
    };
    EXPECT_EQ(drawsOver("f(randRange(2), randRange(3));"), 2);
    EXPECT_EQ(drawsOver("const int a = gameRand() % 4, b = gameRand();"), 2);
    EXPECT_EQ(drawsOver("int a = randRange(2);\nf(a, randRange(3));"), 1);
    EXPECT_EQ(drawsOver("int a = c ? randRange(2) : randRange(3);"), 1);
    EXPECT_EQ(drawsOver("// randRange(2) randRange(3)\nf(\"randRange(1) randRange(4)\");"), 0);
    EXPECT_EQ(drawsOver("x = std::max(randRange(2), other::randRange(3));"), 2);
}

}  // namespace
