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
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::Localization;
using platform::LogLevel;

class LocalizationTableTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Resources::SetConfigRoot(config_.Path().string()); }
    void Write(const std::string& json) { test::Put(config_ / "Localization.json", json); }

    test::TempFolder config_;
};

// The shipped table must be keyed by the language a new save sets, or every text shows its key.
TEST_F(LocalizationTableTest, TheShippedTableSpeaksTheLanguageOfANewSave) {
    platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR);
    EXPECT_TRUE(LocalizationTable::Load().empty());
    Localization::SetLanguage(UserSaveData().currentLanguage);
    EXPECT_EQ(StringExt::ToLocalized("TXT_FREE"), "Free");
    EXPECT_EQ(StringExt::ToLocalized("TXT_MAX"), "MAX");
    EXPECT_EQ(StringExt::ToLocalized("TXT_NOT_THERE"), "TXT_NOT_THERE") << "a missing key shows the key";
}

TEST_F(LocalizationTableTest, TextsFollowTheCurrentLanguage) {
    Write(R"({"en": {"TXT_FREE": "Free", "TXT_OK": "OK"}, "fr": {"TXT_FREE": "Gratuit"}})");
    EXPECT_TRUE(LocalizationTable::Load().empty());
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "Free");
    Localization::SetLanguage("fr");
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "Gratuit");
    EXPECT_EQ(Localization::Translate("TXT_OK"), "TXT_OK") << "no fallback to another language";
}

TEST_F(LocalizationTableTest, MalformedEntriesAreLeftOutNamingWhereTheyAre) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> errors;
        size_t languages;
    };
    const Case cases[] = {
        {"not JSON", "{\"en\": ", {"Localization.json: not a JSON object of languages"}, 0},
        {"a list", "[1, 2]", {"Localization.json: not a JSON object of languages"}, 0},
        {"a language that is text", R"({"en": "Free", "fr": {"TXT_FREE": "Gratuit"}})",
         {"Localization.json.en: expected an object of texts"}, 1},
        {"a text that is a number", R"({"en": {"TXT_FREE": "Free", "TXT_N": 3, "TXT_E": null}})",
         {"Localization.json.en.TXT_E: expected a text", "Localization.json.en.TXT_N: expected a text"}, 1},
        {"a language without a name", R"({"": {"TXT_FREE": "Free"}})", {"Localization.json: a language without a name"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = LocalizationTable::Parse(c.json);
        EXPECT_EQ(parsed.errors, c.errors);
        EXPECT_EQ(parsed.table.size(), c.languages);
    }
    const auto mixed = LocalizationTable::Parse(R"({"en": {"TXT_FREE": "Free", "TXT_N": 3}})");
    EXPECT_EQ(mixed.table.at("en").at("TXT_FREE"), "Free") << "the good entries stay";
    EXPECT_EQ(mixed.table.at("en").count("TXT_N"), 0u);
}

TEST_F(LocalizationTableTest, LoadingLogsEachProblemAndAMissingFileShowsTheKeys) {
    test::LogRecorder log;
    EXPECT_EQ(LocalizationTable::Load(), std::vector<std::string>{"Localization.json: missing"});
    EXPECT_TRUE(log.Has(LogLevel::Warning, "every text shows its key"));
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "TXT_FREE");

    Write(R"({"en": {"TXT_FREE": 0}})");
    EXPECT_EQ(LocalizationTable::Load().size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Localization.json.en.TXT_FREE: expected a text"));
}

TEST_F(LocalizationTableTest, TheContentCheckCountsTheTextsAndNamesEachBadEntry) {
    auto report = [] {
        for (const AssetReport& r : ContentCheck::Run())
            if (r.asset == LocalizationTable::kResource) return r;
        return AssetReport{};
    };
    EXPECT_EQ(report().errors, std::vector<std::string>{"Localization.json: missing"});
    Write(R"({"en": {"TXT_FREE": "Free", "TXT_OK": "OK"}, "fr": {"TXT_FREE": "Gratuit", "TXT_OK": ["OK"]}})");
    const AssetReport broken = report();
    EXPECT_EQ(broken.counts, "2 languages, 3 texts");
    EXPECT_EQ(broken.errors, std::vector<std::string>{"Localization.json.fr.TXT_OK: expected a text"});
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "TXT_FREE") << "checking loads nothing into the game";
}

TEST_F(LocalizationTableTest, TheBootLoadsTheTableBeforeItsFirstStep) {
    Write(R"({"en": {"TXT_FREE": "Free"}})");
    platform::GameObject::Create("Boot")->AddComponent<BootLoader>();
    EXPECT_EQ(Localization::Translate("TXT_FREE"), "Free");
}

}  // namespace
}  // namespace gatehold
