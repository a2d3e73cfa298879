#pragma once
// The game's texts by key and language, read from config/Localization.json at boot into the
// localisation service: {"English": {"TXT_FREE": "Free", ...}, ...}. A key the table lacks shows as
// the key itself. The language shown is the player's saved one (UserSaveData::currentLanguage),
// set through UseLanguage whenever the save block is made or loaded and when the player picks
// another; one the texts lack shows the default language instead. Labels that show a text by key
// hear of every change of the language shown, so a screen already built follows a switch.
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Localization.h"

namespace gatehold {

class LocalizationTable {
public:
    static constexpr const char* kResource = "Localization";

    struct Parsed {
        platform::Localization::Table table;
        // One line per entry left out, naming the file, the language and the key.
        std::vector<std::string> errors;
    };

    LocalizationTable() = delete;

    // Every well-formed entry of the text; a language that is not an object of texts, or a text
    // that is not a string, is left out and reported, and so is a table without the default
    // language. Text that is not one JSON object gives an empty table and one error.
    static Parsed Parse(const std::string& jsonText);
    // Parse of the config folder's file; a missing file gives an empty table and one error.
    static Parsed Read();
    // Hands what is well-formed in the config folder's file to the localisation service, logging
    // each problem. A missing file leaves the service as it was, with a warning. Returns the
    // problems (a missing file is one).
    static std::vector<std::string> Load();
    // Shows the texts of `language`; a language the loaded texts lack is logged and the default
    // language shows instead. Before any texts are loaded it is taken as it is, and the loading
    // judges it.
    static void UseLanguage(const std::string& language);

    // The languages of `table` that lack a text of the default language, one line each naming
    // the language and the key: there such a text would show its key.
    static std::vector<std::string> Gaps(const platform::Localization::Table& table);

    // Raised after the texts shown changed: another language, or the texts loaded. Listeners
    // are dropped at every engine reset.
    static platform::Event<>& LanguageChanged();
};

}  // namespace gatehold
