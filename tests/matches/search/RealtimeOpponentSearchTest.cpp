/*
 * Runs the opponent search inside the loaded main scene, one simulated frame at a time, against a
 * scripted real-time service and a local cloud host. The fixture loads the scene and opens the
 * cloud; a test then scripts the service if it needs rooms or a failure, calls Start(), and steps
 * the engine until the phase leaves PVPFindOpponent. Outcomes are judged from three sides: the
 * order of the trace lines, the number of cloud calls, and what the service recorded. Scripting
 * comes before Start(), because the search begins there.
 */
#include "matches/search/RealtimeOpponentSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/match/GameManager.h"
#include "matches/bot/BotController.h"
#include "matches/modes/PVPMode.h"
#include "matches/phases/PVPFindOponentPhase.h"
#include "matches/phases/PhaseManager.h"
#include "matches/realtime/ClientNetwork.h"
#include "platform/Application.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/LocalFunctionHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/RealtimeService.h"
#include "framework/data/UserSaveData.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using Service = platform::RealtimeService;
// Every engine step in these tests has this length, so waits are measured in simulated seconds and
// not in real ones.
constexpr double kFrame = 1.0 / 60;

// The shipped main scene with a local cloud that has no record, so the cloud search gives the
// coach; the real-time switch on unless a test turns it off.
class RealtimeSearchTest : public ::testing::Test {
protected:
    // The order matters: the data path is set before the scene loads, and one frame runs before
    // the manager is looked up. A fatal failure here makes gtest skip the test body, so the tests
    // use `manager` without checking it again.
    void SetUp() override {
        platform::Application::SetPersistentDataPath(data_.Path().string());
        RegisterGameTypes();
        ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
        platform::Engine::Step(kFrame);
        manager = platform::Engine::FindObjectOfType<GameManager>();
        ASSERT_TRUE(manager && manager->PhaseManager());
        std::string error;
        ASSERT_TRUE(platform::Cloud::OpenLocal(data_.Path() / "cloud.db", 7, error)) << error;
        host = platform::Cloud::LocalHost();
        GameConfig::Ins()->usePhoton = true;
    }
    gatehold::Phase Phase() const { return manager->PhaseManager()->CurrentPhase(); }
    // Rounds up to whole frames, so at least the asked time passes: Run(1.5) is 90 steps and
    // Run(0.02) is 2. The 1e-9 taken off keeps a quotient that lands a hair above a whole number
    // from costing an extra frame.
    static void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame - 1e-9)); i < n; ++i) platform::Engine::Step(kFrame);
    }
    // Can be called again in the same test; each call resets `started`, from which UntilPlay()
    // measures. The ASSERT at its end returns from this helper only, so the calling test goes on
    // after a failure.
    void Start() {
        UserSaveData::Ins()->pvpPlayCount = 100;
        manager->PlayPVP();
        started = platform::Time::TimeD();
        ASSERT_EQ(Phase(), Phase::PVPFindOpponent);
    }
    // Steps until the search phase ends or `limit` simulated seconds have gone by. The result is
    // the engine time since Start(), or -1 when the phase is anything but PVPPlay, a timeout
    // included; callers therefore check for a value of at least 0.
    double UntilPlay(double limit = 30) {
        for (double t = 0; t < limit && Phase() == Phase::PVPFindOpponent; t += kFrame) platform::Engine::Step(kFrame);
        return Phase() == Phase::PVPPlay ? platform::Time::TimeD() - started : -1;
    }
    // The trace's lines that start with `prefix`, without their frame and "match: ".
    static std::vector<std::string> Lines(const test::TraceRecorder& trace, const std::string& prefix) {
        std::vector<std::string> kept;
        // The 7 skipped characters are the length of "match: ", so a kept line still begins with
        // the prefix that was asked for.
        for (const auto& [frame, line] : trace.lines)
            if (const size_t at = line.find("match: " + prefix); at != std::string::npos) kept.push_back(line.substr(at + 7));
        return kept;
    }
    // Builds one scripted message from its type code and its bytes in hex, two digits a byte:
    // "00000068" becomes 0, 0, 0, 0x68. Text that is not hex makes std::stoi throw.
    static Service::ScriptedCreation Send(double at, const std::string& hex, uint8_t code = 68) {
        Service::ScriptedCreation creation;
        creation.at = at;
        creation.code = code;
        creation.modelName = Service::kDefaultModel;
        // The bound is written as `i + 1 < size` because `size() - 1` would wrap round for an
        // empty string, which one test passes to get a message without bytes.
        for (size_t i = 0; i + 1 < hex.size(); i += 2) creation.bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return creation;
    }

    // Holds both the saved data and the cloud database, so no test sees the files of another.
    test::TempFolder data_;
    GameManager* manager = nullptr;
    platform::LocalFunctionHost* host = nullptr;
    // Engine time at the latest Start().
    double started = 0;
};

