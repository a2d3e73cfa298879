#pragma once
// Text helpers: translation by key, title-casing of item class names, composite formatting.
#include <string>
#include <string_view>
#include <vector>

namespace gatehold {

class StringExt {
public:
    StringExt() = delete;

    // The current language's text for `keyStr` (the key itself when untranslated). With
    // fixForRTL, right-to-left languages go through the shaping hook with no line limit and
    // digits left as they are. No parameters are applied.
    static std::string ToLocalized(const std::string& keyStr, bool fixForRTL = true);

    // Splits at every single space (runs of spaces survive as empty words), keeps the first word
    // as it is and title-cases the others with the en-US rules: first letter upper-case, the rest
    // lower-case, a word without lower-case letters (an acronym) kept. Inside a word, punctuation
    // and symbols start a new word, digits do not, and an apostrophe does not ("don't" -> "Don't").
    // Only ASCII letters change case; other bytes pass through unchanged.
    static std::string ToTitleCase(const std::string& str);

    // ASCII letters lower-cased; other bytes unchanged.
    static std::string ToLowerAscii(std::string text);

    // Removes every ' ' character.
    static std::string RemoveSpace(const std::string& str);

    // Composite formatting: "{index[,alignment][:format]}" with "{{" and "}}" as literal braces.
    // Arguments are texts, so a format part is accepted and ignored; alignment pads with spaces
    // (negative: left-aligned), counting UTF-8 code points. Malformed text throws
    // std::invalid_argument, an index without an argument std::out_of_range.
    static std::string Format(const std::string& str, const std::vector<std::string>& objects);
    // The first "{name}" of `text` replaced by `value`; a text without it gets the value after a
    // space, so a translation that lost its marker still shows the figure.
    static std::string FillNamed(const std::string& text, const std::string& name, const std::string& value);
    // `mark` then `text` ("x" and "2,000" give "x2,000"). Built by appending: GCC 12's optimiser
    // misreads a literal put in front of a string (`"x" + text`) as an overlapping copy.
    static std::string Prefixed(std::string_view mark, const std::string& text);
    // `text` as a JSON string, quotes included: controls escaped, broken UTF-8 bytes replaced, so
    // that a name someone else typed prints on one readable line.
    static std::string JsonQuoted(const std::string& text);
};

}  // namespace gatehold
