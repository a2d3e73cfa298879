/*
 * Reads the text file, checks it and hands the usable part to the localisation service, then keeps
 * the language shown in step with the texts available. Load is the boot's path: it parses,
 * installs the table, passes the current language through UseLanguage and tells the listeners.
 * Parse and Gaps only examine what they are given and change nothing shared, and Read adds just
 * the file access.
 */
#include "framework/boot/LocalizationTable.h"

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/engine/Resources.h"

namespace gatehold {
namespace {

const std::string kFile = std::string(LocalizationTable::kResource) + ".json";

struct Listeners {
    platform::Event<> changed;
};

}  // namespace

platform::Event<>& LocalizationTable::LanguageChanged() { return platform::EngineScopedState<Listeners>().changed; }

std::vector<std::string> LocalizationTable::Gaps(const platform::Localization::Table& table) {
    std::vector<std::string> gaps;
    const auto reference = table.find(platform::Localization::kDefaultLanguage);
    // Without the default language there is nothing to compare against, so no gaps are listed;
    // Parse reports that case itself.
    if (reference == table.end()) return gaps;
    for (const auto& [language, texts] : table) {
        if (language == reference->first) continue;
        // Checks one way only: a key that another language has and the default lacks is not
        // reported.
        for (const auto& [key, text] : reference->second)
            if (!texts.count(key))
                gaps.push_back(kFile + "." + language + ": no text for " + key + ", which " + reference->first +
                               " has: the key itself would show");
    }
    return gaps;
}

LocalizationTable::Parsed LocalizationTable::Parse(const std::string& jsonText) {
    Parsed parsed;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested below.
    const nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        parsed.errors.push_back(kFile + ": not a JSON object of languages");
        return parsed;
    }
    for (auto language = root.begin(); language != root.end(); ++language) {
        const std::string where = kFile + "." + language.key();
        if (language.key().empty()) {
            parsed.errors.push_back(kFile + ": a language without a name");
            continue;
        }
        if (!language->is_object()) {
            parsed.errors.push_back(where + ": expected an object of texts");
            continue;
        }
        // Creates the language's entry before its texts are looked at, so a language with an empty
        // object, or with nothing but bad texts, still counts as present in the table.
        auto& texts = parsed.table[language.key()];
        for (auto term = language->begin(); term != language->end(); ++term) {
            if (!term->is_string()) {
                parsed.errors.push_back(where + "." + term.key() + ": expected a text");
                continue;
            }
            texts[term.key()] = term->get<std::string>();
        }
    }
    // The language a new player sees and any other falls back to: without it every text shows its key.
    if (!parsed.table.count(platform::Localization::kDefaultLanguage))
        parsed.errors.push_back(kFile + ": no texts in " + platform::Localization::kDefaultLanguage +
                                ", the language shown by default");
    return parsed;
}

LocalizationTable::Parsed LocalizationTable::Read() {
    const auto text = platform::FileSystem::ReadFile(platform::Resources::FilePath(kResource));
    if (!text) return Parsed{{}, {kFile + ": missing"}};
    return Parse(*text);
}

std::vector<std::string> LocalizationTable::Load() {
    const std::string path = platform::Resources::FilePath(kResource);
    const auto text = platform::FileSystem::ReadFile(path);
    if (!text) {
        platform::Log::Warning("No texts at " + path + "; every text shows its key");
        return {kFile + ": missing"};
    }
    Parsed parsed = Parse(*text);
    for (const std::string& error : parsed.errors) platform::Log::Error(error);
    // Text that is not a JSON object gets here too and installs an empty table, whereas a missing
    // file has already returned. Only the table is moved out; the errors stay for the return.
    platform::Localization::SetTable(std::move(parsed.table));
    // The save may have chosen the language before the texts were there to judge it.
    UseLanguage(platform::Localization::CurrentLanguage());
    // Raised even when the language stayed the same, since the texts behind the keys were
    // replaced. If UseLanguage has just switched the language, listeners hear twice.
    LanguageChanged().Invoke();
    return parsed.errors;
}

void LocalizationTable::UseLanguage(const std::string& language) {
    using platform::Localization;
    // A copy, to compare with after SetLanguage has run.
    const std::string before = Localization::CurrentLanguage();
    if (!Localization::HasTexts() || Localization::HasLanguage(language)) {
        Localization::SetLanguage(language);
    } else {
        platform::Log::Warning(kFile + " has no texts in \"" + language + "\"; showing " + Localization::kDefaultLanguage);
        Localization::SetLanguage(Localization::kDefaultLanguage);
    }
    // Compares what is shown, not what was asked for: a request for a missing language while the
    // default already shows raises nothing.
    if (Localization::CurrentLanguage() != before) LanguageChanged().Invoke();
}

}  // namespace gatehold