// Overrides the switch that SetUp() turned on, and must do so before Start(). With it off, the
// cloud search alone finds the opponent, hence exactly one host call and not one "realtime: "
// line.
TEST_F(RealtimeSearchTest, WithTheSwitchOffNoClientIsMadeAndNoTypeRegistered) {
    GameConfig::Ins()->usePhoton = false;
    test::TraceRecorder trace;
    Start();
    ASSERT_GE(UntilPlay(), 0);
    EXPECT_FALSE(ClientNetwork::Instance());
    EXPECT_FALSE(platform::Engine::FindObjectOfType<ClientNetwork>());
    EXPECT_TRUE(Service::RegisteredTypes().empty());
    EXPECT_EQ(Service::Connects(), 0);
    EXPECT_TRUE(Lines(trace, "realtime: ").empty());
    EXPECT_EQ(host->Calls(), 1);
}

// Follows the whole path when nobody else is there, from connecting to the cloud fallback. The
// lines are compared by position, so a trace line added anywhere on this path shifts the indices
// below.
TEST_F(RealtimeSearchTest, AnEmptyLobbyGivesARoomOfTwoAWaitADisconnectAndTheCloudSearch) {
    test::TraceRecorder trace;
    Start();
    const double playAt = UntilPlay();
    // Only a lower bound: the measured time also includes connecting, joining the lobby and
    // creating the room.
    ASSERT_GE(playAt, RealtimeOpponentSearch::kRoomWaitSeconds);
    const std::vector<std::string> lines = Lines(trace, "realtime: ");
    ASSERT_EQ(lines.size(), 11u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "realtime: connecting");
    EXPECT_EQ(lines[1], "realtime: connected to the master server");
    EXPECT_EQ(lines[2], "realtime: lobby joined");
    EXPECT_EQ(lines[3], "realtime: room list: 0 rooms");
    // `rfind(text, 0) == 0` is a test for "starts with". The rest of the room's name is left open
    // here and in the joined line.
    EXPECT_EQ(lines[4].rfind("realtime: no room with a player waiting: creating \"Room ", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5], "realtime: room created");
    EXPECT_EQ(lines[6].rfind("realtime: room joined: \"Room ", 0), 0u) << lines[6];
    EXPECT_NE(lines[6].find(" 1/2"), std::string::npos);
    EXPECT_EQ(lines[7].rfind("realtime: waiting 3.00 s for an opponent", 0), 0u) << lines[7];
    EXPECT_EQ(lines[8], "realtime: nobody came: disconnecting");
    EXPECT_EQ(lines[9], "realtime: disconnected: client request");
    EXPECT_EQ(lines[10], "realtime: no real-time opponent: falling back to the cloud search");
    EXPECT_EQ(host->Calls(), 1) << "the cloud is asked once, after the wait";
    EXPECT_TRUE(manager->pvpMode->opponent->Bot->IsCoach);
    // The vectors compare in order, so 77 has to be registered before 68.
    EXPECT_EQ(Service::RegisteredTypes(), (std::vector<uint8_t>{77, 68}));
}

// The whole trace is compared, which also proves that no lobby, room or wait step was entered
// after the failed connection.
TEST_F(RealtimeSearchTest, AnUnreachableServiceFallsBackAtOnce) {
    Service::Setup setup;
    setup.connect = false;
    Service::Configure(setup);
    test::TraceRecorder trace;
    Start();
    ASSERT_GE(UntilPlay(), 0);
    const std::vector<std::string> lines = Lines(trace, "realtime: ");
    EXPECT_EQ(lines, (std::vector<std::string>{"realtime: connecting", "realtime: disconnected: server unreachable",
                                               "realtime: no real-time opponent: falling back to the cloud search"}));
    EXPECT_EQ(host->Calls(), 1);
}

