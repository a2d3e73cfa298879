/*
 * Checks how the table of texts is parsed, loaded and switched between languages. Most tests write
 * a small Localization.json into a temporary config folder, load it and then look at the language
 * in use, the text a key gives, the errors returned and the lines logged. Parsing, the search for
 * gaps and the content check are also tried on their own, apart from loading texts into the game.
 * A few checks point the config root at the shipped folder instead, and so depend on the real
 * texts.
 */
#include "framework/boot/LocalizationTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/boot/BootLoader.h"
#include "framework/data/UserSaveData.h"
#include "app/ContentCheck.h"
#include "framework/util/StringExt.h"
#include "platform/Localization.h"
#include "tests/platform/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::Localization;
using platform::LogLevel;

class LocalizationTableTest : public ::testing::Test {
protected:
    // The folder starts empty, so a test that calls Load before Write sees a missing file.
    void SetUp() override { platform::Resources::SetConfigRoot(config_.Path().string()); }
    void Write(const std::string& json) { test::Put(config_ / "Localization.json", json); }

    test::TempFolder config_;
};

// The shipped table must speak the default language, which a new save also sets, or every text
// shows its key.
TEST_F(LocalizationTableTest, TheShippedTableSpeaksTheDefaultLanguageWhichANewSaveSets) {
    // Leaves the temporary folder for the shipped one, for this test alone, since SetUp sets the
    // root again.
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    // Load returns the problems it found, so an empty list means a clean table.
    EXPECT_TRUE(LocalizationTable::Load().empty());
    EXPECT_EQ(Localization::CurrentLanguage(), Localization::kDefaultLanguage);
    EXPECT_EQ(UserSaveData().currentLanguage, Localization::kDefaultLanguage);
    EXPECT_EQ(StringExt::ToLocalized("TXT_FREE"), "Free");
    EXPECT_EQ(StringExt::ToLocalized("TXT_MAX"), "MAX");
    // The placeholder comes back as it is; filling it in is not part of the lookup.
    EXPECT_EQ(StringExt::ToLocalized("TXT_WAVE"), "Wave {wave}");
    EXPECT_EQ(StringExt::ToLocalized("TXT_NOT_THERE"), "TXT_NOT_THERE") << "a missing key shows the key";
}

TEST_F(LocalizationTableTest, TextsFollowTheLanguageInUse) {
    Write(R"({"English": {"TXT_FREE": "Free", "TXT_OK": "OK"}, "French": {"TXT_FREE": "Gratuit"}})");
    EXPECT_TRUE(LocalizationTable::Load().empty());
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "Free");
    LocalizationTable::UseLanguage("French");
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "Gratuit");
    // The default language stands in for a language that is lacking as a whole, not for a single
    // key: French is present here, so its missing TXT_OK shows the key.
    EXPECT_EQ(Localization::Translate("TXT_OK"), "TXT_OK") << "no fallback to another language, key by key";
}

// The language comes from the save, which may be loaded before or after the texts, and may name
// a language the texts lack (an older build's, or a hand-edited file).
TEST_F(LocalizationTableTest, ALanguageTheTextsLackShowsTheDefaultLanguageAndIsLogged) {
    struct Case {
        const char* language;
        bool beforeTheTexts;
        // The language expected to be in use afterwards, which differs from the one asked for when
        // the texts lack it.
        const char* shown;
        const char* free;
        bool warned;
    };
    // Latin, for example, must end in English with one warning, whether it was asked for before or
    // after the texts were loaded. An empty name counts as a lacking language too.
    const Case cases[] = {
        {"French", false, "French", "Gratuit", false},  {"French", true, "French", "Gratuit", false},
        {"Latin", false, "English", "Free", true},    {"Latin", true, "English", "Free", true},
        {"", false, "English", "Free", true},           {"English", true, "English", "Free", false},
    };
    Write(R"({"English": {"TXT_FREE": "Free"}, "French": {"TXT_FREE": "Gratuit"}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.beforeTheTexts ? ", before the texts" : ", after the texts"));
        // Starts each case without the language and texts of the one before; the config root is
        // then set again.
        platform::Engine::Reset();
        platform::Resources::SetConfigRoot(config_.Path().string());
        test::LogRecorder log;
        if (c.beforeTheTexts) LocalizationTable::UseLanguage(c.language);
        EXPECT_TRUE(LocalizationTable::Load().empty());
        if (!c.beforeTheTexts) LocalizationTable::UseLanguage(c.language);
        EXPECT_EQ(Localization::CurrentLanguage(), c.shown);
        EXPECT_EQ(Localization::Translate("TXT_FREE"), c.free);
        // An exact count, so a warning given twice fails as well. The message names the language
        // asked for, not the one shown.
        EXPECT_EQ(log.Count(LogLevel::Warning, "Localization.json has no texts in \"" + std::string(c.language) +
                                                   "\"; showing English"),
                  c.warned ? 1 : 0);
    }
}

