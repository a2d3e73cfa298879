/*
 * Drives the PVP opponent search in the loaded main scene, against a local cloud whose answer mode
 * and latency the tests can set. Start enters the search phase, which shows a dialog, draws a
 * least wait and obtains an answer; UntilPlay then steps frames until play begins. A sound record
 * becomes the opponent, while a failed, missing or refused one leaves the coach to play. Settings,
 * save data and the debug id are shared singletons or statics that outlast a single search, so
 * tests that loop over cases set them again and return to Stand before the next search.
 */
#include "matches/phases/PVPFindOponentPhase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/data/BasicUserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "matches/FireStore.h"
#include "matches/bot/BotController.h"
#include "matches/cloud/CloudFunctions.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PhaseManager.h"
#include "matches/search/FindOpponentDialog.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/LocalFunctionHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/AnalyticsLog.h"
#include "presentation/views/DialogManager.h"
#include "progression/RankConfig.h"
#include "services/AdsManager.h"
#include "services/ads/NativeAds.h"
#include "services/analytics/TrackingManager.h"
#include "tests/matches/phases/NativeAdSearchWait.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using Mode = platform::LocalFunctionHost::Mode;
constexpr double kFrame = 1.0 / 60;

// A record a board of the shipped game could write: two shipped heroes, three actions.
GameMatchData SoundRecord(const std::string& name, int32_t trophy) {
    // The deck holds each hero once, which matters because a repeated hero gets a record refused.
    // The merge repeats the 3 and 14 of the two buys before it. Tests that need a bad record start
    // from this one and break a single rule.
    GameMatchData record;
    record.PlayerName = name;
    record.Trophy = trophy;
    record.Deck = {{101, 1}, {102, 1}};
    record.LineUp = record.Deck;
    record.AddAction(1.0f, GameMatchData::ActionType::BUY_HERO, 101, 3);
    record.AddAction(2.0f, GameMatchData::ActionType::BUY_HERO, 101, 14);
    record.AddAction(3.0f, GameMatchData::ActionType::MERGE_HERO, 101, 3, 14);
    return record;
}

// The shipped main scene, a frame in, with a local cloud of its own.
class FindOpponentTest : public ::testing::Test {
protected:
    // The data path is set before the scene loads, so files kept under it go to this test's own
    // temporary folder. The manager and the search handler are looked up only after the first
    // frame, and the cloud is opened last.
    void SetUp() override {
        platform::Application::SetPersistentDataPath(data_.Path().string());
        RegisterGameTypes();
        ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
        platform::Engine::Step(kFrame);
        manager = platform::Engine::FindObjectOfType<GameManager>();
        ASSERT_TRUE(manager && manager->PhaseManager());
        search = manager->PhaseManager()->Handler<PVPFindOponentPhase>(Phase::PVPFindOpponent);
        ASSERT_TRUE(search);
        OpenCloud("cloud.db");
    }
    // A fresh local cloud on a file of its own.
    void OpenCloud(const std::string& file) {
        // Also fetches the host again, so a mode or latency set on the earlier one does not carry
        // over. Callers set those after this call.
        std::string error;
        ASSERT_TRUE(platform::Cloud::OpenLocal(data_.Path() / file, 7, error)) << error;
        host = platform::Cloud::LocalHost();
        ASSERT_TRUE(host);
    }
    // The id of the record stored last.
    static std::string LastStoredId() {
        // Needs at least one saved record, since back() on an empty list is undefined. The id is
        // what follows the last slash: "a/b/c" gives "c".
        const std::string& path = FireStore::SavedRecords().back().path;
        return path.substr(path.rfind('/') + 1);
    }

