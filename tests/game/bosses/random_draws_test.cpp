// One random draw per statement, across the game's sources: C++ leaves the
// order of a call's arguments (and of most operands) to the compiler, so
// two draws there would make a replay differ between builds. A draw is a
// call of the generator or of any function that reaches it, through however
// many helpers (found by name over the game's function and named-lambda
// bodies); a draw among the arguments of another is ordered before it, so
// only draws side by side count. The two branches of a ?: are counted apart,
// since only one of them runs, and so is the head of an if, for, while or
// switch, which runs before its statement. Calls through function pointers
// are not followed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

bool randomDrawsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The index just past the bracket that closes the one at `open`, or the end.
size_t randomDrawsClose(const std::string& code, size_t open) {
    const char opening = code[open];
    const char closing = opening == '(' ? ')' : opening == '[' ? ']' : '}';
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == opening) ++depth;
        if (code[i] == closing && --depth == 0) return i + 1;
    }
    return code.size();
}

// The index of the bracket that opens the one closing just before `end`.
size_t randomDrawsOpen(const std::string& code, size_t end) {
    const char closing = code[end - 1];
    const char opening = closing == ')' ? '(' : '[';
    int depth = 0;
    for (size_t i = end; i-- > 0;) {
        if (code[i] == closing) ++depth;
        if (code[i] == opening && --depth == 0) return i;
    }
    return 0;
}

// The end of `code` before `end` with blanks and the given trailing words dropped.
size_t randomDrawsTrim(const std::string& code, size_t end, const std::set<std::string>& words = {}) {
    for (;;) {
        while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])) != 0) --end;
        size_t start = end;
        while (start > 0 && randomDrawsWordChar(code[start - 1])) --start;
        if (start == end || words.count(code.substr(start, end - start)) == 0) return end;
        end = start;
    }
}

// The word that ends at `end` (blanks before it skipped), or "".
std::string randomDrawsWordBefore(const std::string& code, size_t end) {
    end = randomDrawsTrim(code, end);
    size_t start = end;
    while (start > 0 && randomDrawsWordChar(code[start - 1])) --start;
    return code.substr(start, end - start);
}

const std::set<std::string> kRandomDrawsHeads = {"if", "for", "while", "switch", "catch"};

// The name of the function or named lambda whose body opens at `brace`, or "".
std::string randomDrawsDefined(const std::string& code, size_t brace) {
    size_t end = randomDrawsTrim(code, brace, {"const", "noexcept", "override", "final", "mutable"});
    if (end > 0 && code[end - 1] == ')') {
        const size_t open = randomDrawsOpen(code, end);
        end = randomDrawsTrim(code, open);
        if (end == 0 || code[end - 1] != ']') {
            const std::string name = randomDrawsWordBefore(code, open);
            return kRandomDrawsHeads.count(name) != 0 ? "" : name;
        }
    }
    // A lambda, kept when it initialises a name.
    if (end == 0 || code[end - 1] != ']') return "";
    end = randomDrawsTrim(code, randomDrawsOpen(code, end));
    return end > 0 && code[end - 1] == '=' ? randomDrawsWordBefore(code, end - 1) : "";
}

// Each function or named lambda the code defines, with the names its body calls.
void randomDrawsDefinitions(const std::string& code, std::map<std::string, std::set<std::string>>& calls) {
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] != '{') continue;
        const std::string name = randomDrawsDefined(code, i);
        if (name.empty()) continue;
        const size_t end = randomDrawsClose(code, i);
        for (size_t j = i; j < end; ++j) {
            if (code[j] == '(') calls[name].insert(randomDrawsWordBefore(code, j));
        }
    }
}

// The generator's own functions and every function that calls one of them.
std::set<std::string> randomDrawsDrawing(const std::map<std::string, std::set<std::string>>& calls) {
    std::set<std::string> drawing = {"gameRand", "randRange", "randRangeCentered"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, called] : calls) {
            if (drawing.count(name) != 0) continue;
            for (const std::string& callee : called) {
                if (drawing.count(callee) != 0) {
                    drawing.insert(name);
                    grew = true;
                    break;
                }
            }
        }
    }
    return drawing;
}

