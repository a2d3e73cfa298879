#pragma once
// Stand-in for the localisation service: a table language -> key -> text, the current language,
// and the hook that reshapes right-to-left text (a no-op until a real shaper is plugged in).
#include <functional>
#include <map>
#include <string>

namespace gatehold::platform {

class Localization {
public:
    using Table = std::map<std::string, std::map<std::string, std::string>>;
    // (text, maxLineLength (0: no limit), ignoreNumbers) -> text fixed for display.
    using RightToLeftFix = std::function<std::string(const std::string&, int, bool)>;

    Localization() = delete;

    // The language at start and after a reset, and the one shown when the chosen one has no texts.
    static constexpr const char* kDefaultLanguage = "English";

    static void SetLanguage(const std::string& language);
    static const std::string& CurrentLanguage();
    // Whether the table holds texts of the language.
    static bool HasLanguage(const std::string& language);
    static bool HasTexts();
    // Right-to-left by the language's primary subtag ("ar", "ar-SA", "he", "fa", "ur", ...).
    static bool IsRightToLeft(const std::string& language);
    static bool IsRightToLeft() { return IsRightToLeft(CurrentLanguage()); }

    static void SetTerm(const std::string& language, const std::string& key, const std::string& text);
    static void SetTable(Table table);

    // The text of `key` in the current language; the key itself when there is none.
    static std::string Translate(const std::string& key);

    // An empty function restores the no-op.
    static void SetRightToLeftFix(RightToLeftFix fix);
    static std::string FixForRightToLeft(const std::string& text, int maxLineLength = 0, bool ignoreNumbers = false);

    // Back to the default language, an empty table and the no-op fix; part of the engine's
    // process reset.
    static void Reset();
};

}  // namespace gatehold::platform
