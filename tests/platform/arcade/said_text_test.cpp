// Text from the cabinet's files made fit for a terminal: control bytes, C1
// controls and bytes that aren't UTF-8 shown escaped, long words cut, and a
// file's problems capped with the rest counted.
#include "platform/arcade/said_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SaidText, ControlsAndBadBytesAreShownEscaped) {
    struct Case {
        const char* what;
        std::string text;
        std::string said;
    };
    const Case cases[] = {
        {"plain text", "free_play = on", "free_play = on"},
        {"a title and colour change", "\x1b]0;x\x07\x1b[31m", "\\x1b]0;x\\x07\\x1b[31m"},
        {"tab, newline, DEL and NUL", std::string("a\tb\nc\x7f" "d\0e", 9), "a\\x09b\\x0ac\\x7fd\\x00e"},
        {"UTF-8 letters are kept", "Ca\xc3\xb1" "ada \xe2\x82\xac \xf0\x9f\x8e\xae",
         "Ca\xc3\xb1" "ada \xe2\x82\xac \xf0\x9f\x8e\xae"},
        {"the C1 controls CSI and NEL", "\xc2\x9b" "2J\xc2\x85", "\\xc2\\x9b2J\\xc2\\x85"},
        {"stray and cut-short bytes", "\xff\x80 \xe2\x82", "\\xff\\x80 \\xe2\\x82"},
        {"an overlong slash and a surrogate", "\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(arcade::sayableText(c.text), c.said) << c.what;
}

TEST(SaidText, ALongTextIsCutWholeCharactersFirst) {
    EXPECT_EQ(arcade::sayableText(std::string(100000, 'k'), 40), std::string(40, 'k') + "...");
    EXPECT_EQ(arcade::sayableText("abc", 3), "abc");
    // An escape or a letter is never cut in two.
    EXPECT_EQ(arcade::sayableText("ab\x1b", 5), "ab...");
    EXPECT_EQ(arcade::sayableText("ab\xc3\xb1", 3), "ab...");
}

TEST(SaidText, AFilesProblemsAreCappedAndTheRestCounted) {
    std::vector<std::string> problems;
    for (int i = 1; i <= 4021; ++i) problems.push_back("cab.txt:" + std::to_string(i) + ": unknown key '\x1b[2J'");
    std::vector<std::string> lines{"an earlier line"};
    arcade::sayProblems(problems, "cab\x07.txt", lines);
    ASSERT_EQ(lines.size(), 1 + arcade::kMostSaidProblems + 1);
    EXPECT_EQ(lines[1], "cabinet: cab.txt:1: unknown key '\\x1b[2J'");
    EXPECT_EQ(lines.back(), "cabinet: ... and 4016 more bad lines in cab\\x07.txt");
    std::vector<std::string> few;
    arcade::sayProblems({problems.begin(), problems.begin() + 5}, "cab.txt", few);
    EXPECT_EQ(few.size(), 5u);
}

}  // namespace
