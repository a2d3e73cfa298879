/*
 * Checks the life of a singleton settings asset: the first Ins() loads it from its JSON file, it
 * is kept until Reload(), and it is null while the file is missing or broken. The two small assets
 * defined here are loaded from a temporary config root, and the fixture captures the log. A load
 * reads the fields through Visit and runs Init once on the new object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/boot/SingletonScriptObject.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"
#include "platform/engine/Resources.h"

namespace gatehold {
namespace {

using platform::LogLevel;
using platform::Resources;

class TuningAsset : public SingletonScriptObject<TuningAsset> {
    GATEHOLD_ASSET(TuningAsset)
public:
    // These initial values are what a field keeps when the JSON leaves it out. inits counts the
    // Init calls and is not visited, so it is not read from the file.
    int speed = 1;
    std::string label = "default";
    int inits = 0;

    template <class V>
    void Visit(V& v) {
        v("speed", speed);
        v("label", label);
    }
    // Where the assets build their look-up indexes.
    void Init() { ++inits; }
};

class SettingsAsset : public ::testing::Test {
protected:
    // The config root has to point at the temporary folder before a test calls Ins().
    void SetUp() override { Resources::SetConfigRoot(folder_.Path().string()); }

    void Write(const std::string& text) {
        std::filesystem::create_directories(folder_ / "GameAssets");
        std::ofstream(folder_ / "GameAssets/TuningAsset.json") << text;
    }
    void Remove() { std::filesystem::remove(folder_ / "GameAssets/TuningAsset.json"); }

    test::TempFolder folder_;
    test::LogCapture log_;
};

TEST_F(SettingsAsset, LoadsOnceAndAnswersTheSameObject) {
    Write(R"({"speed": 7})");
    TuningAsset* asset = TuningAsset::Ins();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->speed, 7);
    EXPECT_EQ(asset->label, "default");
    EXPECT_EQ(asset->inits, 1);

    Write(R"({"speed": 9})");
    // The changed file is not looked at: the instance, its speed of 7 and its Init count stay
    // until Reload is called.
    EXPECT_EQ(TuningAsset::Ins(), asset);
    EXPECT_EQ(asset->speed, 7);
    EXPECT_EQ(asset->inits, 1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

struct ListsTable {
    std::vector<int> rows;
    template <class V>
    void Visit(V& v) {
        v("rows", rows);
    }
};

class ListsAsset : public SingletonScriptObject<ListsAsset> {
    GATEHOLD_ASSET(ListsAsset)
public:
    int speed = 0;
    std::vector<int> tiers;
    std::vector<std::string> names;
    ListsTable table;

    template <class V>
    void Visit(V& v) {
        v("speed", speed);
        v("tiers", tiers);
        v("names", names);
        v("table", table);
    }
};

TEST_F(SettingsAsset, EveryGoodLoadIsTracedWithTheLengthOfEachList) {
    const auto file = folder_ / "GameAssets/ListsAsset.json";
    auto write = [&](const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    test::TraceRecorder trace;
    // Both the file and Visit have tiers before names, but the trace is expected to list names
    // first.
    write(R"({"speed": 7, "tiers": [1, 2, 3], "names": [], "table": {"rows": [1]}})");
    ASSERT_NE(ListsAsset::Ins(), nullptr);
    // Lists that the file leaves out get no count, so this load is traced without the parentheses.
    write(R"({"speed": 8})");
    ListsAsset::Reload();
    write(R"({"speed": )");
    ListsAsset::Reload();
    std::filesystem::remove(file);
    ListsAsset::Reload();

    std::vector<std::string> lines;
    for (const auto& [frame, line] : trace.lines) lines.push_back(line);
    // Lists nested deeper are not counted; broken and missing files trace nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"settings: ListsAsset loaded (names 0, tiers 3)", "settings: ListsAsset loaded"}));
    EXPECT_EQ(log_.Count(LogLevel::Error), 2) << "the broken and the missing file";
}

TEST_F(SettingsAsset, ReloadReplacesTheInstanceAndRunsInitOnTheNewOne) {
    Write(R"({"speed": 7})");
    TuningAsset* old = TuningAsset::Ins();
    Write(R"({"speed": 9, "label": "fast"})");
    TuningAsset::Reload();

    TuningAsset* fresh = TuningAsset::Ins();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->speed, 9);
    EXPECT_EQ(fresh->label, "fast");
    // The count is 1 and not 2 because Init ran on a new object, not again on the old one.
    EXPECT_EQ(fresh->inits, 1);
    // Whoever still holds the replaced asset can read it.
    EXPECT_EQ(old->speed, 7);

    // A Reload that finds no file does not fall back to the asset loaded before.
    Remove();
    TuningAsset::Reload();
    EXPECT_EQ(TuningAsset::Ins(), nullptr);
}

TEST_F(SettingsAsset, MissingAssetIsReportedOnceAndLookedForAgain) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TuningAsset::Ins(), nullptr);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Has(LogLevel::Error, "GameAssets/TuningAsset"));

    // A failed look-up is not final: once the file exists, the next Ins() loads it without a
    // Reload.
    Write(R"({"speed": 3})");
    ASSERT_NE(TuningAsset::Ins(), nullptr);
    EXPECT_EQ(TuningAsset::Ins()->speed, 3);
    EXPECT_EQ(TuningAsset::Ins()->inits, 1);
}

TEST_F(SettingsAsset, BrokenAssetIsReportedWithFileAndMember) {
    struct Case {
        const char* text;
        const char* where;
    };
    // In turn: a text that is cut off, wrong types for speed and label, a member that Visit does
    // not name, and an array instead of an object. When one member is the cause, the path ends in
    // its name.
    const Case cases[] = {
        {R"({"speed": 7)", "GameAssets/TuningAsset.json"},
        {R"({"speed": "fast"})", "GameAssets/TuningAsset.json.speed"},
        {R"({"label": 4})", "GameAssets/TuningAsset.json.label"},
        {R"({"sped": 4})", "GameAssets/TuningAsset.json.sped"},
        {R"([1, 2])", "GameAssets/TuningAsset.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log_.Clear();
        Write(c.text);
        // No Reload is needed between cases, since a failed load leaves no instance and Ins()
        // reads the file again.
        EXPECT_EQ(TuningAsset::Ins(), nullptr);
        EXPECT_EQ(log_.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log_.Has(LogLevel::Error, c.where));
    }
}

TEST_F(SettingsAsset, BrokenAfterMissingIsStillReported) {
    EXPECT_EQ(TuningAsset::Ins(), nullptr);
    Write(R"({"speed": "fast"})");
    EXPECT_EQ(TuningAsset::Ins(), nullptr);
    EXPECT_EQ(TuningAsset::Ins(), nullptr);
    // One error is for the missing file and one for the broken file; the second Ins() on the same
    // broken file adds none.
    EXPECT_EQ(log_.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log_.Has(LogLevel::Error, "GameAssets/TuningAsset.json.speed"));
}

}  // namespace
}  // namespace gatehold