    BotController* Bot() const { return manager->pvpMode->opponent->Bot.Get(); }
    CharacterController* Opponent() const { return manager->pvpMode->opponent.Get(); }
    gatehold::Phase Phase() const { return manager->PhaseManager()->CurrentPhase(); }
    FindOpponentDialog* Dialog() const { return search->findOpponent.Get(); }
    static void Run(double seconds) {
        // Rounds up to whole frames. The small subtraction keeps a rounding error in the division
        // from adding a frame: 0.5 s is 30 frames, even if the quotient comes out a hair above 30.
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame - 1e-9)); i < n; ++i) platform::Engine::Step(kFrame);
    }

    // The PVP button, for a player of `playCount` PVP matches.
    void Start(int32_t playCount = 100) {
        // The count is set before the search because the start of play reads it to pick the bot's
        // action cap and may raise it.
        UserSaveData::Ins()->pvpPlayCount = playCount;
        manager->PlayPVP();
        // No frame is stepped between the button and this reading, so waits are measured from the
        // moment the search began.
        started = platform::Time::TimeD();
        ASSERT_EQ(Phase(), Phase::PVPFindOpponent);
    }
    // Frames until play starts; the game seconds since Start, or -1 after `limit` seconds.
    double UntilPlay(double limit = 30) {
        // The limit counts only the frames stepped here, while the result counts from Start and so
        // includes any Run in between. Leaving the search for a phase other than PVPPlay also
        // gives -1.
        for (double t = 0; t < limit && Phase() == Phase::PVPFindOpponent; t += kFrame) platform::Engine::Step(kFrame);
        return Phase() == Phase::PVPPlay ? platform::Time::TimeD() - started : -1;
    }
    void Play(int32_t playCount) {
        Start(playCount);
        ASSERT_GE(UntilPlay(), 0);
    }
    // StarTime is a point on the game clock, not a duration, hence the subtraction. It is
    // meaningful only after Start.
    double LeastWait() const { return search->StarTime - started; }

    test::TempFolder data_;
    GameManager* manager = nullptr;
    PVPFindOponentPhase* search = nullptr;
    platform::LocalFunctionHost* host = nullptr;
    double started = 0;
};

// Play is expected at the larger of two times, the drawn least wait and the cloud's latency,
// whether the answer is a usable record or not.
TEST_F(FindOpponentTest, PlayStartsAtTheLaterOfTheLeastWaitAndTheAnswer) {
    enum class Stored { Sound, Refused, None };
    struct Case {
        const char* what;
        Mode mode;
        double latency;
        Stored stored;
        // Whether the answer comes after the least wait (so play starts with it).
        bool late;
        const char* opponent;
    };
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
        // Each case gets an empty cloud file; otherwise Ann's record from an earlier case would
        // still be there for the case that needs no records.
        OpenCloud("cloud-" + std::to_string(file++) + ".db");
        if (c.stored != Stored::None) {
            GameMatchData record = SoundRecord("Ann", 50);
            // A hero twice in the deck: no board of this game could have written it.
            if (c.stored == Stored::Refused) record.Deck.push_back({101, 1});
            FireStore::SaveGameData(record);
        }
        // Set after OpenCloud, which replaced the host, and before Start, which sends the call.
        host->mode = c.mode;
        host->latencySeconds = c.latency;
        Start();
        EXPECT_GE(LeastWait(), 3.0);
        EXPECT_LE(LeastWait(), 5.0);
        // Half a second is well under the shortest least wait of 3 s, so the search must still be
        // running here.
        Run(0.5);
        ASSERT_TRUE(Dialog());
        EXPECT_TRUE(Dialog()->IsShown()) << "the dialog shows while the search runs";
        const double playAt = UntilPlay();
        ASSERT_GE(playAt, 0);
        // With a latency of 7.5 s play is due at 7.5 s; with 1.0 s it is due at the drawn wait,
        // somewhere from 3 to 5 s.
        const double expected = c.late ? c.latency : LeastWait();
        // The latencies lie outside the 3 to 5 s range (0.3 and 1.0 below, 6.0 and 7.5 above), so
        // the random draw cannot flip a case.
        EXPECT_EQ(c.late, c.latency > LeastWait()) << "the case's timing is as named";
        EXPECT_GE(playAt, expected - 1e-6);
        // Play can begin only on a frame, so up to two frames of delay are allowed after the
        // expected time.
        EXPECT_LT(playAt, expected + 2 * kFrame);
        EXPECT_EQ(Opponent()->PlayerName, c.opponent);
        EXPECT_EQ(Bot()->IsCoach, std::string(c.opponent) == "Coach");
        EXPECT_FALSE(Dialog() && Dialog()->IsShown()) << "play hides the dialog";
        EXPECT_TRUE(search->Tasks.empty());
        // Leaves play so that the next case can enter the search afresh.
        manager->PhaseManager()->SetPhase(Phase::Stand);
    }
    // The host was opened anew for each case, so this counts only the last case's search.
    EXPECT_EQ(host->Calls(), 1) << "one call per search";
}