TEST_F(LocalizationTableTest, MalformedEntriesAreLeftOutNamingWhereTheyAre) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> errors;
        // How many languages stay in the table despite the errors.
        size_t languages;
    };
    // A bad language is dropped, but an empty one stays: English with no texts still counts as 1.
    // A missing default language is an error that removes nothing, so "en" and French both remain.
    // Names are matched by case, so "english" is not English. Errors within a language come in key
    // order, not file order: TXT_E is reported before TXT_N although it is written after it.
    const Case cases[] = {
        {"not JSON", "{\"en\": ", {"Localization.json: not a JSON object of languages"}, 0},
        {"a list", "[1, 2]", {"Localization.json: not a JSON object of languages"}, 0},
        {"a language that is text", R"({"English": {"TXT_FREE": "Free"}, "French": "Gratuit"})",
         {"Localization.json.French: expected an object of texts"}, 1},
        {"a text that is a number", R"({"English": {"TXT_FREE": "Free", "TXT_N": 3, "TXT_E": null}})",
         {"Localization.json.English.TXT_E: expected a text", "Localization.json.English.TXT_N: expected a text"}, 1},
        {"a language without a name", R"({"English": {}, "": {"TXT_FREE": "Free"}})",
         {"Localization.json: a language without a name"}, 1},
        {"no default language", R"({"en": {"TXT_FREE": "Free"}, "French": {"TXT_FREE": "Gratuit"}})",
         {"Localization.json: no texts in English, the language shown by default"}, 2},
        {"the default language in another case", R"({"english": {"TXT_FREE": "Free"}})",
         {"Localization.json: no texts in English, the language shown by default"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = LocalizationTable::Parse(c.json);
        EXPECT_EQ(parsed.errors, c.errors);
        EXPECT_EQ(parsed.table.size(), c.languages);
    }
    const auto mixed = LocalizationTable::Parse(R"({"English": {"TXT_FREE": "Free", "TXT_N": 3}})");
    EXPECT_EQ(mixed.table.at("English").at("TXT_FREE"), "Free") << "the good entries stay";
    EXPECT_EQ(mixed.table.at("English").count("TXT_N"), 0u);
}

TEST_F(LocalizationTableTest, LoadingLogsEachProblemAndAMissingFileShowsTheKeys) {
    test::LogRecorder log;
    // Nothing has been written yet, so this is the missing file.
    EXPECT_EQ(LocalizationTable::Load(), std::vector<std::string>{"Localization.json: missing"});
    EXPECT_TRUE(log.Has(LogLevel::Warning, "every text shows its key"));
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "TXT_FREE");

    Write(R"({"English": {"TXT_FREE": 0}})");
    // Only the bad text is reported. English itself stays in the table without texts, so there is
    // no second error about the default language.
    EXPECT_EQ(LocalizationTable::Load().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Localization.json.English.TXT_FREE: expected a text"));
}

TEST_F(LocalizationTableTest, TheContentCheckCountsTheTextsAndNamesEachBadEntry) {
    // Picks the localization entry out of the full content check. If there were none, the empty
    // report would fail the first comparison below.
    auto report = [] {
        for (const AssetReport& r : ContentCheck::Run())
            if (r.asset == LocalizationTable::kResource) return r;
        return AssetReport{};
    };
    EXPECT_EQ(report().errors, std::vector<std::string>{"Localization.json: missing"});
    Write(R"({"English": {"TXT_FREE": "Free", "TXT_OK": "OK"}, "French": {"TXT_FREE": "Gratuit", "TXT_OK": ["OK"]}})");
    const AssetReport broken = report();
    // Two texts in English and one in French; the list under TXT_OK is not counted as a text.
    EXPECT_EQ(broken.counts, "2 languages, 3 texts");
    // One bad entry gives two errors: it is malformed, and once it is left out, French lacks a key
    // that English has.
    EXPECT_EQ(broken.errors, (std::vector<std::string>{
                                 "Localization.json.French.TXT_OK: expected a text",
                                 "Localization.json.French: no text for TXT_OK, which English has: the key itself would show"}));
    Write(R"({"en": {"TXT_FREE": "Free"}})");
    // Without English there is nothing to compare the other languages with, so no gaps are listed
    // beside this error.
    EXPECT_EQ(report().errors, std::vector<std::string>{"Localization.json: no texts in English, the language shown by default"});
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "TXT_FREE") << "checking loads nothing into the game";
}