// The pieces of code between statement ends, block braces, the ?: branch
// marks (a scope's "::" is no branch) and the heads of if, for, while and switch.
std::vector<std::string> randomDrawsPieces(const std::string& code) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const bool scope = c == ':' && ((i + 1 < code.size() && code[i + 1] == ':') || (i > 0 && code[i - 1] == ':'));
        if (c == '(' && kRandomDrawsHeads.count(randomDrawsWordBefore(code, i)) != 0) {
            const size_t end = randomDrawsClose(code, i);
            for (const std::string& piece : randomDrawsPieces(code.substr(i + 1, end - i - 2))) pieces.push_back(piece);
            pieces.emplace_back();
            i = end - 1;
        } else if (c == ';' || c == '{' || c == '}' || c == '?' || (c == ':' && !scope)) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

// The draws of a piece that are not within the arguments of another.
int randomDrawsSideBySide(const std::string& piece, const std::set<std::string>& drawing) {
    int draws = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] != '(') continue;
        const size_t end = randomDrawsTrim(piece, i);
        const std::string name = randomDrawsWordBefore(piece, i);
        const size_t start = end - name.size();
        const bool member =
            start > 0 && (piece[start - 1] == '.' || (start > 1 && piece.compare(start - 2, 2, "->") == 0));
        if (drawing.count(name) == 0 || member) continue;
        ++draws;
        i = randomDrawsClose(piece, i) - 1;
    }
    return draws;
}

// Each piece of the sources (path, code) with two draws side by side.
std::vector<std::string> randomDrawsFaults(const std::map<std::string, std::string>& sources) {
    std::map<std::string, std::set<std::string>> calls;
    for (const auto& [path, code] : sources) randomDrawsDefinitions(code, calls);
    const std::set<std::string> drawing = randomDrawsDrawing(calls);
    std::vector<std::string> faults;
    for (const auto& [path, code] : sources) {
        for (const std::string& piece : randomDrawsPieces(code)) {
            if (randomDrawsSideBySide(piece, drawing) > 1) faults.push_back(path + ": " + piece.substr(0, 160));
        }
    }
    return faults;
}

TEST(RandomDrawsTest, EveryStatementOfTheGameDrawsAtMostOnce) {
    std::map<std::string, std::string> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HALVIR_GAME_SOURCE_DIR)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        if (entry.path().filename().string().rfind("game_random", 0) == 0) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sources[entry.path().string()] = randomDrawsCode(text.str());
    }
    EXPECT_GT(sources.size(), 100u) << "the game's sources were not found";
    const std::vector<std::string> faults = randomDrawsFaults(sources);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

TEST(RandomDrawsTest, TheScanSeesTwoDrawsSideBySide) {
    struct Case {
        const char* code;
        size_t faults;
    };
    const Case cases[] = {
        {"void g() { f(randRange(2), randRange(3)); }", 1},
        {"void g() { const int a = gameRand() % 4, b = gameRand(); }", 1},
        {"void g() { int a = randRange(2);\nf(a, randRange(3)); }", 0},
        {"void g() { int a = c ? randRange(2) : randRange(3); }", 0},
        {"void g() { // randRange(2) randRange(3)\nf(\"randRange(1) randRange(4)\"); }", 0},
        {"void g() { x = std::max(randRange(2), other::randRange(3)); }", 1},
        // Through helpers, a helper's helper and a named lambda.
        {"int16_t shake(float s) { return int16_t(gameRand() % 10000 * s); }\n"
         "void g() { setOffset(shake(x), shake(y)); }",
         1},
        {"int jitter() { return randRangeCentered(4); }\nint wobble(int a) const { return a + jitter(); }\n"
         "void g() { put(wobble(1) + wobble(2)); }",
         1},
        {"void g() { const auto pick = [&](int n) { return randRange(n); };\nf(pick(2), pick(3)); }", 1},
        // Ordered: arguments before the call that takes them, a head before its statement.
        {"void spark(int h) { randRange(h); }\nvoid g() { spark(randRange(8)); }", 0},
        {"bool hits() { return randRange(2) == 0; }\nvoid g() { if (hits()) f(randRange(3)); }", 0},
        {"void g() { for (int i = 0; i < randRange(3); ++i) f(randRange(3)); }", 0},
        // A member of the same name is no draw.
        {"int shake() { return gameRand(); }\nvoid g() { f(shake(), run.shake(), p->shake()); }", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(randomDrawsFaults({{"code", randomDrawsCode(c.code)}}).size(), c.faults) << c.code;
    }
}

}  // namespace