TEST_F(FindOpponentTest, ACancelledSearchChangesNothingAndItsAnswerIsDropped) {
    // The latency is left at its default, which the trace test below shows as 0.30 s: a cancel at
    // 0.1 s comes before the answer and one at 1.0 s after it.
    FireStore::SaveGameData(SoundRecord("Ann", 50));
    // Cancelled before the answer, and with the answer in hand while the least wait runs.
    for (double cancelAt : {0.1, 1.0}) {
        SCOPED_TRACE(cancelAt);
        // Three matches is below the ten that are counted, so a wrongly started match would show
        // as 4 in the check below.
        Start(3);
        Run(cancelAt);
        ASSERT_TRUE(Dialog() && Dialog()->IsShown());
        Dialog()->CancelClicked();
        EXPECT_EQ(Phase(), Phase::Stand);
        EXPECT_FALSE(Dialog()->IsShown());
        EXPECT_FALSE(manager->pvpMode->gameObject().ActiveSelf()) << "the boards go with the search";
        EXPECT_TRUE(search->Tasks.empty());
        // Ten more seconds pass both the answer and the longest least wait of 5 s, so anything
        // left running would have had its chance to start play.
        Run(10);
        EXPECT_EQ(Phase(), Phase::Stand) << "neither the answer nor the wait starts play";
        EXPECT_EQ(UserSaveData::Ins()->pvpPlayCount, 3);
    }

    // A new search before the cancelled one's answer: only its own answer, at 6 s, starts play;
    // the old one at 0.5 s would have started it at the least wait.
    host->latencySeconds = 1;
    // This search is cancelled at 0.5 s with its answer due at 1 s, so that answer falls 0.5 s
    // into the search that follows.
    Start(3);
    Run(0.5);
    Dialog()->CancelClicked();
    // Six seconds is above the longest least wait, so play at 6 s can come only from the second
    // search's own answer.
    host->latencySeconds = 6;
    Start(3);
    const double playAt = UntilPlay();
    EXPECT_GE(playAt, 6.0 - 1e-6);
    EXPECT_LT(playAt, 6.0 + 2 * kFrame);
    EXPECT_EQ(Opponent()->PlayerName, "Ann");
    EXPECT_EQ(UserSaveData::Ins()->pvpPlayCount, 4);
    // The cap is taken by the count before this match, 3, although the save already reads 4.
    EXPECT_EQ(Bot()->actionLimit, PVPFindOponentPhase::actionLimits[3]);
}

TEST_F(FindOpponentTest, AnAnswerThatNeverComesKeepsTheSearchUpUntilCancelled) {
    host->mode = Mode::NeverAnswer;
    test::TraceRecorder trace;
    Start();
    // Far past the longest least wait of 5 s, which shows that the wait alone does not start play
    // or bring in the coach.
    Run(20.5);
    EXPECT_EQ(Phase(), Phase::PVPFindOpponent);
    ASSERT_TRUE(Dialog() && Dialog()->IsShown());
    // The dialog shows whole seconds with the fraction dropped: 20.5 s reads 00:20, while the
    // trace keeps 20.50.
    EXPECT_EQ(Dialog()->timeText->text, "00:20");
    Dialog()->CancelClicked();
    EXPECT_EQ(Phase(), Phase::Stand);
    EXPECT_EQ(trace.Count("match: search: cancelled after 20.50 s"), 1);
    EXPECT_EQ(trace.Count("match: search: play starts"), 0);
}

