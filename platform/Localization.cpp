/*
 * Looks up display texts in a nested table by current language and key, and passes right-to-left
 * text through a replaceable hook. Language, table and hook sit in one state object, which
 * registers Reset with the engine on first use. Setting a language does not check that the table
 * holds it; Translate then simply returns keys.
 */
#include "platform/Localization.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {

struct State {
    std::string language = Localization::kDefaultLanguage;
    Localization::Table table;
    Localization::RightToLeftFix fix;
};

State& GetState() {
    static State state;
    static const bool registered = [] {
        Engine::RegisterReset(&Localization::Reset);
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

void Localization::SetLanguage(const std::string& language) { GetState().language = language; }

const std::string& Localization::CurrentLanguage() { return GetState().language; }

bool Localization::HasLanguage(const std::string& language) { return GetState().table.count(language) > 0; }

bool Localization::HasTexts() { return !GetState().table.empty(); }

bool Localization::IsRightToLeft(const std::string& language) {
    static constexpr std::array<std::string_view, 8> kRightToLeft = {"ar", "he", "fa", "ur", "yi", "ps", "sd", "ug"};
    // Cuts at the first separator: "ar-SA" and "ar_SA" both give "ar". With no separator the whole
    // string is compared, and case matters, so "AR" does not match.
    const std::string_view primary = std::string_view(language).substr(0, language.find_first_of("-_"));
    for (auto code : kRightToLeft)
        if (primary == code) return true;
    return false;
}

void Localization::SetTerm(const std::string& language, const std::string& key, const std::string& text) {
    // Creates the language and the key when absent, and overwrites an existing text.
    GetState().table[language][key] = text;
}

void Localization::SetTable(Table table) { GetState().table = std::move(table); }

std::string Localization::Translate(const std::string& key) {
    const State& state = GetState();
    // Uses find rather than operator[], so a missed lookup never adds an empty language that
    // HasLanguage would then report.
    const auto language = state.table.find(state.language);
    if (language == state.table.end()) return key;
    const auto term = language->second.find(key);
    return term == language->second.end() ? key : term->second;
}

void Localization::SetRightToLeftFix(RightToLeftFix fix) { GetState().fix = std::move(fix); }

std::string Localization::FixForRightToLeft(const std::string& text, int maxLineLength, bool ignoreNumbers) {
    const auto& fix = GetState().fix;
    // Calling an empty std::function would throw, so without a hook the text is returned
    // unchanged.
    return fix ? fix(text, maxLineLength, ignoreNumbers) : text;
}

void Localization::Reset() { GetState() = State{}; }

}  // namespace gatehold::platform
