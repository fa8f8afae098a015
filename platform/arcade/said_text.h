#pragma once
// Text from the cabinet's files made fit to say on a terminal and in a log:
// a file of any bytes must neither drive the terminal (an escape sequence
// retitles, clears or recolours it) nor bury the one line that matters.
//
// Threads: plain functions on values; any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace arcade {

// How long a key or a word from a file is said: enough to recognise it.
inline constexpr size_t kSaidWordBytes = 40;
// How many problems of one file are said before the rest are counted.
inline constexpr size_t kMostSaidProblems = 5;

// The text with every control byte, C1 control (U+0080 to U+009F, which some
// terminals obey) and byte that isn't valid UTF-8 shown as "\xNN"; cut, with
// "..." after it, where it would pass mostBytes.
std::string sayableText(std::string_view text, size_t mostBytes = std::string::npos);

// The first kMostSaidProblems of a file's problems, each sayable and led by
// "cabinet: ", then one line counting the rest, appended to lines.
void sayProblems(const std::vector<std::string>& problems, const std::string& file, std::vector<std::string>& lines);

}  // namespace arcade