// Leaving the search phase is what cancels. The one second run first has to be long enough to
// reach the room, yet shorter than the 3 s wait.
TEST_F(RealtimeSearchTest, ACancelDuringTheWaitLeavesTheRoomAndAsksNobody) {
    test::TraceRecorder trace;
    Start();
    Run(1);
    ASSERT_TRUE(Service::CurrentRoom());
    manager->PhaseManager()->SetPhase(Phase::Stand);
    // Runs past the end of the 3 s wait, so a countdown that survived the cancel would show up as
    // a cloud call or a fallback line.
    Run(5);
    EXPECT_EQ(Service::CurrentState(), Service::State::Disconnected);
    EXPECT_EQ(host->Calls(), 0);
    EXPECT_TRUE(Lines(trace, "realtime: no real-time opponent").empty());
    // A later search starts afresh.
    Start();
    EXPECT_GE(UntilPlay(), RealtimeOpponentSearch::kRoomWaitSeconds);
    EXPECT_EQ(host->Calls(), 1);
}

// Joins a waiting player and then feeds in eight messages, of which one is usable. The match has
// to survive the other seven.
TEST_F(RealtimeSearchTest, AWaitingPlayerIsJoinedAndItsHeroesAreCheckedBeforeUse) {
    Service::Setup setup;
    // Listed first and already full, so the search has to pass over it to reach "Room 5".
    Service::ScriptedRoom full{"Full", 2, 2, {}};
    Service::ScriptedRoom room{"Room 5", 1, 2, {}};
    const std::string tail = "0000000000000000";
    // A sound package is 24 bytes: id, star, critical and slot as big-endian 32-bit numbers, then
    // the 8 zero bytes of `tail`. 0x68 is 104, 0x78 is 120, 0x63 is 99 and 0x3E7 is 999. The third
    // entry loses its first byte (23 left), the fourth gains one (25), and the fifth is an empty
    // message of type 77.
    room.creations = {
        Send(1.0, "00000068" "00000002" "00000078" "00000003" + tail),  // hero 104, star 2, slot 3
        Send(1.0, "00000007" "00000002" "00000078" "00000003" + tail),  // hero 7: not in the content
        Send(1.0, ("00000068" "00000002" "00000078" "00000003" + tail).substr(2)),
        Send(1.0, "00000068" "00000002" "00000078" "00000003" + tail + "00"),
        Send(1.0, "", 77),
        Send(1.0, "00000068" "00000000" "00000078" "00000003" + tail),  // star 0
        Send(1.0, "00000068" "00000063" "00000078" "00000003" + tail),  // star 99
        Send(1.0, "00000068" "00000001" "00000078" "000003E7" + tail),  // slot 999
    };
    setup.rooms = {full, room};
    Service::Configure(setup);
    test::TraceRecorder trace;
    Start();
    const double playAt = UntilPlay();
    ASSERT_GE(playAt, 0);
    // Play also has to start before the messages' time of 1.0, so that the callback set below is
    // in place when they arrive.
    EXPECT_LT(playAt, 1.0) << "no wait with two in the room";
    EXPECT_EQ(host->Calls(), 0) << "the cloud is not asked";
    EXPECT_EQ(Lines(trace, "realtime: joining "), (std::vector<std::string>{"realtime: joining \"Room 5\", 1 of 2 players"}));
    EXPECT_EQ(Lines(trace, "realtime: 2 of 2 players: play starts").size(), 1u);
    EXPECT_TRUE(manager->pvpMode->opponent->Bot->IsCoach);
    std::vector<HeroController*> given;
    ClientNetwork::onDiceCreated() = [&](const ClientNetwork::CreationInfo&, HeroController* hero) { given.push_back(hero); };
    Run(1.5);
    EXPECT_EQ(Phase(), Phase::PVPPlay) << "the match goes on";
    EXPECT_EQ(Lines(trace, "realtime: hero received"),
              (std::vector<std::string>{"realtime: hero received: view 1001: id=104 star=2 critical=120 slot=3 dots=0"}));
    // Refused packages have the right size but name something that does not exist; dropped ones
    // could not be read at all. Both lists keep the scripted order, and 1 received, 4 refused and
    // 3 dropped account for all eight.
    const std::vector<std::string> refused = Lines(trace, "realtime: hero refused");
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_NE(refused[0].find("id=7 star=2 critical=120 slot=3 dots=0: no hero 7 in the content"), std::string::npos) << refused[0];
    // The text stops before the highest star, which is left unchecked.
    EXPECT_NE(refused[1].find(": no row for star 0 (stars 1 to "), std::string::npos) << refused[1];
    EXPECT_NE(refused[2].find(": no row for star 99 (stars 1 to "), std::string::npos) << refused[2];
    EXPECT_NE(refused[3].find(": no slot 999 on the opponent board"), std::string::npos) << refused[3];
    const std::vector<std::string> dropped = Lines(trace, "realtime: hero dropped");
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_NE(dropped[0].find("type 68: a hero package is 24 bytes, got 23"), std::string::npos) << dropped[0];
    EXPECT_NE(dropped[1].find("type 68: a hero package is 24 bytes, got 25"), std::string::npos) << dropped[1];
    EXPECT_NE(dropped[2].find("type 77: no mob payload is defined"), std::string::npos) << dropped[2];
    // Only the sound hero reaches the receiver, as a model of its own that does not fight yet.
    ASSERT_EQ(given.size(), 1u);
    ASSERT_TRUE(given[0]);
    EXPECT_EQ(given[0]->DetailId(), 104);
    EXPECT_EQ(given[0]->Star(), 2);
    EXPECT_FALSE(given[0]->gameObject().ActiveSelf());
}

