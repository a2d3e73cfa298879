// The Coop partner search: the least wait and the answer, a cancel, the partner the record or the
// coach gives, the first match's cap and the stage a partner's map skin gives the player.
#include "matches/phases/CoopFindOpponentPhase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/FireStore.h"
#include "matches/bot/BotController.h"
#include "matches/cloud/CloudFunctions.h"
#include "matches/modes/CoopMode.h"
#include "matches/phases/PhaseManager.h"
#include "matches/search/FindOpponentDialog.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/LocalFunctionHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "progression/MapSkinDetail.h"
#include "services/ads/NativeAds.h"
#include "tests/matches/phases/NativeAdSearchWait.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using Mode = platform::LocalFunctionHost::Mode;
constexpr double kFrame = 1.0 / 60;
// The shipped map skins; the first is the default.
constexpr int32_t kMeadow = 301, kDune = 302, kGlacier = 303;
// What the player's board shows before the search hands over.
constexpr const char* kOwnStage = "own stage";

// A record a board of the shipped game could write: two shipped heroes, three actions.
GameMatchData SoundRecord(const std::string& name, int32_t mapSkin = kMeadow) {
    GameMatchData record;
    record.PlayerName = name;
    record.Trophy = 50;
    record.MapSkin = mapSkin;
    record.Deck = {{101, 1}, {102, 1}};
    record.LineUp = record.Deck;
    // The two buys put hero 101 on slots 3 and 14, and the merge names the same two slots, so the
    // actions fit together when played in order. Tests tell this record from the coach by its
    // three actions.
    record.AddAction(1.0f, GameMatchData::ActionType::BUY_HERO, 101, 3);
    record.AddAction(2.0f, GameMatchData::ActionType::BUY_HERO, 101, 14);
    record.AddAction(3.0f, GameMatchData::ActionType::MERGE_HERO, 101, 3, 14);
    return record;
}

// Goes through the same skin lookup as the game data, so the expected stages follow the shipped
// skins instead of being written out here.
std::string DualStage(int32_t skin) { return MapSkinDetail::Find(skin).DualStage().path; }

