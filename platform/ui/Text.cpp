/*
 * Estimates the room a text needs without font data: width from the longest line's character count
 * once markup is stripped, height from the number of lines.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace gatehold::platform {
namespace {
const char* const kTags[] = {"color", "b", "i", "size", "material", "quad"};

// The length of a markup tag starting at `i` ("<color=#fff>", "</b>"), or 0 when it is not one.
size_t TagLength(const std::string& text, size_t i) {
    if (text[i] != '<') return 0;
    size_t close = text.find('>', i);
    if (close == std::string::npos) return 0;
    size_t start = i + 1;
    if (start < close && text[start] == '/') ++start;
    size_t nameEnd = start;
    while (nameEnd < close && text[nameEnd] != '=') ++nameEnd;
    // The name ends at '=' or '>' and must match a known tag exactly, so "<bold>" stays as visible
    // text.
    std::string name = text.substr(start, nameEnd - start);
    for (const char* tag : kTags)
        if (name == tag) return close - i + 1;
    return 0;
}

// Code points, not bytes: a multi-byte character is one character wide.
size_t CodePoints(const std::string& s) {
    // Skips UTF-8 continuation bytes (10xxxxxx): "é" is two bytes, C3 A9, and counts once.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

std::string Text::StripTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (size_t n = TagLength(text, i)) {
            i += n;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

float Text::PreferredWidth() const {
    std::string plain = StripTags(text);
    size_t longest = 0, start = 0;
    while (true) {
        size_t nl = plain.find('\n', start);
        // Measured before the loop can end, so the last line, which has no newline after it,
        // counts too.
        longest = std::max(longest, CodePoints(plain.substr(start, nl == std::string::npos ? std::string::npos : nl - start)));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // Each character is taken as half the font size wide: 10 characters at size 20 give 100.
    return static_cast<float>(longest) * static_cast<float>(fontSize) * 0.5f;
}

float Text::PreferredHeight() const {
    if (text.empty()) return 0;
    // A trailing newline adds a line: "a\n" at size 10 is two lines, 24 high.
    size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    return static_cast<float>(lines) * static_cast<float>(fontSize) * 1.2f;
}

}  // namespace gatehold::platform