// While in a room, a purchase is sent as a network creation and is not added to the match's
// recorded actions; after disconnecting it is the other way round.
TEST_F(RealtimeSearchTest, AHeroBoughtInARoomGoesThroughTheServiceAndIsNotRecorded) {
    Service::Setup setup;
    setup.rooms = {{"Room 5", 1, 2, {}}};
    Service::Configure(setup);
    test::TraceRecorder trace;
    Start();
    ASSERT_GE(UntilPlay(), 0);
    CharacterController* local = manager->pvpMode->mainCharacter.Get();
    ASSERT_TRUE(local && !local->HeroDeckDatas.empty());
    // Gives the board gold to buy with, so that the purchase tests the route and not the price.
    local->Gold = 1000;
    const int32_t id = local->HeroDeckDatas.front().DetailId();
    // The count is taken before buying, so the checks hold whatever was recorded earlier.
    const size_t actions = local->GameMatchData->Actions.size();
    ASSERT_TRUE(local->BuyHero(id));
    EXPECT_EQ(local->GameMatchData->Actions.size(), actions) << "no buy recorded";
    ASSERT_EQ(Service::Created().size(), 1u);
    const Service::Creation& sent = Service::Created().front();
    EXPECT_EQ(sent.modelName.rfind(ClientNetwork::kHeroModelPrefix, 0), 0u);
    // Something has to follow the prefix, since the prefix alone names no particular model.
    EXPECT_GT(sent.modelName.size(), std::string(ClientNetwork::kHeroModelPrefix).size());
    ASSERT_EQ(sent.payload.size(), 1u);
    EXPECT_EQ(sent.payload[0].first, HeroPackage::kTypeCode);
    std::string error;
    // Reads the sent bytes back through the package's own decoder, so the check does not depend on
    // byte positions.
    const auto package = HeroPackage::Deserialize(sent.payload[0].second.data(), sent.payload[0].second.size(), error);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->itemDetailId, id);
    EXPECT_EQ(package->grade, 1);
    EXPECT_EQ(package->criticalDamage, HeroPackage::kSentCriticalDamage);
    EXPECT_EQ(Lines(trace, "realtime: hero sent").size(), 1u);
    EXPECT_EQ(local->HeroCount(id), 1u) << "the hero stands on the board as any bought one";
    // Out of the room the board records its buys again.
    ClientNetwork::Instance()->Disconnect();
    // No frame is stepped after Disconnect(), so the board has to notice at once that it is out of
    // the room.
    ASSERT_TRUE(local->BuyHero(id));
    EXPECT_EQ(local->GameMatchData->Actions.size(), actions + 1);
    // Still the one creation from before: the second purchase did not go through the service.
    EXPECT_EQ(Service::Created().size(), 1u);
}

}  // namespace
}  // namespace gatehold