// The shipped main scene, a frame in, with a local cloud of its own. A scene without a Coop field
// gets a plain one: two boards of eighteen slots, the partner's without a bot.
class CoopSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before anything is loaded, so that saves go to the test's own folder and one test's
        // match count does not reach the next.
        platform::Application::SetPersistentDataPath(data_.Path().string());
        RegisterGameTypes();
        ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
        platform::Engine::Step(kFrame);
        manager = platform::Engine::FindObjectOfType<GameManager>();
        ASSERT_TRUE(manager && manager->PhaseManager());
        // Only a scene without the mode gets the plain field, which keeps the tests running on a
        // scene that has one of its own.
        if (!manager->coopMode) BuildCoopField();
        search = manager->PhaseManager()->Handler<CoopFindOpponentPhase>(Phase::CoopFindOpponent);
        ASSERT_TRUE(search);
        OpenCloud("cloud.db");
    }

    void BuildCoopField() {
        platform::GameObject* coop = manager->gameObject().Find("Coop");
        if (!coop) coop = platform::GameObject::Create("Coop", &manager->gameObject());
        auto board = [coop](const char* name) {
            platform::GameObject* object = platform::GameObject::Create(name, coop);
            platform::GameObject* slots = platform::GameObject::Create("Slots", object);
            // The ids run from 0 to 17, which covers slots 3 and 14 of the sample record.
            for (int32_t id = 0; id < 18; ++id)
                platform::GameObject::Create("Slot" + std::to_string(id), slots)->AddComponent<ActorSlot>([id](ActorSlot& s) { s.id = id; });
            return object->AddComponent<CharacterController>();
        };
        CharacterController* local = board("LocalBoard");
        CharacterController* partner = board("PartnerBoard");
        // Both boards exist by now, because the mode's two fields are filled while the component
        // is being added.
        manager->coopMode = coop->AddComponent<CoopMode>([&](CoopMode& mode) {
            mode.mainCharacter = local;
            mode.opponent = partner;
        });
    }

    void OpenCloud(const std::string& file) {
        std::string error;
        ASSERT_TRUE(platform::Cloud::OpenLocal(data_.Path() / file, 7, error)) << error;
        // Fetched anew on each open: mode, latency and the number of calls belong to the cloud
        // opened last, so a test sets them after OpenCloud. A new file name gives a cloud without
        // the records saved before.
        host = platform::Cloud::LocalHost();
        ASSERT_TRUE(host);
    }

    CharacterController* Local() const { return manager->coopMode->mainCharacter.Get(); }
    CharacterController* Partner() const { return manager->coopMode->opponent.Get(); }
    BotController* Bot() const { return Partner()->Bot.Get(); }
    // The return type is written with its namespace because the method has the enum's name and
    // hides it in the class. In Phase::CoopPlay the plain name still works, since the lookup
    // before :: passes over functions.
    gatehold::Phase Phase() const { return manager->PhaseManager()->CurrentPhase(); }
    // Can be null until a search has brought the dialog up, so tests check it before they use it.
    FindOpponentDialog* Dialog() const { return search->findOpponent.Get(); }
    static void Run(double seconds) {
        // Rounds up to whole frames. The tiny subtraction absorbs floating-point error: half a
        // second is 30 frames, and a quotient a hair above 30 would otherwise run a 31st.
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame - 1e-9)); i < n; ++i) platform::Engine::Step(kFrame);
    }
    // The partner board as the scene may lack it: without a bot.
    void DropPartnerBot() {
        // The scene's own bot, linked to the board or not yet.
        if (BotController* bot = Partner()->gameObject().GetComponent<BotController>()) platform::Engine::Destroy(bot);
        // The board's link is looked at apart from the component, for a bot that is linked but
        // does not sit on the board's object.
        if (BotController* bot = Bot()) platform::Engine::Destroy(bot);
        // A frame passes between destroying the bot and the check that none is left.
        platform::Engine::Step(kFrame);
        ASSERT_FALSE(Partner()->gameObject().GetComponent<BotController>());
    }

    // The Coop button, for a player of `playCount` Coop matches.
    void Start(int32_t playCount = 100) {
        // Written before the button is pressed, so the match sees it. The default of 100 stands
        // for a player past the first match, whose partner has no cap; 0 makes it the first match.
        UserSaveData::Ins()->coopPlayCount = playCount;
        manager->PlayCoop();
        // No frame has run since PlayCoop, so the times measured from here count from the press.
        started = platform::Time::TimeD();
        ASSERT_EQ(Phase(), Phase::CoopFindOpponent);
    }
    // Frames until play starts; the game seconds since Start, or -1 after `limit` seconds.
    double UntilPlay(double limit = 30) {
        // Leaves the loop when the search phase ends in either way; a return to Stand therefore
        // gives -1 just as running out of time does, and callers check for a result of at least 0.
        for (double t = 0; t < limit && Phase() == Phase::CoopFindOpponent; t += kFrame) platform::Engine::Step(kFrame);
        return Phase() == Phase::CoopPlay ? platform::Time::TimeD() - started : -1;
    }
    void Play(int32_t playCount) {
        Start(playCount);
        ASSERT_GE(UntilPlay(), 0);
    }
    void Stand() { manager->PhaseManager()->SetPhase(Phase::Stand); }
    // StarTime is the game time before which the search may not start play, so the difference is
    // the wait drawn for this search.
    double LeastWait() const { return search->StarTime - started; }

    test::TempFolder data_;
    GameManager* manager = nullptr;
    CoopFindOpponentPhase* search = nullptr;
    platform::LocalFunctionHost* host = nullptr;
    double started = 0;
};

