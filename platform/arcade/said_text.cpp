#include "platform/arcade/said_text.h"

#include <cstdint>
#include <cstdio>

namespace arcade {
namespace {

// The length of the valid UTF-8 sequence at text[at] and its code point, or
// 0 when the byte there starts none (stray, overlong, surrogate, too large).
size_t utf8Sequence(std::string_view text, size_t at, uint32_t& point) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                    : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

bool isControl(uint32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

std::string escaped(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(byte));
        out += hex;
    }
    return out;
}

}  // namespace

std::string sayableText(std::string_view text, size_t mostBytes) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        uint32_t point = 0;
        size_t length = utf8Sequence(text, at, point);
        const bool shown = length != 0 && !isControl(point);
        if (length == 0) length = 1;
        const std::string piece = shown ? std::string(text.substr(at, length)) : escaped(text.substr(at, length));
        if (out.size() + piece.size() > mostBytes) return out + "...";
        out += piece;
        at += length;
    }
    return out;
}

void sayProblems(const std::vector<std::string>& problems, const std::string& file, std::vector<std::string>& lines) {
    for (size_t i = 0; i < problems.size() && i < kMostSaidProblems; ++i) {
        lines.push_back("cabinet: " + sayableText(problems[i]));
    }
    if (problems.size() > kMostSaidProblems) {
        lines.push_back("cabinet: ... and " + std::to_string(problems.size() - kMostSaidProblems) +
                        " more bad lines in " + sayableText(file));
    }
}

}  // namespace arcade
