/*
 * Exercises the process-wide preference store, from typed reads and writes in memory to its JSON
 * file on disk. Most persistence tests open the store on a temporary folder, set values, write
 * them with Save or Close, then reopen the folder or read the file directly. Others plant a file
 * first, to see what the store accepts and what it moves aside. The fixture closes the store
 * around each test and captures the log, so that tests can check which problems were reported.
 */
#include "platform/Preferences.h"

#include "platform/FileSystem.h"

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace gatehold::platform {
namespace {

using test::LogCapture;
using test::TempFolder;

using test::Put;

// The store is process-wide: each test starts with it closed and closes it before its folder
// goes, so that a final save cannot bring the folder back.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Preferences::Close(); }
    void TearDown() override { Preferences::Close(); }

    fs::path File() const { return folder_ / Preferences::kFileName; }
    std::optional<std::string> FileText() const { return FileSystem::ReadFile(File()); }
    // Null when the file is missing or not JSON.
    json FileJson() const {
        // With exceptions turned off, malformed text gives a discarded value that equals none of
        // the expected documents, so a comparison fails instead of the parser throwing.
        const auto text = FileText();
        return text ? json::parse(*text, nullptr, false) : json();
    }

    // gtest makes a new fixture object for each test, so neither the folder nor the captured lines
    // carry over.
    TempFolder folder_;
    LogCapture log_;
};

TEST_F(PreferencesTest, ValuesAreTypedAndAWrongTypeReadsAsTheDefault) {
    // The store is not opened in this test: typed access works in memory alone.
    Preferences::SetInt("i", 42);
    Preferences::SetFloat("f", 2.5f);
    Preferences::SetString("s", "text");

    EXPECT_EQ(Preferences::GetInt("i"), 42);
    EXPECT_EQ(Preferences::GetFloat("f"), 2.5f);
    EXPECT_EQ(Preferences::GetString("s"), "text");

    // Each key read as each type it does not hold.
    for (const char* key : {"f", "s", "missing"}) EXPECT_EQ(Preferences::GetInt(key, -7), -7) << key;
    // The defaults passed here are unlike 0 and the stored values, so a silent conversion would
    // show. Even the int 42 is not widened when read as a float.
    for (const char* key : {"i", "s", "missing"}) EXPECT_EQ(Preferences::GetFloat(key, -7.5f), -7.5f) << key;
    for (const char* key : {"i", "f", "missing"}) EXPECT_EQ(Preferences::GetString(key, "none"), "none") << key;
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("missing"), "");

    // Setting a key with another type replaces the value: the old type reads as the default.
    Preferences::SetString("i", "now text");
    EXPECT_EQ(Preferences::GetInt("i"), 0);
    EXPECT_EQ(Preferences::GetString("i"), "now text");
}

TEST_F(PreferencesTest, HasKeyDeleteKeyAndDeleteAll) {
    EXPECT_FALSE(Preferences::HasKey("a"));
    Preferences::SetInt("a", 0);  // a stored default is still a key
    Preferences::SetString("b", "");
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    Preferences::DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopen) {
    Preferences::Open(folder_.Path());
    Preferences::SetInt("max", std::numeric_limits<int32_t>::max());
    Preferences::SetInt("min", std::numeric_limits<int32_t>::min());
    Preferences::SetFloat("tenth", 0.1f);
    // The smallest subnormal and the largest finite float show that the text form keeps enough
    // digits and exponent range to give back the exact value.
    Preferences::SetFloat("tiny", FLT_TRUE_MIN);
    Preferences::SetFloat("big", -FLT_MAX);
    // JSON has no number for NaN or infinity and nlohmann writes them as null. The store refuses
    // null among the floats when it loads, so it must save these values in some other form.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("inf", -std::numeric_limits<float>::infinity());
    Preferences::SetString("quoted", "say \"hi\"\n\ttab \\ slash");
    Preferences::SetString("unicode", "k\xC3\xB6nig \xE2\x9C\x93");
    Preferences::SetString("", "empty key");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Close();
    // Close empties the memory, which proves that the values read below come from the file.
    EXPECT_FALSE(Preferences::HasKey("max"));

    Preferences::Open(folder_.Path());
    EXPECT_EQ(Preferences::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Preferences::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(Preferences::GetFloat("big"), -FLT_MAX);
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Preferences::GetString("quoted"), "say \"hi\"\n\ttab \\ slash");
    EXPECT_EQ(Preferences::GetString("unicode"), "k\xC3\xB6nig \xE2\x9C\x93");
    EXPECT_EQ(Preferences::GetString(""), "empty key");
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PreferencesTest, TheFileHoldsOneSectionPerType) {
    Preferences::Open(folder_.Path());
    Preferences::SetInt("level", 3);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetString("name", "p1");
    ASSERT_TRUE(Preferences::Save());
    // Comparing parsed documents leaves the order of members and the white space of the file open.
    EXPECT_EQ(FileJson(),
              json::parse(R"({"ints":{"level":3},"floats":{"volume":0.5},"strings":{"name":"p1"}})"));
}