TEST_F(CoopSearchTest, PlayStartsAtTheLaterOfTheLeastWaitAndTheAnswer) {
    enum class Stored { Sound, Refused, None };
    struct Case {
        const char* what;
        Mode mode;
        double latency;
        Stored stored;
        // Whether the answer comes after the least wait (so play starts with it).
        bool late;
        const char* partner;
    };
    // The least wait lies between 3 and 5 s and differs from search to search. The latencies keep
    // clear of that range (at most 1 s, or at least 6 s), so which of the two comes later does not
    // depend on the wait drawn.
    const Case cases[] = {
        {"a record at 1 s waits for the least wait", Mode::Answer, 1.0, Stored::Sound, false, "Ann"},
        {"a record after 7 s starts play as it comes", Mode::Answer, 7.5, Stored::Sound, true, "Ann"},
        {"a failed call gives the coach after the least wait", Mode::Fail, 1.0, Stored::Sound, false, "Coach"},
        {"a cloud without records gives the coach", Mode::Answer, 0.3, Stored::None, false, "Coach"},
        {"a refused record gives the coach after the least wait", Mode::Answer, 1.0, Stored::Refused, false, "Coach"},
        {"a late failure gives the coach as it comes", Mode::Fail, 6.0, Stored::Sound, true, "Coach"},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A cloud of its own for each case: the record saved for an earlier one would otherwise be
        // found by the case that wants none.
        OpenCloud("cloud-" + std::to_string(file++) + ".db");
        if (c.stored != Stored::None) {
            GameMatchData record = SoundRecord("Ann");
            // A hero twice in the deck: no board of this game could have written it.
            if (c.stored == Stored::Refused) record.Deck.push_back({101, 1});
            FireStore::SaveGameDataCoop(record);
        }
        // Has to follow OpenCloud, which replaces the host these settings are made on.
        host->mode = c.mode;
        host->latencySeconds = c.latency;
        Start();
        EXPECT_GE(LeastWait(), 3.0);
        EXPECT_LE(LeastWait(), 5.0);
        Run(0.5);
        ASSERT_TRUE(Dialog());
        EXPECT_TRUE(Dialog()->IsShown()) << "the dialog shows while the search runs";
        EXPECT_TRUE(Dialog()->coopText->gameObject().ActiveSelf()) << "named a Coop search";
        EXPECT_FALSE(Dialog()->pvpText->gameObject().ActiveSelf());
        const double playAt = UntilPlay();
        ASSERT_GE(playAt, 0);
        // An answer at 1 s with a wait of 4 s starts play at 4 s; an answer at 7.5 s starts it at
        // 7.5 s.
        const double expected = c.late ? c.latency : LeastWait();
        EXPECT_EQ(c.late, c.latency > LeastWait()) << "the case's timing is as named";
        EXPECT_GE(playAt, expected - 1e-6);
        // Time moves in whole frames, so play may begin up to two frames after the exact moment
        // but not before it.
        EXPECT_LT(playAt, expected + 2 * kFrame);
        ASSERT_TRUE(Bot());
        EXPECT_EQ(Partner()->PlayerName, c.partner);
        EXPECT_EQ(Bot()->IsCoach, std::string(c.partner) == "Coach");
        EXPECT_EQ(Bot()->gameMatchData.Actions.size(), std::string(c.partner) == "Coach" ? 0u : 3u);
        EXPECT_FALSE(Dialog() && Dialog()->IsShown()) << "play hides the dialog";
        EXPECT_TRUE(search->Tasks.empty());
        Stand();
    }
    // The host is the last case's, so the count covers that one search.
    EXPECT_EQ(host->Calls(), 1) << "one call per search";
}

