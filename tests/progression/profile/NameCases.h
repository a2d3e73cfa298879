#pragma once
// The names both name dialogs judge alike, typed as a script's `type` gives them (a JSON-quoted
// word): whether confirm turns on for each.
#include <string>

namespace gatehold::test {

struct NameCase {
    const char* name;  // UTF-8, as the dialog receives it
    bool takes;
};

inline const NameCase kNameCases[] = {
    {"Ab", false},
    {"Ada", true},
    {"abcdefghijkl", true},
    {"abcdefghijklm", false},
    {"\xE9\xBE\x8D\xE9\xB3\xB3", false},                                          // 2 CJK characters
    {"\xE9\xBE\x8D\xE9\xB3\xB3\xE8\x99\x8E", true},                              // 3: 9 bytes, 3 units
    {"\xF0\x9F\x98\x80", false},                                                  // 1 emoji: 2 units
    {"\xF0\x9F\x98\x80" "a", true},                                               // 2 characters, 3 units
    {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},  // 12 units
    {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "a", false},  // 7 characters, 13 units
    {"", false},
    // Characters the record check strips from other players' names, and line breaks: the name
    // would show differently to them, or break its label.
    {"Ad\x07" "a", false},                  // a control character
    {"Ada\n", false},                       // a line feed
    {"Ad\ra", false},                       // a carriage return
    {"Ad\xC2\x85" "a", false},              // U+0085, the C1 next-line control
    {"Ad\xE2\x80\xA8" "a", false},          // U+2028, the line separator
    {"Ad\xE2\x80\xA9" "a", false},          // U+2029, the paragraph separator
    {"\xE2\x80\xAE" "Ada", false},          // U+202E turns the text right to left
    {"Ada\xE2\x81\xA6", false},             // U+2066, an isolate
    {"Ad\xE2\x80\x8B" "a", false},          // U+200B, a zero-width space
    {"\xEF\xBB\xBF" "Ada", false},          // U+FEFF, a byte-order mark
    {"Ad\x7F" "a", false},                  // DEL
    {"Ada\xEF\xBF\xBD", true},              // U+FFFD typed as itself is a character like any other
    {"Zo\xC3\xAB", true},                   // an accented letter is one unit
    {"A d a", true},                        // spaces are allowed, as in "Ada Byron"
};

}  // namespace gatehold::test
