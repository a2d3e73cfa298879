/*
 * Runs the LocalData store against a temporary folder, a fake clock and hand-stepped engine
 * frames, and checks what reaches the disk and when. Small block types provide the situations: one
 * logs its hooks, one prunes its ids when an asset is present, and one changes another block while
 * it is being created. LocalData::Get creates or loads a block, and Stored then reads its file
 * back for comparison with the block in memory and its dirty flag. The clock and the data path
 * have to be set before the first Get, so tests that need several runs reset the process and set
 * both again before asking for a block.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/data/LocalData.h"
#include "framework/data/SaveFileCodec.h"
#include "framework/data/SaveStore.h"
#include "framework/data/SecuritySettings.h"
#include "platform/Application.h"
#include "platform/FileSystem.h"
#include "tests/platform/TempFolder.h"
#include "platform/WallClock.h"
#include "platform/engine/Resources.h"
#include "tests/support/Capture.h"
#include "tests/support/TestEnvironment.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using platform::Engine;

// A block shaped like the simplest real one, with a record of the hooks the store ran.
class NoteBlock : public UserDataBlock<NoteBlock> {
    GATEHOLD_BLOCK(NoteBlock)
public:
    std::string text = "fresh";
    int32_t count = -1;  // a member added later: older files lack it
    // Left out of Visit, so it is not saved and a block starts each run with an empty list.
    std::vector<std::string> hooks;

    void OnInit() override {
        BaseUserData::OnInit();
        hooks.push_back("OnInit");
    }
    void OnLoad() override {
        hooks.push_back("OnLoad");
        // Reaching the store again during the load gives this very block.
        sameDuringLoad = NoteBlock::Ins() == this;
    }
    void OnPause() override { hooks.push_back("OnPause"); }
    void OnQuit() override {
        hooks.push_back("OnQuit");
        ++quits;
    }
    bool sameDuringLoad = false;
    // Outlives the block, which goes with the store at quit.
    static inline int quits = 0;

    template <class V>
    void Visit(V& v) {
        // The order of these calls is the order of the members in the stored JSON, which the tests
        // compare as whole strings.
        v("text", text);
        v("count", count);
    }
};

class OtherBlock : public UserDataBlock<OtherBlock> {
    GATEHOLD_BLOCK(OtherBlock)
public:
    int32_t value = 0;
    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
};

// A block that prunes against a settings asset, and one that another block's first creation
// changes on the way (as a new player's save record gives the inventory its starting cards).
class PrunedBlock : public UserDataBlock<PrunedBlock> {
    GATEHOLD_BLOCK(PrunedBlock)
public:
    // Static so that a test can set it before the block exists. Each test that turns it off turns
    // it on again, or later tests in the same process would also find the asset missing.
    static inline bool assetLoaded = true;
    std::vector<int32_t> ids;
    void OnLoad() override {
        if (assetLoaded) ids.clear();  // as if every saved id were an orphan
    }
    // Naming an asset here makes the store refuse to write the block for the whole run, which
    // protects ids that could not be checked.
    std::vector<std::string> MissingAssets() const override {
        return assetLoaded ? std::vector<std::string>{} : std::vector<std::string>{"GameAssets/PrunedAsset"};
    }
    template <class V>
    void Visit(V& v) {
        v("ids", ids);
    }
};

class MakerBlock : public UserDataBlock<MakerBlock> {
    GATEHOLD_BLOCK(MakerBlock)
public:
    std::vector<int32_t> made;
    void OnInit() override {
        BaseUserData::OnInit();
        OtherBlock* other = OtherBlock::Ins();
        // The other block is changed and marked dirty but not saved, so it depends on the load of
        // this block to write it. The same 42 goes into made, which lets a test see whether the
        // two files agree.
        other->value = 42;
        other->dirty = true;
        made.push_back(other->value);
    }
    template <class V>
    void Visit(V& v) {
        v("made", made);
    }
};

// A block with nothing in it, for one more load.
class LaterBlock : public UserDataBlock<LaterBlock> {
    GATEHOLD_BLOCK(LaterBlock)
public:
    template <class V>
    void Visit(V&) {}
};

class LocalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The date shows up again in the names of files moved aside: 10:00:00 UTC on 25 December
        // 2026 becomes 20261225T100000Z.
        clock_ = platform::FakeWallClock::Install(platform::DateTime(2026, 12, 25, 10, 0, 0, platform::DateTimeKind::Utc));
        platform::Application::SetPersistentDataPath(folder_.Path().string());
    }
    std::string Folder() const { return folder_.Path().string(); }
    // The JSON text stored for a block, or "" when it has no readable file.
    std::string Stored(const std::string& type) const {
        auto read = SaveStore::Read(Folder(), type);
        return read.status == SaveStore::ReadStatus::Ok ? read.json : "";
    }
    // The timed save is triggered by an engine step but measures its period on the fake clock, so
    // tests advance the clock first and then step once.
    void Frame() { Engine::Step(1.0 / 60); }

    test::TempFolder folder_;
    std::shared_ptr<platform::FakeWallClock> clock_;
};

TEST_F(LocalDataTest, TheFirstGetCreatesInitsLoadsAndWritesAtOnce) {
    NoteBlock* block = LocalData::Get<NoteBlock>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->hooks, (std::vector<std::string>{"OnInit", "OnLoad"}));
    EXPECT_TRUE(block->sameDuringLoad);
    EXPECT_TRUE(block->dirty) << "the first write leaves the flag set";
    EXPECT_EQ(Stored("NoteBlock"), R"({"text":"fresh","count":-1,"$type":"NoteBlock"})");
    EXPECT_TRUE(fs::exists(folder_ / SaveFileCodec::EncodeFileName("NoteBlock")));
    EXPECT_EQ(LocalData::Get<NoteBlock>(), block);
}

TEST_F(LocalDataTest, ASavedBlockLoadsWithDefaultsForMembersTheFileLacks) {
    // The file lacks count and has a member the block does not know. The first keeps its default
    // of -1 and the second is ignored.
    ASSERT_TRUE(SaveStore::Write(Folder(), "NoteBlock", R"({"text":"kept","unknown":5,"$type":"NoteBlock"})"));
    NoteBlock* block = LocalData::Get<NoteBlock>();
    EXPECT_EQ(block->text, "kept");
    EXPECT_EQ(block->count, -1);
    // OnInit is for blocks that start new; a block read from its file gets OnLoad alone.
    EXPECT_EQ(block->hooks, std::vector<std::string>{"OnLoad"});
    EXPECT_FALSE(block->dirty);
}

TEST_F(LocalDataTest, TheTimedSaveFiresOnlyAfterThePeriodAndLeavesBlocksDirty) {
    NoteBlock* block = LocalData::Get<NoteBlock>();
    block->text = "changed";
    // The period has to be exceeded: 300 seconds after the start nothing is written, and the 301st
    // second makes the save due. It then restarts, which is why the later step advances by 301
    // again.
    clock_->AdvanceSeconds(5 * 60);
    Frame();
    EXPECT_NE(Stored("NoteBlock").find("fresh"), std::string::npos) << "exactly five minutes is not more than five";
    clock_->AdvanceSeconds(1);
    Frame();
    EXPECT_NE(Stored("NoteBlock").find("changed"), std::string::npos);
    EXPECT_TRUE(block->dirty);
    block->text = "again";
    clock_->AdvanceSeconds(5 * 60 + 1);
    Frame();
    EXPECT_NE(Stored("NoteBlock").find("again"), std::string::npos) << "still dirty, so written again";
}

TEST_F(LocalDataTest, OnlyTheBlocksOwnSaveClearsDirty) {
    NoteBlock* block = LocalData::Get<NoteBlock>();
    block->text = "saved";
    block->Save();
    EXPECT_FALSE(block->dirty);
    EXPECT_NE(Stored("NoteBlock").find("saved"), std::string::npos);
    // Assigning a field does not set dirty. After a Save, code that changes the block has to set
    // the flag or save again, or the timed save and the pause pass it by.
    block->text = "later";
    clock_->AdvanceSeconds(6 * 60);
    Frame();
    EXPECT_EQ(Stored("NoteBlock").find("later"), std::string::npos) << "a clean block is not written by the timed save";
}

TEST_F(LocalDataTest, PauseWritesDirtyBlocksAndQuitWritesEveryBlock) {
    NoteBlock* note = LocalData::Get<NoteBlock>();
    OtherBlock* other = LocalData::Get<OtherBlock>();
    other->Save();  // clean from here on
    note->text = "paused";
    // Changed without setting dirty, so the pause leaves 0 in the file. The quit ignores the flag
    // and writes the 7.
    other->value = 7;
    Engine::SendApplicationPause(true);
    EXPECT_NE(Stored("NoteBlock").find("paused"), std::string::npos);
    EXPECT_EQ(Stored("OtherBlock"), R"({"value":0,"$type":"OtherBlock"})");
    Engine::SendApplicationPause(false);
    EXPECT_EQ(note->hooks.back(), "OnPause") << "resuming runs nothing";
    Engine::Quit();
    EXPECT_EQ(Stored("OtherBlock"), R"({"value":7,"$type":"OtherBlock"})");
    EXPECT_FALSE(fs::exists(folder_ / SaveFileCodec::EncodeFileName("UserData"))) << "a block never asked for";
}

TEST_F(LocalDataTest, AnUnreadableFileIsMovedAsideAndTheBlockStartsNew) {
    const fs::path file = folder_ / SaveFileCodec::EncodeFileName("NoteBlock");
    // The two empty strings are not used as file content; the loop writes those cases through
    // SaveStore instead.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not Base64", "%%%"},
        {"wrong password", SaveFileCodec::Encode(R"({"text":"x"})", "otherwords")},
        {"not JSON", ""},  // filled below: a well-encrypted file of garbage
        {"wrong member kind", ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The reset drops the store of the previous case, so the Get below loads from disk again
        // instead of returning the block already in memory.
        test::ResetProcess();
        SetUp();
        // A file moved aside by the previous case has the same time in its name and would raise
        // the count below to 2.
        for (auto& entry : fs::directory_iterator(folder_.Path())) fs::remove(entry.path());
        // Cases 2 and 3 are written with the right password, so they decode well and fail later:
        // one is JSON cut off after a key, the other has a number where text is expected. The
        // first two are put down as raw content and fail in decoding.
        if (i == 2) {
            ASSERT_TRUE(SaveStore::Write(Folder(), "NoteBlock", "{\"text\":"));
        } else if (i == 3) {
            ASSERT_TRUE(SaveStore::Write(Folder(), "NoteBlock", R"({"text":12,"$type":"NoteBlock"})"));
        } else {
            test::Put(file, cases[i].second);
        }
        test::LogRecorder log;
        NoteBlock* block = LocalData::Get<NoteBlock>();
        ASSERT_NE(block, nullptr) << cases[i].first;
        EXPECT_EQ(block->text, "fresh") << cases[i].first;
        EXPECT_EQ(block->hooks.front(), "OnInit") << cases[i].first;
        EXPECT_TRUE(log.Has(platform::LogLevel::Error, file.string())) << cases[i].first;
        int aside = 0;
        for (auto& entry : fs::directory_iterator(folder_.Path()))
            aside += entry.path().filename().string().find(".corrupt-20261225T100000Z") != std::string::npos ? 1 : 0;
        EXPECT_EQ(aside, 1) << cases[i].first << ": the bad file is kept under a new name";
        // The new block takes over the original file name at once, since the bad file has been
        // moved out of the way.
        EXPECT_NE(Stored("NoteBlock").find("fresh"), std::string::npos) << cases[i].first;
    }
}

TEST_F(LocalDataTest, WithoutSecuritySettingsFilesAreNeitherMovedNorOverwritten) {
    // Written while the settings can still be found, so that there is a real file to protect.
    ASSERT_TRUE(SaveStore::Write(Folder(), "NoteBlock", R"({"text":"kept","$type":"NoteBlock"})"));
    const fs::path file = folder_ / SaveFileCodec::EncodeFileName("NoteBlock");
    auto before = platform::FileSystem::ReadFile(file);
    test::TempFolder emptyConfig;
    test::ResetProcess();
    SetUp();
    // Set after the reset and before the first Get, so the new run finds no settings from its
    // start.
    platform::Resources::SetConfigRoot(emptyConfig.Path().string());
    test::LogRecorder log;
    NoteBlock* block = LocalData::Get<NoteBlock>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->text, "fresh");
    block->Save();
    Engine::Quit();
    // Comparing bytes is stricter than comparing JSON: even a rewrite of the same content gives
    // different bytes.
    EXPECT_EQ(platform::FileSystem::ReadFile(file), before);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "no security settings"));
}

TEST_F(LocalDataTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverWrittenOver) {
    const fs::path file = folder_ / SaveFileCodec::EncodeFileName("NoteBlock");
    // Both cases put something under the block's file name that cannot be opened and read as a
    // file. That is a different failure from content that reads but does not decode, and here
    // nothing is moved aside.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a symlink to itself", [&] { fs::create_symlink(file.filename(), file); }},
        {"a folder", [&] { fs::create_directory(file); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        test::ResetProcess();
        SetUp();
        for (auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
        make();
        // symlink_status looks at the link itself; following a link that points to itself would
        // end in an error instead of a type.
        const auto kind = fs::symlink_status(file).type();
        test::LogRecorder log;
        NoteBlock* block = LocalData::Get<NoteBlock>();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->text, "fresh");
        block->text = "changed";
        block->Save();
        Engine::Quit();
        EXPECT_EQ(fs::symlink_status(file).type(), kind) << "left in place";
        for (auto& entry : fs::directory_iterator(folder_.Path()))
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
        // Both the Save and the quit come after the refusal, yet it is logged once for the run.
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "NoteBlock is not saved in this run: its save file " + file.string()),
                  1);
        ASSERT_EQ(LocalData::Problems().notWritten.size(), 1u);
        // rfind with position 0 can match at the start only, so this is a test for a prefix.
        EXPECT_EQ(LocalData::Problems().notWritten[0].rfind("NoteBlock: its save file", 0), 0u);
    }
}

TEST_F(LocalDataTest, ABlockWhoseAssetDidNotLoadKeepsItsFileAndIsNotWritten) {
    ASSERT_TRUE(SaveStore::Write(Folder(), "PrunedBlock", R"({"ids":[1,2,3],"$type":"PrunedBlock"})"));
    // Set before the first Get, so the load already finds the asset missing and OnLoad skips its
    // pruning.
    PrunedBlock::assetLoaded = false;
    test::LogRecorder log;
    PrunedBlock* block = LocalData::Get<PrunedBlock>();
    EXPECT_EQ(block->ids, (std::vector<int32_t>{1, 2, 3})) << "what it read is kept in memory too";
    block->ids.push_back(4);
    // Three routes to disk are tried in turn, the block's own save, the forced save and the quit,
    // and each has to leave the file with its three ids.
    block->Save();
    LocalData::Ins()->ForceSave();
    Engine::Quit();
    PrunedBlock::assetLoaded = true;
    EXPECT_EQ(Stored("PrunedBlock"), R"({"ids":[1,2,3],"$type":"PrunedBlock"})");
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "PrunedBlock is not saved in this run"), 1) << "logged once";
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "GameAssets/PrunedAsset did not load"));
    ASSERT_EQ(LocalData::Problems().notWritten.size(), 1u);
    // A refused block is listed in notWritten and does not count as a failed write.
    EXPECT_EQ(LocalData::Problems().failedWrites, 0);

    // With the asset back the block loads, prunes and saves as usual.
    test::ResetProcess();
    SetUp();
    // This time OnLoad clears the ids 1, 2 and 3 that were kept on disk, and the save stores the
    // empty list.
    LocalData::Get<PrunedBlock>()->Save();
    EXPECT_EQ(Stored("PrunedBlock"), R"({"ids":[],"$type":"PrunedBlock"})");
    EXPECT_TRUE(LocalData::Problems().notWritten.empty());
}

TEST_F(LocalDataTest, BlocksOneLoadChangedAreWrittenWithItAtOnce) {
    // Creating the maker runs its OnInit, which creates the other block, sets it to 42 and marks
    // it dirty. If the load then wrote the maker alone, a kill at this point could leave made
    // holding 42 beside an other block still at 0.
    MakerBlock* maker = LocalData::Get<MakerBlock>();
    EXPECT_EQ(maker->made, std::vector<int32_t>{42});
    // Killed right here, with no save since: the next start sees both changes.
    EXPECT_EQ(Stored("OtherBlock"), R"({"value":42,"$type":"OtherBlock"})");
    EXPECT_EQ(Stored("MakerBlock"), R"({"made":[42],"$type":"MakerBlock"})");
}

// A load writes the other dirty blocks with it only when their files lag behind them: dirty
// stays set until a block saves itself, and unchanged files need not be written again.
TEST_F(LocalDataTest, ALoadRewritesOnlyTheDirtyBlocksWhoseFilesLagBehind) {
    // Raw bytes are compared here because two writes of the same JSON differ in bytes. Equal bytes
    // therefore mean that the file was not written at all.
    auto bytes = [&](const std::string& type) {
        return platform::FileSystem::ReadFile(folder_ / SaveFileCodec::EncodeFileName(type)).value_or("");
    };
    NoteBlock* note = LocalData::Get<NoteBlock>();
    const std::string noteFile = bytes("NoteBlock");
    LocalData::Get<OtherBlock>();  // new, so dirty too
    EXPECT_EQ(bytes("NoteBlock"), noteFile) << "unchanged since its write";

    // Not saved here, but the note has been dirty since its creation and its file now lags, so the
    // next load of any block takes it along.
    note->text = "changed";
    const std::string otherFile = bytes("OtherBlock");
    LocalData::Get<MakerBlock>();  // changes the other block on the way
    EXPECT_NE(Stored("NoteBlock").find("changed"), std::string::npos);
    EXPECT_EQ(Stored("OtherBlock"), R"({"value":42,"$type":"OtherBlock"})");
    EXPECT_NE(bytes("OtherBlock"), otherFile);

    // After a failed write the file is not trusted to hold anything, even the block's content
    // as last written.
    const fs::path otherPath = folder_ / SaveFileCodec::EncodeFileName("OtherBlock");
    OtherBlock::Ins()->value = 7;
    fs::remove(otherPath);
    // A folder under the file's name makes the next write of this block fail.
    fs::create_directory(otherPath);
    LocalData::Get<PrunedBlock>();
    EXPECT_TRUE(fs::is_directory(otherPath));
    fs::remove(otherPath);
    // Compared with the last good write alone, 42 would look current and the file would stay
    // missing. The failure in between has to make the block count as lagging.
    OtherBlock::Ins()->value = 42;  // back to what its last good write held
    const std::string noteBefore = bytes("NoteBlock");
    LocalData::Get<LaterBlock>();
    EXPECT_EQ(Stored("OtherBlock"), R"({"value":42,"$type":"OtherBlock"})");
    EXPECT_EQ(bytes("NoteBlock"), noteBefore);
}

TEST_F(LocalDataTest, ABlockThatCannotBeWrittenKeepsTheOthersOfItsWriteOldAndIsCounted) {
    LocalData::Get<OtherBlock>();
    NoteBlock* note = LocalData::Get<NoteBlock>();
    const std::string noteBefore = Stored("NoteBlock");
    // This counter goes up by one for each block written, not for each group: three blocks going
    // out together add 3.
    const int writesBefore = LocalData::Problems().writes;
    // Something takes the place of the other block's file after it was read.
    const fs::path otherFile = folder_ / SaveFileCodec::EncodeFileName("OtherBlock");
    fs::remove(otherFile);
    // The folder blocks just one of the files, yet the blocks written with it must stay old too,
    // or the files on disk would no longer match each other.
    fs::create_directory(otherFile);
    note->text = "not alone";  // dirty since its creation, as is the other block

    struct Case {
        const char* name;
        std::function<void()> save;
        int failed;  // blocks of the write, none of which reaches its file
    };
    // The order matters: the quit ends the store, so it has to come last.
    const Case cases[] = {
        // The maker's first creation changes the other block: they and the note go out as one.
        {"a load that changed another block", [] { LocalData::Get<MakerBlock>(); }, 3},
        {"the quit", [] { Engine::Quit(); }, 3},
    };
    int failed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogRecorder log;
        c.save();
        // The store's counter runs on across the cases, so 3 is expected after the load and 6
        // after the quit.
        failed += c.failed;
        EXPECT_EQ(LocalData::Problems().writes, writesBefore);
        EXPECT_EQ(LocalData::Problems().failedWrites, failed);
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "Save of OtherBlock to " + otherFile.string() + " failed"), 1);
        EXPECT_TRUE(fs::is_directory(otherFile));
        EXPECT_EQ(Stored("MakerBlock"), "") << "its cards would be missing from the other block";
        EXPECT_EQ(Stored("NoteBlock"), noteBefore);
        // The temporary files of the blocks that could have been written must be gone as well, not
        // just the one that failed.
        for (auto& entry : fs::directory_iterator(folder_.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(LocalDataTest, WhatIsSavedWhileAWriteTogetherIsOpenGoesOutWhenTheOutermostCloses) {
    NoteBlock* note = LocalData::Get<NoteBlock>();
    OtherBlock* other = LocalData::Get<OtherBlock>();
    // Both files are current and both flags clear from here, so the writes counted below come from
    // the group alone.
    note->Save();
    other->Save();
    const int writesBefore = LocalData::Problems().writes;
    {
        // The write happens when the outermost of these objects leaves its scope. Until then a
        // Save only asks for the block to be included, and dirty stays set.
        LocalData::WriteTogether change;
        note->text = "paid";
        note->Save();
        EXPECT_TRUE(note->dirty) << "until its change is written";
        {
            LocalData::WriteTogether inner;
            other->value = 5;
            other->dirty = true;  // changed, not saved: it goes out with the change all the same
        }
        EXPECT_EQ(Stored("OtherBlock"), R"({"value":0,"$type":"OtherBlock"})") << "the inner one writes nothing";
        // The maker's OnInit sets the other block to 42, replacing the 5 from the inner scope.
        // Only the last value reaches the disk.
        MakerBlock* maker = LocalData::Get<MakerBlock>();  // a load changing another block waits too
        EXPECT_EQ(maker->made, std::vector<int32_t>{42});
        EXPECT_EQ(Stored("MakerBlock"), "");
        EXPECT_EQ(Stored("NoteBlock").find("paid"), std::string::npos);
        EXPECT_EQ(LocalData::Problems().writes, writesBefore);
    }
    EXPECT_NE(Stored("NoteBlock").find("paid"), std::string::npos);
    EXPECT_EQ(Stored("OtherBlock"), R"({"value":42,"$type":"OtherBlock"})");
    EXPECT_EQ(Stored("MakerBlock"), R"({"made":[42],"$type":"MakerBlock"})");
    EXPECT_EQ(LocalData::Problems().writes, writesBefore + 3) << "one write of the three blocks";
    // The note asked for a Save, so its flag is cleared once the group is written. The other two
    // were written without one and stay dirty.
    EXPECT_FALSE(note->dirty);
    // The commit file exists only while a group is being put in place; one left behind would be
    // taken for an interrupted write at the next start.
    EXPECT_FALSE(fs::exists(folder_ / SaveStore::kCommitFileName));

    // A block that only stayed dirty, its file already holding it, is not written again.
    const int writesAfter = LocalData::Problems().writes;
    {
        LocalData::WriteTogether nothing;
    }
    EXPECT_EQ(LocalData::Problems().writes, writesAfter) << "the maker and the other block are dirty, their files current";
}

TEST_F(LocalDataTest, TheFirstReadFinishesAWriteAKillInterruptedAndDropsLeftovers) {
    // A kill after the commit of a write of two blocks, before either was renamed in; and a
    // temporary file of a game block that no commit names.
    ASSERT_TRUE(SaveStore::Write(Folder(), "NoteBlock", R"({"text":"old","$type":"NoteBlock"})"));
    const std::string note = SaveFileCodec::EncodeFileName("NoteBlock");
    const std::string other = SaveFileCodec::EncodeFileName("OtherBlock");
    ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(folder_ / (note + ".tmp-99-0"), SaveFileCodec::Encode(R"({"text":"new","$type":"NoteBlock"})", SecuritySettings::Get()->savePassword)));
    ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(folder_ / (other + ".tmp-99-1"), SaveFileCodec::Encode(R"({"value":7,"$type":"OtherBlock"})", SecuritySettings::Get()->savePassword)));
    // The commit has a header, then one line for each file with the temporary name, a tab and the
    // final name, and then a closing "end". Because it names both files, the first read completes
    // the write: the note goes from "old" to "new" and the other block, which had no file, appears
    // with 7.
    ASSERT_TRUE(platform::FileSystem::WriteFileAtomic(folder_ / SaveStore::kCommitFileName,
                                                      "gatehold commit 1\n" + note + ".tmp-99-0\t" + note + "\n" + other +
                                                          ".tmp-99-1\t" + other + "\nend\n"));
    const std::string leftover = SaveStore::FileName("UserData") + ".tmp-98-3";
    test::Put(folder_ / leftover, "stale");

    // Everything has to be planted before this call, since recovery belongs to the first read of a
    // run.
    EXPECT_EQ(LocalData::Get<NoteBlock>()->text, "new");
    EXPECT_EQ(LocalData::Get<OtherBlock>()->value, 7);
    EXPECT_FALSE(fs::exists(folder_ / SaveStore::kCommitFileName));
    EXPECT_FALSE(fs::exists(folder_ / leftover));
}

TEST_F(LocalDataTest, ABlockWrittenOnlyWithAnotherIsRefusedWithIt) {
    // The tie has to work in both orders: made before PrunedBlock is refused, or added when the
    // refusal already stands.
    for (const bool refusedFirst : {false, true}) {
        SCOPED_TRACE(refusedFirst ? "the other refused before the tie" : "the tie before the other is refused");
        test::ResetProcess();
        clock_ = platform::FakeWallClock::Install(platform::DateTime(2026, 12, 25, 10, 0, 0, platform::DateTimeKind::Utc));
        platform::Application::SetPersistentDataPath(Folder());
        for (auto& entry : fs::directory_iterator(folder_.Path())) fs::remove_all(entry.path());
        PrunedBlock::assetLoaded = false;
        if (!refusedFirst) LocalData::WriteOnlyWith("NoteBlock", "PrunedBlock");
        {
            // A first Get normally writes at once. The open group holds NoteBlock back until
            // PrunedBlock has been loaded and refused.
            LocalData::WriteTogether login;
            LocalData::Get<NoteBlock>();
            LocalData::Get<PrunedBlock>();
            if (refusedFirst) LocalData::WriteOnlyWith("NoteBlock", "PrunedBlock");
        }
        // Having the asset again does not lift a refusal within the run: the Save below still
        // writes nothing.
        PrunedBlock::assetLoaded = true;
        EXPECT_TRUE(LocalData::Refused("NoteBlock"));
        EXPECT_EQ(Stored("NoteBlock"), "");
        LocalData::Get<NoteBlock>()->Save();
        EXPECT_EQ(Stored("NoteBlock"), "");
        EXPECT_NE(LocalData::Problems().notWritten.back().find("NoteBlock: it is written only with PrunedBlock"), std::string::npos);
        // The refusal spreads along the tie only and leaves unrelated blocks alone.
        EXPECT_FALSE(LocalData::Refused("OtherBlock"));
    }
}

TEST_F(LocalDataTest, ForceSaveWritesEveryBlockAndRestartsTheTimedSave) {
    NoteBlock* note = LocalData::Get<NoteBlock>();
    OtherBlock* other = LocalData::Get<OtherBlock>();
    other->Save();
    other->value = 3;  // changed but clean: only a forced save writes it
    note->text = "forced";
    clock_->AdvanceSeconds(4 * 60);
    // Restarts the period at minute 4, so the next timed save is due after minute 9 and the frame
    // at minute 6 writes nothing.
    LocalData::Ins()->ForceSave();
    EXPECT_EQ(Stored("OtherBlock"), R"({"value":3,"$type":"OtherBlock"})");
    EXPECT_NE(Stored("NoteBlock").find("forced"), std::string::npos);
    EXPECT_EQ(LocalData::Ins()->LastSaveDataTime, clock_->UtcNow());
    note->text = "timed";
    clock_->AdvanceSeconds(2 * 60);
    Frame();
    EXPECT_EQ(Stored("NoteBlock").find("timed"), std::string::npos) << "six minutes from the start, two from the save";
}

TEST_F(LocalDataTest, ThePauseRestartsTheTimedSaveAndTheQuitRunsEveryBlocksQuitHook) {
    // The counter is static and other tests in the same process quit too, so it has to start from
    // zero here.
    NoteBlock::quits = 0;
    NoteBlock* note = LocalData::Get<NoteBlock>();
    OtherBlock* other = LocalData::Get<OtherBlock>();
    clock_->AdvanceSeconds(4 * 60);
    Engine::SendApplicationPause(true);
    Engine::SendApplicationPause(false);
    EXPECT_EQ(LocalData::Ins()->LastSaveDataTime, clock_->UtcNow());
    note->text = "after the pause";
    clock_->AdvanceSeconds(2 * 60);
    Frame();
    EXPECT_EQ(Stored("NoteBlock").find("after the pause"), std::string::npos);
    // Together with the two minutes above this makes 301 seconds since the pause, one more than
    // the period.
    clock_->AdvanceSeconds(3 * 60 + 1);
    Frame();
    EXPECT_NE(Stored("NoteBlock").find("after the pause"), std::string::npos) << "five minutes after the pause";
    other->value = 9;
    Engine::Quit();
    EXPECT_EQ(NoteBlock::quits, 1);
    EXPECT_EQ(Stored("OtherBlock"), R"({"value":9,"$type":"OtherBlock"})");
}

TEST_F(LocalDataTest, TwoWritesOfOneBlockDifferInBytesButNotInJson) {
    NoteBlock* block = LocalData::Get<NoteBlock>();
    const fs::path file = folder_ / SaveFileCodec::EncodeFileName("NoteBlock");
    auto first = platform::FileSystem::ReadFile(file);
    const std::string firstJson = Stored("NoteBlock");
    // Nothing has changed since the first write, so any difference comes from the encoding.
    // Comparing bytes can therefore show whether a file was rewritten.
    block->Save();
    auto second = platform::FileSystem::ReadFile(file);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(firstJson, Stored("NoteBlock"));
    // The file starts with the UTF-8 byte order mark; the bytes that differ come after it.
    EXPECT_EQ(first->substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(LocalDataTest, AfterQuitTheStoreAnswersNone) {
    LocalData::Get<NoteBlock>();
    Engine::Quit();
    // The store is not created again once it has quit, so code that may run during shutdown has to
    // check for null.
    EXPECT_EQ(LocalData::Get<NoteBlock>(), nullptr);
}

}  // namespace
}  // namespace gatehold