TEST_F(CoopSearchTest, ACancelledSearchChangesNothingAndItsAnswerIsDropped) {
    FireStore::SaveGameDataCoop(SoundRecord("Ann"));
    // Cancelled before the answer, and with the answer in hand while the least wait runs.
    for (double cancelAt : {0.1, 1.0}) {
        SCOPED_TRACE(cancelAt);
        test::TraceRecorder trace;
        // With a count of 0, a start of play would raise it to 1; the check for 0 below shows that
        // a cancelled search does not use up the first match.
        Start(0);
        // The answer takes 0.3 s by default: at 0.1 s the call is still out, at 1 s the record is
        // in hand and only the wait is left.
        Run(cancelAt);
        ASSERT_TRUE(Dialog() && Dialog()->IsShown());
        Dialog()->CancelClicked();
        EXPECT_EQ(Phase(), Phase::Stand);
        EXPECT_FALSE(Dialog()->IsShown());
        EXPECT_FALSE(manager->coopMode->gameObject().ActiveSelf()) << "the boards go with the search";
        EXPECT_TRUE(search->Tasks.empty());
        // Longer than the greatest wait of 5 s and the answer together, so anything left over from
        // the search would have shown by now.
        Run(10);
        EXPECT_EQ(Phase(), Phase::Stand) << "neither the answer nor the wait starts play";
        EXPECT_EQ(UserSaveData::Ins()->coopPlayCount, 0) << "the first match is still to come";
        EXPECT_EQ(trace.Count("match: search: cancelled after " + MatchTrace::Seconds(cancelAt) + " s"), 1);
        EXPECT_EQ(trace.Count("match: partner: "), 0);
    }

    // A new search before the cancelled one's answer: only its own answer, at 6 s, starts play;
    // the old one at 1 s would have started it at the least wait.
    host->latencySeconds = 1;
    Start(0);
    Run(0.5);
    Dialog()->CancelClicked();
    // Changed only after the first search has sent its call, so the two answers have different
    // delays. The old one comes about 0.5 s into the new search; if it were accepted, play would
    // start at the least wait, 5 s at most, and the bound of 6 s below would fail.
    host->latencySeconds = 6;
    Start(0);
    const double playAt = UntilPlay();
    EXPECT_GE(playAt, 6.0 - 1e-6);
    EXPECT_LT(playAt, 6.0 + 2 * kFrame);
    EXPECT_EQ(Partner()->PlayerName, "Ann");
    // The cancelled searches left the count alone, so this is the first match and its partner is
    // capped.
    EXPECT_EQ(UserSaveData::Ins()->coopPlayCount, 1);
    EXPECT_EQ(Bot()->actionLimit, CoopFindOpponentPhase::kFirstMatchActionLimit);
}