TEST_F(LocalizationTableTest, TheBootLoadsTheTableBeforeItsFirstStep) {
    Write(R"({"English": {"TXT_FREE": "Free"}})");
    // No frame is stepped: adding the boot loader alone must load the texts, while the first step
    // runs only some frames later.
    platform::GameObject::Create("Boot")->AddComponent<BootLoader>();
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "Free");
}

// Every language speaks every key of the default language, which the code's keys are added to
// first: a key another language lacks would show as itself once a player picks that language.
TEST_F(LocalizationTableTest, ALanguageLackingATextOfTheDefaultLanguageIsNamedKeyByKey) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::string> gaps;
    };
    // Gaps are looked for in one direction, from English to the others, and the order of the keys
    // does not matter. Without English the result is empty, as Parse reports that problem itself.
    const Case cases[] = {
        {"all there", R"({"English": {"TXT_A": "A", "TXT_B": "B"}, "French": {"TXT_B": "Bé", "TXT_A": "À"}})", {}},
        {"one lacking",
         R"({"English": {"TXT_A": "A", "TXT_B": "B"}, "French": {"TXT_A": "À"}})",
         {"Localization.json.French: no text for TXT_B, which English has: the key itself would show"}},
        {"two languages lacking",
         R"({"English": {"TXT_A": "A"}, "French": {}, "German": {"TXT_A": "A"}, "Italian": {}})",
         {"Localization.json.French: no text for TXT_A, which English has: the key itself would show",
          "Localization.json.Italian: no text for TXT_A, which English has: the key itself would show"}},
        // A text only another language has is shown by nobody in English: no gap of English.
        {"an extra text", R"({"English": {"TXT_A": "A"}, "French": {"TXT_A": "À", "TXT_Z": "Z"}})", {}},
        {"no default language", R"({"French": {"TXT_A": "À"}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LocalizationTable::Gaps(LocalizationTable::Parse(c.json).table), c.gaps);
    }
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    const LocalizationTable::Parsed shipped = LocalizationTable::Read();
    // Guards the next check, which would pass without comparing anything if only English shipped.
    EXPECT_GE(shipped.table.size(), 2u) << "a second language ships";
    EXPECT_EQ(LocalizationTable::Gaps(shipped.table), std::vector<std::string>{});
}

// Labels built before a switch hear of it: the texts loaded and every change of the language
// shown, and nothing else.
TEST_F(LocalizationTableTest, ListenersHearEachChangeOfTheTextsShown) {
    Write(R"({"English": {"TXT_FREE": "Free"}, "French": {"TXT_FREE": "Gratuit"}})");
    int heard = 0;
    // The listener refers to a local counter, so it must not be called after this test ends.
    LocalizationTable::LanguageChanged().Add([&heard] { ++heard; });
    LocalizationTable::UseLanguage("French");
    EXPECT_EQ(heard, 1) << "before the texts, the language alone";
    EXPECT_TRUE(LocalizationTable::Load().empty());
    // A lower bound, because loading may notify more than once; the exact counts below start from
    // the number reached here.
    EXPECT_GE(heard, 2) << "the texts loaded";
    const int loaded = heard;
    LocalizationTable::UseLanguage("French");
    EXPECT_EQ(heard, loaded) << "the same language again";
    LocalizationTable::UseLanguage("English");
    EXPECT_EQ(heard, loaded + 1);
    // From here English shows, so asking for Latin changes nothing on screen and must stay silent.
    // The switch to French after it is the second change since loading.
    LocalizationTable::UseLanguage("Latin");
    EXPECT_EQ(heard, loaded + 1) << "a language the texts lack shows English, which shows already";
    LocalizationTable::UseLanguage("French");
    EXPECT_EQ(heard, loaded + 2);
    // The language still changes after the reset, which shows that the count stands still because
    // the listener is gone and not because nothing happened.
    platform::Engine::Reset();
    LocalizationTable::UseLanguage("French");
    EXPECT_EQ(Localization::CurrentLanguage(), "French");
    EXPECT_EQ(heard, loaded + 2) << "a reset drops the listeners";
}

}  // namespace
}  // namespace gatehold