TEST_F(PreferencesTest, SaveWritesOnlyWhenSomethingChanged) {
    Preferences::Open(folder_.Path());
    // With nothing set, Save reports success but creates no file.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(fs::exists(File()));

    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    // Written by someone else after the save: an unchanged store must not write over it.
    const std::string outside = R"({"ints":{"a":2}})";
    // The planted value 2 differs from the 1 in memory, so a needless write would change the text.
    Put(File(), outside);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("a", 1);  // the value it already has
    Preferences::DeleteKey("b");  // a key it does not have
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(FileText(), outside);

    // A real change writes the store as it is in memory, replacing what was planted.
    Preferences::SetInt("a", 5);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(FileJson()["ints"]["a"], 5);

    // DeleteAll counts as a change that Close must save. The three sections stay in the file as
    // empty objects.
    Preferences::DeleteAll();
    Preferences::Close();
    EXPECT_EQ(FileJson(), json::parse(R"({"ints":{},"floats":{},"strings":{}})"));
}

TEST_F(PreferencesTest, DeletionsAreSavedToo) {
    Preferences::Open(folder_.Path());
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteKey("a");
    // No Save comes before this, so the deletion reaches the file through Close alone.
    Preferences::Close();
    Preferences::Open(folder_.Path());
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);
    Preferences::DeleteAll();
    Preferences::Close();
    Preferences::Open(folder_.Path());
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, CloseAndOpeningAnotherFolderSaveTheOpenStore) {
    TempFolder other;
    Preferences::Open(folder_.Path());
    Preferences::SetString("where", "first");
    // Opening a second folder first saves the open store to its own folder, then replaces the
    // contents in memory, so "where" is unknown until it is set again.
    Preferences::Open(other.Path());
    EXPECT_FALSE(Preferences::HasKey("where"));
    Preferences::SetString("where", "second");
    Preferences::Close();

    Preferences::Open(folder_.Path());
    EXPECT_EQ(Preferences::GetString("where"), "first");
    Preferences::Open(other.Path());
    EXPECT_EQ(Preferences::GetString("where"), "second");
}

TEST_F(PreferencesTest, WithoutOpenNothingIsWritten) {
    Preferences::SetInt("a", 1);
    // Without an open folder there is nowhere to write, and Save counts that as success, not
    // failure.
    EXPECT_TRUE(Preferences::Save());
    Preferences::Close();
    EXPECT_TRUE(fs::is_empty(folder_.Path()));
    // Values set before Open do not leak into the opened store.
    Preferences::SetInt("early", 1);
    Preferences::Open(folder_.Path());
    EXPECT_FALSE(Preferences::HasKey("early"));
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    Preferences::Open(folder_.Path());
    Preferences::SetInt("a", 1);
    // A directory at the file's path makes the write fail while the folder itself stays usable.
    fs::create_directory(File());  // something that cannot be replaced by a file
    EXPECT_FALSE(Preferences::Save());
    EXPECT_GE(log_.Count(LogLevel::Error), 1);
    fs::remove(File());
    // Nothing was set since the failure, so this writes just because the failed save left its
    // changes marked as unsaved.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(FileJson()["ints"]["a"], 1);
}