TEST_F(CoopSearchTest, OnlyTheFirstCoopMatchCapsThePartner) {
    struct Case {
        const char* what;
        int32_t played;
        bool record;
        int32_t cap, playedAfter;
    };
    // A cap of -1 means no limit. The count goes from 0 to 1 with the first match and then stays
    // as it is, 1 or 100, so it tells only whether a first match has been played.
    const Case cases[] = {
        {"a new player's first match", 0, true, 15, 1},
        {"the first match with the coach", 0, false, 15, 1},
        {"the second match", 1, true, -1, 1},
        {"a veteran", 100, true, -1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a given answer the search asks the cloud, which holds no record in this test, so
        // the coach plays.
        if (c.record) search->SetSearchAnswer(SoundRecord("Ann"));
        Play(c.played);
        EXPECT_EQ(Bot()->IsCoach, !c.record);
        EXPECT_EQ(Bot()->actionLimit, c.cap);
        EXPECT_EQ(UserSaveData::Ins()->coopPlayCount, c.playedAfter);
        Stand();
    }
    // Two matches in a row from the start: the cap is used up by the first.
    UserSaveData::Ins()->coopPlayCount = 0;
    for (int32_t cap : {15, -1}) {
        search->SetSearchAnswer(SoundRecord("Ann"));
        // Pressed directly and not through Start, which would write the count again and hide that
        // the first match has used up the cap.
        manager->PlayCoop();
        ASSERT_GE(UntilPlay(), 0);
        EXPECT_EQ(Bot()->actionLimit, cap);
        Stand();
    }
}

TEST_F(CoopSearchTest, APlayerOnTheDefaultSkinPlaysOnThePartnersStage) {
    ASSERT_EQ(GameConfig::Ins()->defaultMapSkin, kMeadow);
    struct Case {
        const char* what;
        int32_t playerSkin;
        // The partner's record's skin; 0 with no record (the coach).
        bool record;
        int32_t recordSkin;
        std::string stage;
    };
    // The partner's id is compared as it stands: 301 against a default player changes nothing,
    // while 999 or the hero id 101 differs from 301, so the stage is set, and the lookup then
    // falls back to the default skin's dual stage. For the player's own skin an id that names
    // nothing counts as the default, so 999 gives way to the partner's 302.
    const Case cases[] = {
        {"the default skin meets another skin", kMeadow, true, kDune, DualStage(kDune)},
        {"the default skin meets the default", kMeadow, true, kMeadow, kOwnStage},
        {"a chosen skin stays", kGlacier, true, kDune, kOwnStage},
        {"a chosen skin stays against the default", kGlacier, true, kMeadow, kOwnStage},
        {"an id that names no skin gives the default", kMeadow, true, 999, DualStage(kMeadow)},
        {"an id of another kind of item gives the default", kMeadow, true, 101, DualStage(kMeadow)},
        {"a saved skin that names nothing counts as the default", 999, true, kDune, DualStage(kDune)},
        {"the coach's record gives the default's stage", kMeadow, false, 0, DualStage(kMeadow)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserSaveData::Ins()->currentMapSKin = c.playerSkin;
        if (c.record) search->SetSearchAnswer(SoundRecord("Ann", c.recordSkin));
        else host->mode = Mode::Fail;
        Start();
        // A text that is no skin's stage, put on the board once the search is running, so the
        // check can tell a board left alone from one given the default's stage.
        Local()->SetMap(kOwnStage);
        ASSERT_GE(UntilPlay(), 0);
        EXPECT_EQ(Local()->MapPicture, c.stage);
        // Back to answering, since the host is shared by the cases that follow.
        host->mode = Mode::Answer;
        Stand();
    }
    // With equal stages the cases above could not tell whose skin was used.
    EXPECT_NE(DualStage(kDune), DualStage(kMeadow)) << "the shipped skins have stages of their own";
}

TEST_F(CoopSearchTest, TheSearchSendsTheSearchCountAndTheTraceNamesThePartnerOnce) {
    // The quotes in the name show the difference between two trace lines: the search line writes
    // the name quoted and escaped, the partner line writes it as it is.
    FireStore::SaveGameDataCoop(SoundRecord("Ann \"A\""));
    const std::string& path = FireStore::SavedRecords().back().path;
    // The record's id is the last part of its path; the trace is expected to name the record by
    // it.
    const std::string id = path.substr(path.rfind('/') + 1);
    UserSaveData::Ins()->coopPlayTimeForSearching = 4;
    test::TraceRecorder trace;
    Start();
    const double playAt = UntilPlay();
    ASSERT_GE(playAt, 0);
    std::vector<std::string> lines;
    // Keeps the search, partner and opponent lines in the order they came and cuts what stands up
    // to and including "match: ". Opponent lines are gathered too, so that one written for a Coop
    // partner would break the comparison.
    for (const auto& [frame, line] : trace.lines)
        if (line.find("match: search: ") != std::string::npos || line.find("match: partner: ") != std::string::npos ||
            line.find("match: opponent: ") != std::string::npos)
            lines.push_back(line.substr(line.find("match: ") + 7));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "search: " + CloudFunctions::findOpponentCoopFunctionV2() + " playTime=4",
                         "search: answer after 0.30 s: record \"" + id + "\" by \"Ann \\\"A\\\"\", 50 trophies",
                         "partner: Ann \"A\", 3 actions",
                         "search: play starts after " + MatchTrace::Seconds(playAt) + " s",
                     }));
    EXPECT_EQ(host->Calls(), 1);
    Stand();

    host->mode = Mode::Fail;
    // A second recorder, so that the counts below leave out the first match.
    test::TraceRecorder failed;
    Start();
    ASSERT_GE(UntilPlay(), 0);
    EXPECT_EQ(failed.Count("match: search: no record after 0.30 s: the coach plays"), 1);
    EXPECT_EQ(failed.Count("match: partner: Coach"), 1);
    EXPECT_EQ(failed.Count("match: opponent: "), 0) << "one line per fact";
}

