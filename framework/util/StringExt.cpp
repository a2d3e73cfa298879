/*
 * Builds and reshapes display text, with no state kept between calls. Title-casing, space removal
 * and formatting walk their input byte by byte and append to a fresh string, using ASCII-only
 * tests so that UTF-8 sequences pass through whole. Translation is handed to the platform's
 * localization and quoting to nlohmann::json. The formatter reports malformed patterns by
 * throwing, so its callers have to be ready for an exception.
 */
#include "framework/util/StringExt.h"

#include <cctype>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/Localization.h"

namespace gatehold {
namespace {

// Plain ASCII ranges, so the answer does not depend on the C locale and a negative char simply
// falls outside.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII punctuation, symbols and control characters end a word; letters, digits and non-ASCII
// bytes (parts of UTF-8 sequences) belong to it.
bool IsWordSeparator(char c) {
    // char may be signed: without this step a byte such as 0xC3 could be negative, miss the 0x80
    // test and split a word in the middle of an accented letter.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return false;
    return !IsLetter(c) && !IsDigit(c);
}

void AppendCased(std::string& out, const std::string& s, size_t from, size_t to, bool lower) {
    for (size_t i = from; i < to; ++i) out.push_back(lower ? ToLower(s[i]) : s[i]);
}

// Capitalises a word's first letter at once but holds the rest back from `start`, since only the
// end of the word shows whether it has a lower-case letter. "hELLO" gives "Hello", "USA" stays,
// and "foo-bar" gives "Foo-Bar".
std::string TitleCaseWord(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        // Leading digits are copied without opening a word, so the first letter after them is
        // still capitalised: "3rd" gives "3Rd".
        if (!IsLetter(c)) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(ToUpper(c));
        ++i;
        size_t start = i;
        // A word with no lower-case letter is an acronym and keeps its capitals.
        bool hasLower = IsLower(c);
        while (i < n) {
            const char d = s[i];
            if (IsLetter(d)) {
                hasLower = hasLower || IsLower(d);
                ++i;
            } else if (d == '\'') {
                ++i;
                // The part up to the apostrophe is settled with the letters seen so far; a
                // lower-case letter after it comes too late to change it, so "DON't" stays
                // "DON't".
                AppendCased(out, s, start, i, hasLower);
                start = i;
            } else if (!IsWordSeparator(d)) {
                ++i;
            } else {
                break;
            }
        }
        AppendCased(out, s, start, i, hasLower);
        if (i < n) out.push_back(s[i++]);
    }
    return out;
}

[[noreturn]] void ThrowBadFormat() { throw std::invalid_argument("Input string was not in a correct format."); }

// Counts the bytes that are not UTF-8 continuations (10xxxxxx), so a two-byte letter counts once.
size_t CodePoints(const std::string& s) {
    size_t count = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::string StringExt::ToLocalized(const std::string& keyStr, bool fixForRTL) {
    using platform::Localization;
    std::string text = Localization::Translate(keyStr);
    // A key that has no translation is shaped as well when the language runs right to left.
    if (fixForRTL && Localization::IsRightToLeft())
        text = Localization::FixForRightToLeft(text, /*maxLineLength=*/0, /*ignoreNumbers=*/true);
    return text;
}

std::string StringExt::ToTitleCase(const std::string& str) {
    std::string out;
    out.reserve(str.size());
    size_t start = 0;
    bool first = true;
    while (true) {
        const size_t space = str.find(' ', start);
        const std::string word = str.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (first) {
            out += word;
            first = false;
        } else {
            out.push_back(' ');
            out += TitleCaseWord(word);
        }
        if (space == std::string::npos) break;
        // After a trailing space `start` equals the string's size, which find and substr both
        // accept; the last word is then empty and the space survives.
        start = space + 1;
    }
    return out;
}

std::string StringExt::FillNamed(const std::string& text, const std::string& name, const std::string& value) {
    const std::string marker = "{" + name + "}";
    std::string filled = text;
    // One replacement with no second look: a value that itself contains the marker stays as typed,
    // and so do later markers in the text.
    if (const size_t at = filled.find(marker); at != std::string::npos)
        filled.replace(at, marker.size(), value);
    else
        filled += " " + value;
    return filled;
}

std::string StringExt::ToLowerAscii(std::string text) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned step.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string StringExt::RemoveSpace(const std::string& str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (c != ' ') out.push_back(c);
    return out;
}

// One pass in which `i` is shared with the two lambdas, each leaving it just after what it read.
// "{0,5}" with "ab" gives three spaces and "ab"; "{0,-5}" puts the spaces after it.
std::string StringExt::Format(const std::string& str, const std::vector<std::string>& objects) {
    constexpr long kLimit = 1000000;  // the largest index or width accepted
    std::string out;
    out.reserve(str.size());
    const size_t n = str.size();
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < n && str[i] == ' ') ++i;
    };
    auto readNumber = [&] {
        // At least one digit must stand right here, so "{}" and "{ 0}" both throw.
        if (i >= n || !IsDigit(str[i])) ThrowBadFormat();
        long value = 0;
        while (i < n && IsDigit(str[i])) {
            value = value * 10 + (str[i++] - '0');
            // Testing after every digit keeps the value under ten million, so even a 32-bit long
            // cannot overflow. 999999 passes, 1000000 throws.
            if (value >= kLimit) ThrowBadFormat();
        }
        return value;
    };

    while (i < n) {
        const char c = str[i];
        if (c == '}') {
            if (i + 1 < n && str[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowBadFormat();
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Tested before a placeholder is read, so "{{0}}" comes out as the text "{0}".
        if (i + 1 < n && str[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        ++i;
        const long index = readNumber();
        skipSpaces();
        long width = 0;
        bool leftAlign = false;
        if (i < n && str[i] == ',') {
            ++i;
            skipSpaces();
            if (i < n && str[i] == '-') {
                leftAlign = true;
                ++i;
            }
            width = readNumber();
            skipSpaces();
        }
        if (i < n && str[i] == ':') {
            // Text arguments ignore a format part; it only has to be well-formed.
            ++i;
            // The first '}' ends the placeholder, even when doubled: in "{0:a}}" the second one is
            // left alone and throws.
            while (i < n && str[i] != '}') {
                if (str[i] == '{') ThrowBadFormat();
                ++i;
            }
        }
        if (i >= n || str[i] != '}') ThrowBadFormat();
        ++i;
        // Checked only once the placeholder has parsed, so bad syntax is reported ahead of a
        // missing argument.
        if (static_cast<size_t>(index) >= objects.size())
            throw std::out_of_range("Format: index " + std::to_string(index) + " has no argument");
        const std::string& arg = objects[static_cast<size_t>(index)];
        const size_t length = CodePoints(arg);
        // The sizes are unsigned, so they are compared before subtracting. Width 5 and length 2
        // pad by 3; width 1 and length 4 pad by 0, and the text is never cut.
        const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += arg;
        if (leftAlign) out.append(pad, ' ');
    }
    return out;
}

std::string StringExt::Prefixed(std::string_view mark, const std::string& text) {
    std::string out;
    out.reserve(mark.size() + text.size());
    out.append(mark);
    out.append(text);
    return out;
}

std::string StringExt::JsonQuoted(const std::string& text) {
    // Indent -1 keeps the output compact and `false` leaves non-ASCII letters readable. The
    // default error handler would throw on broken UTF-8 instead of replacing it.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace gatehold