TEST_F(PreferencesTest, AnUnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Cutting the last three characters leaves the string "x" unterminated. The ints section
    // before the cut is complete, yet its "a" must not be loaded: a file is taken whole or not at
    // all.
    const std::string validStart = R"({"ints":{"a":1},"strings":{"b":"x"}})";
    // Besides broken JSON, the rows cover a root or section that is not an object, values of the
    // wrong type, and numbers just outside int32 or beyond float. One row has the same key in two
    // sections, which cannot stand since a key holds one type; the last has bytes that are not
    // UTF-8.
    const std::string cases[] = {
        "",
        "not json {",
        validStart.substr(0, validStart.size() - 3),
        "[1, 2]",
        "\"text\"",
        "null",
        R"({"ints":[]})",
        R"({"ints":{"a":"1"}})",
        R"({"ints":{"a":1.5}})",
        R"({"ints":{"a":true}})",
        R"({"ints":{"a":2147483648}})",
        R"({"ints":{"a":-2147483649}})",
        R"({"floats":{"a":1e300}})",
        R"({"floats":{"a":"fast"}})",
        R"({"floats":{"a":null}})",
        R"({"strings":{"a":5}})",
        R"({"ints":{"a":1},"strings":{"a":"x"}})",
        "{\"strings\":{\"a\":\"\xff\xfe\"}}",
    };
    for (const auto& content : cases) {
        SCOPED_TRACE(content);
        TempFolder folder;
        const fs::path file = folder / Preferences::kFileName;
        Put(file, content);
        // Drops the lines of earlier rows, so the error found below belongs to this one.
        log_.Clear();
        Preferences::Open(folder.Path());

        EXPECT_FALSE(Preferences::HasKey("a"));
        EXPECT_FALSE(Preferences::HasKey("b"));
        EXPECT_FALSE(fs::exists(file));
        // The file is renamed, not deleted or rewritten: its content is still there byte for byte.
        EXPECT_EQ(FileSystem::ReadFile(folder / "preferences.json.corrupt-1"), content);
        EXPECT_TRUE(log_.Has(LogLevel::Error, file.string()));

        // The store goes on working with the same file.
        Preferences::SetInt("fresh", 1);
        Preferences::Close();
        Preferences::Open(folder.Path());
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
        // The store must be closed before `folder` goes at the end of this pass, or a later save
        // could write to a folder that is gone.
        Preferences::Close();
    }
}

TEST_F(PreferencesTest, AnotherUnusableFileTakesTheNextFreeName) {
    Put(folder_ / "preferences.json.corrupt-1", "earlier");
    Put(File(), "{broken");
    Preferences::Open(folder_.Path());
    // The name with 1 is taken, so the new file gets 2 and the earlier copy is left as it was.
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "preferences.json.corrupt-1"), "earlier");
    EXPECT_EQ(FileSystem::ReadFile(folder_ / "preferences.json.corrupt-2"), "{broken");
}

TEST_F(PreferencesTest, LenientWhereNothingIsLost) {
    // Missing sections, whole numbers among the floats and members of later versions.
    Put(File(), R"({"floats":{"f":3},"version":2})");
    Preferences::Open(folder_.Path());
    // A whole number in the floats section loads as a float, although GetFloat refuses a key
    // stored as an int.
    EXPECT_EQ(Preferences::GetFloat("f"), 3.0f);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsSavedRatherThanLost) {
    Preferences::Open(folder_.Path());
    Preferences::SetString("bad", "a\xff");
    Preferences::SetInt("good", 7);
    // By default nlohmann throws when it writes text that is not UTF-8. One bad string must not
    // cost the other values, so the save succeeds with a warning.
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "UTF-8"));
    Preferences::Close();
    Preferences::Open(folder_.Path());
    EXPECT_EQ(Preferences::GetInt("good"), 7);
    // The byte ff came back as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    EXPECT_EQ(Preferences::GetString("bad"), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace gatehold::platform