TEST_F(CoopSearchTest, ARefusedRecordLeavesTheCoachWithTheReasonAndTheOwnRecordIsNotStamped) {
    // A trophy count other than 0, so a stamp on the player's own record would show in the check
    // below.
    UserProperty::SetTrophy(StatValue(321));
    GameMatchData record = SoundRecord("Rival");
    // The third entry repeats the first, which gives the reason its two places: Deck[2] clashes
    // with Deck[0].
    record.Deck.push_back({101, 1});
    search->SetSearchAnswer(record);
    test::TraceRecorder trace;
    test::LogCapture log;
    Start();
    // A fresh record, put in place once the search is running; its trophies and deck power are 0
    // and have to stay so when play starts.
    Local()->GameMatchData = std::make_unique<GameMatchData>();
    // One second is below the least wait of 3 s, so the search has to be still running.
    Run(1);
    EXPECT_EQ(Phase(), Phase::CoopFindOpponent) << "a given answer still waits for the least wait";
    ASSERT_GE(UntilPlay(), 0);
    EXPECT_EQ(host->Calls(), 0) << "nothing asks the cloud";
    EXPECT_TRUE(Bot()->IsCoach);
    EXPECT_EQ(Partner()->PlayerName, "Coach");
    EXPECT_TRUE(Bot()->gameMatchData.Actions.empty());
    const std::string reason = "Deck[2].Id: hero 101 is already in the deck at Deck[0]";
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "The partner's record is refused: " + reason + "; the coach plays")) << log.Text();
    EXPECT_EQ(trace.Count("match: search: answer given beforehand"), 1);
    EXPECT_EQ(trace.Count("match: partner record refused: " + reason), 1);
    EXPECT_EQ(Local()->GameMatchData->Trophy, 0) << "the player's own record is not stamped";
    EXPECT_EQ(Local()->GameMatchData->DeckPower, 0);
    Stand();

    // An answer is used by one search only: the next one asks the cloud.
    Play(100);
    EXPECT_EQ(host->Calls(), 1);
}

TEST_F(CoopSearchTest, APartnerBoardWithoutABotGetsOneAndABoardWithOneKeepsIt) {
    DropPartnerBot();
    // The record is given beforehand, so the new bot must be in place by the time play starts and
    // must hold the record's three actions.
    search->SetSearchAnswer(SoundRecord("Ann"));
    Play(100);
    BotController* added = Bot();
    ASSERT_TRUE(added);
    EXPECT_EQ(Partner()->gameObject().GetComponent<BotController>(), added);
    EXPECT_EQ(Partner()->PlayerName, "Ann");
    EXPECT_EQ(added->gameMatchData.Actions.size(), 3u);
    Stand();

    // No answer is given this time and the cloud is empty, so the same bot has to turn from Ann's
    // record to the coach.
    Play(100);
    EXPECT_EQ(Bot(), added) << "the next match plays the same bot";
    // Counted on the object itself, since the board's link alone would not show a second bot
    // beside the first.
    EXPECT_EQ(Partner()->gameObject().GetComponents<BotController>().size(), 1u);
    EXPECT_TRUE(Bot()->IsCoach);
}

TEST_F(CoopSearchTest, ANativeAdInTheSearchDialogLengthensTheLeastWait) {
    // The check itself is in the shared helper; it gets this search as four steps: start it, read
    // its least wait, run it until play and go back to Stand.
    test::ExpectANativeAdLengthensTheLeastWait({[this] { Start(); }, [this] { return LeastWait(); },
                                               [this] { return UntilPlay(); },
                                               [this] { manager->PhaseManager()->SetPhase(Phase::Stand); }});
}

}  // namespace
}  // namespace gatehold