TEST_F(FindOpponentTest, TheSearchAsksTheCloudTheTestModeOrTheDebugRecord) {
    FireStore::SaveGameData(SoundRecord("Ann", 50));
    // Each id is read right after its save, because LastStoredId sees only the newest record.
    const std::string annId = LastStoredId();
    FireStore::SaveGameDataCheatTest(SoundRecord("Tess", 60));
    const std::string tessId = LastStoredId();
    // A trophy count and a negative streak that are easy to recognise in the traced request and in
    // the log line.
    UserProperty::SetTrophy(StatValue(321));
    UserProperty::SetWinStreak(StatValue(-2));
    const RankConfig* rank = GameConfig::Ins()->FindRankByTrophy(321);
    ASSERT_TRUE(rank);
    const std::string counts = " trophy=321 win=-2";
    // The cloud function is also sent the rank's points as kFactor and the match data version; the
    // test mode's function gets only the trophies and the streak.
    const std::string cloud = CloudFunctions::findOpponentFunctionV2() + counts + " kFactor=" + std::to_string(rank->point) +
                              " version=" + std::to_string(GameConfig::Ins()->matchDataVersion);

    GameMatchData given = SoundRecord("Rival", 450);
    struct Case {
        const char* what;
        bool cheats, testMode;
        std::string debugId;
        bool answerGiven;
        std::string asked;
        int64_t calls;
        const char* opponent;
        // The debug id left after the search.
        std::string idAfter;
    };
    // The cases together fix the order of choice: an answer given beforehand wins, then a debug id
    // if cheats are on, then the test mode's function, and last the cloud function. Only a debug
    // id that was really used is cleared, so it survives both the case without cheats and the one
    // with a given answer.
    const Case cases[] = {
        {"the cloud function", false, false, "", false, cloud, 1, "Ann", ""},
        {"the test mode's function", false, true, "", false, "findOpponentCheatTest" + counts, 1, "Tess", ""},
        {"a debug id without cheats is left alone", false, false, annId, false, cloud, 1, "Ann", annId},
        {"a debug id reads that record, once", true, false, annId, false, "FindGameAction id=\"" + annId + "\"", 0, "Ann", ""},
        {"a debug id in the test mode", true, true, tessId, false, "FindCheatTest id=\"" + tessId + "\"", 0, "Tess", ""},
        {"a debug id that names nothing gives the coach", true, false, "nosuchrecord", false,
         "FindGameAction id=\"nosuchrecord\"", 0, "Coach", ""},
        {"an answer given beforehand comes first", true, false, annId, true, "answer given beforehand", 0, "Rival", annId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three switches are written for each case, since they would otherwise keep the values
        // of the case before.
        GlobalConfig::Ins()->cheatEnabled = c.cheats;
        GameConfig::Ins()->isCheatTest = c.testMode;
        GameBroker::OpponentId = c.debugId;
        if (c.answerGiven) search->SetSearchAnswer(given);
        // The host is shared by all cases here, so calls are counted as a difference.
        const int64_t callsBefore = host->Calls();
        test::TraceRecorder trace;
        test::LogRecorder log;
        Start();
        ASSERT_GE(UntilPlay(), 0);
        EXPECT_EQ(trace.Count("match: search: " + c.asked), 1) << (trace.lines.empty() ? "" : trace.lines.front().second);
        EXPECT_EQ(host->Calls() - callsBefore, c.calls);
        EXPECT_EQ(Opponent()->PlayerName, c.opponent);
        EXPECT_EQ(GameBroker::OpponentId, c.idAfter);
        // The log line is expected exactly when a cloud function is called; reading a record by id
        // or using a given answer must not write it.
        EXPECT_EQ(log.Has(platform::LogLevel::Info, "Find Pvp Opponent Trophy 321, WinStreak -2"), c.calls == 1);
        manager->PhaseManager()->SetPhase(Phase::Stand);
    }
}

TEST_F(FindOpponentTest, TheTraceTellsTheAnswerAndWhenPlayStarts) {
    // The quotes in the name test the escaping: the trace must print them with backslashes inside
    // its own quoted name.
    FireStore::SaveGameData(SoundRecord("Ann \"A\"", 50));
    const std::string id = LastStoredId();
    test::TraceRecorder trace;
    Start();
    const double playAt = UntilPlay();
    ASSERT_GE(playAt, 0);
    std::vector<std::string> search;
    for (const auto& [frame, line] : trace.lines)
        if (line.find("match: search: ") != std::string::npos) search.push_back(line.substr(line.find("search: ")));
    // One line for the request, one for the answer and one for the start of play; the request's
    // wording is checked in the test above.
    ASSERT_EQ(search.size(), 3u);
    EXPECT_EQ(search[1], "search: answer after 0.30 s: record \"" + id + "\" by \"Ann \\\"A\\\"\", 50 trophies")
        << "outside text stays on its line";
    EXPECT_EQ(search[2], "search: play starts after " + MatchTrace::Seconds(playAt) + " s");
    manager->PhaseManager()->SetPhase(Phase::Stand);

    host->mode = Mode::Fail;
    // A recorder of its own, so the lines of the first search do not enter this count.
    test::TraceRecorder failed;
    Start();
    ASSERT_GE(UntilPlay(), 0);
    EXPECT_EQ(failed.Count("match: search: no record after 0.30 s: the coach plays"), 1);
}

TEST_F(FindOpponentTest, TheCoachStartSkipsTheSearch) {
    test::TraceRecorder trace;
    manager->PlayPVPWithCoach();
    EXPECT_EQ(Phase(), Phase::PVPPlay) << "within the one SetPhase";
    EXPECT_FALSE(Dialog());
    // The dialog is looked up by name among those the manager holds, which also rules out one that
    // was loaded but stayed hidden.
    EXPECT_EQ(DialogManager::Ins()->Dialogs().count(FindOpponentDialog::kName), 0u) << "the dialog was never even loaded";
    EXPECT_EQ(host->Calls(), 0);
    EXPECT_EQ(trace.Count("match: search: "), 0);
    EXPECT_TRUE(Bot()->IsCoach);
    // A search does stamp it: the test of a given record below finds the player's 321 trophies
    // here.
    EXPECT_EQ(manager->pvpMode->mainCharacter->GameMatchData->Trophy, 0) << "the player's record is not stamped";
}

TEST_F(FindOpponentTest, TheFirstTenMatchesCapTheBotOneStepEachAndLaterOnesDoNot) {
    struct Case {
        // What was played before, the cap expected from that count (-1 for none), and the count
        // after play starts.
        int32_t played, cap, playedAfter;
    };
    // The count rises by one up to 10 and then stays: 9 becomes 10 with a cap of 30, while 10
    // stays 10 with no cap.
    for (const Case& c : {Case{0, 5, 1}, Case{1, 12, 2}, Case{4, 20, 5}, Case{6, 25, 7}, Case{9, 30, 10}, Case{10, -1, 10},
                          Case{100, -1, 100}}) {
        Play(c.played);
        EXPECT_EQ(Bot()->actionLimit, c.cap) << c.played;
        EXPECT_EQ(UserSaveData::Ins()->pvpPlayCount, c.playedAfter) << c.played;
        manager->PhaseManager()->SetPhase(Phase::Stand);
    }
    // The coach start takes its step of the table too.
    manager->PlayPVPWithCoach();
    // The last case left the count at 100, which is past the table, so the coach has no cap
    // either.
    EXPECT_EQ(Bot()->actionLimit, -1);
    UserSaveData::Ins()->pvpPlayCount = 3;
    manager->PhaseManager()->SetPhase(Phase::Stand);
    manager->PlayPVPWithCoach();
    // A count of 3 gives a cap of 20 and moves on to 4, the same step a searched match takes.
    EXPECT_EQ(Bot()->actionLimit, 20);
    EXPECT_TRUE(Bot()->IsCoach);
    EXPECT_EQ(UserSaveData::Ins()->pvpPlayCount, 4);
}

TEST_F(FindOpponentTest, ARecordGivenBeforehandIsPlayedAndARefusedOneLeavesTheCoachWithTheReasonLogged) {
    UserProperty::SetTrophy(StatValue(321));
    GameMatchData record;
    // The markup is there to be removed: the board must show the bare name.
    record.PlayerName = "<b>Rival</b>";
    record.Trophy = 450;
    record.Deck = {{104, 2}, {105, 1}};
    record.AddAction(1, GameMatchData::ActionType::BUY_HERO, 104, 3);
    search->SetSearchAnswer(record);
    Start();
    Run(1);
    EXPECT_EQ(Phase(), Phase::PVPFindOpponent) << "a given answer still waits for the least wait";
    EXPECT_TRUE(Dialog() && Dialog()->IsShown());
    ASSERT_GE(UntilPlay(), 0);
    // A given answer replaces the cloud request but not the least wait, as the check at 1 s
    // showed.
    EXPECT_EQ(host->Calls(), 0) << "nothing asks the cloud";
    EXPECT_FALSE(Bot()->IsCoach);
    EXPECT_EQ(Opponent()->PlayerName, "Rival");
    EXPECT_EQ(Opponent()->Trophy, 450);
    EXPECT_EQ(Bot()->gameMatchData.Actions.size(), 1u);
    // The player's own record is stamped for the save rule.
    EXPECT_EQ(manager->pvpMode->mainCharacter->GameMatchData->Trophy, 321);
    manager->PhaseManager()->SetPhase(Phase::Stand);

    // Hero 104 now stands at Deck[0] with 2 and at Deck[2] with 1, so the refusal rests on the id
    // alone and not on an identical entry.
    record.Deck.push_back({104, 1});
    search->SetSearchAnswer(record);
    // The capture has to exist before the search, because the refusal is logged while Play runs.
    test::LogCapture log;
    Play(100);
    EXPECT_TRUE(Bot()->IsCoach);
    EXPECT_EQ(Opponent()->PlayerName, "Coach");
    EXPECT_TRUE(Bot()->gameMatchData.Actions.empty());
    // The save rule reads the player's trophies from the coach's record.
    EXPECT_EQ(Bot()->gameMatchData.Trophy, 321);
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "The opponent's record is refused: Deck[2].Id: hero 104 is already in the deck at Deck[0]; the coach plays"))
        << log.Text();
    manager->PhaseManager()->SetPhase(Phase::Stand);

    // An answer is used by one search only: the next one asks the cloud.
    Play(100);
    // The two searches with given answers made no calls, so this one is the third search's.
    // Nothing was saved to this cloud, hence the coach again.
    EXPECT_EQ(host->Calls(), 1);
    EXPECT_TRUE(Bot()->IsCoach);
}

// Play enters in the Battle mode of the reports; its start reports "Start" with the match number
// and clears the rewarded-video flag.
TEST_F(FindOpponentTest, PlayReportsItsStartInTheBattleModeAndClearsTheRewardedFlag) {
    // Starts from coop's mode name so that the change to "Battle" can be seen.
    TrackingManager::mode = "Dual";
    AdsManager::Ins()->SetHasShowRewardAdsThisTime(true);
    Play(100);
    EXPECT_EQ(TrackingManager::mode, "Battle");
    EXPECT_TRUE(AdsManager::Ins()->HasShowRewardAdsThisTime()) << "not before the match starts";
    // Entering PVPPlay does not yet start the match; the mode sets Started some frames later. The
    // loop allows 1200 frames, or 20 s, before the assertion fails.
    for (int i = 0; i < 60 * 20 && !manager->pvpMode->Started; ++i) platform::Engine::Step(kFrame);
    ASSERT_TRUE(manager->pvpMode->Started);
    EXPECT_FALSE(AdsManager::Ins()->HasShowRewardAdsThisTime());
    const auto facts = platform::AnalyticsLog::Lines("GameAnalytics");
    ASSERT_FALSE(facts.empty());
    // The last report must be the start. For match number 12 the text would be "12!Battle!Start".
    EXPECT_EQ(facts.back()["params"]["progression"], std::to_string(BasicUserData::Ins()->matchNum) + "!Battle!Start");
}

TEST_F(FindOpponentTest, ANativeAdInTheSearchDialogLengthensTheLeastWait) {
    // The four steps are given in the order of SearchSteps: start, least wait, until play, stand.
    // The helper writes the ad setting before each start, so the wait is drawn under that case's
    // setting.
    test::ExpectANativeAdLengthensTheLeastWait({[this] { Start(); }, [this] { return LeastWait(); },
                                               [this] { return UntilPlay(); },
                                               [this] { manager->PhaseManager()->SetPhase(Phase::Stand); }});
}

}  // namespace
}  // namespace gatehold
