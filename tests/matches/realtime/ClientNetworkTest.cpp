/*
 * Checks the realtime client against the platform's realtime service, with engine steps standing
 * for the passing of time. Requests return a result object to which callbacks are chained, and the
 * answers arrive during a later step, so the tests issue requests, call Frame and then compare the
 * recorded calls. Two ways to reach the client matter here: Ins makes one when there is none,
 * while Instance just looks.
 */
#include "matches/realtime/ClientNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/heroes/HeroController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/RealtimeService.h"

namespace gatehold {
namespace {

using Service = platform::RealtimeService;

class ClientNetworkTest : public ::testing::Test {
protected:
    // Runs before a test creates its first object or client.
    void SetUp() override { RegisterGameTypes(); }
    // One step is enough for the service to answer what was requested before it.
    static void Frame() { platform::Engine::Step(1.0 / 60); }
    std::vector<std::string> calls;
};

TEST_F(ClientNetworkTest, TheFirstUseMakesTheClientWhichRegistersTheMobTypeThenTheHeroType) {
    EXPECT_FALSE(ClientNetwork::Instance());
    ClientNetwork* client = ClientNetwork::Ins();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->gameObject().Name(), ClientNetwork::kObjectName);
    EXPECT_TRUE(client->gameObject().SurvivesSceneLoad());
    EXPECT_EQ(Service::RegisteredTypes(), (std::vector<uint8_t>{77, 68}));
    // A second call finds the existing client, so the type list must stay at two entries.
    EXPECT_EQ(ClientNetwork::Ins(), client);
    EXPECT_EQ(Service::RegisteredTypes().size(), 2u) << "registered once";
}

// Adding the component by hand makes it the client that Ins returns. The type list stays empty
// because registration belongs to the path in which Ins creates the client itself.
TEST_F(ClientNetworkTest, AClientPlacedInASceneIsTheClientAndRegistersNoType) {
    platform::GameObject* object = platform::GameObject::Create("Placed");
    ClientNetwork* placed = object->AddComponent<ClientNetwork>();
    EXPECT_EQ(ClientNetwork::Ins(), placed);
    EXPECT_TRUE(Service::RegisteredTypes().empty());
}

TEST_F(ClientNetworkTest, ADisconnectReachesTheConnectResultBeforeTheClientWideCallback) {
    ClientNetwork* client = ClientNetwork::Ins();
    // Set before the connect result's callback, yet expected after it: the order comes from the
    // client, not from who subscribed first.
    ClientNetwork::OnDisconnected([this](ClientNetwork::DisconnectCause) { calls.push_back("client-wide"); });
    client->Connect()
        .OnConnectToMaster([this] { calls.push_back("connected"); })
        .OnDisconnected([this](ClientNetwork::DisconnectCause cause) { calls.push_back(std::string("result: ") + Service::CauseName(cause)); });
    Frame();
    client->Disconnect();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"connected", "result: client request", "client-wide"}));
}

// The client holds one current result, and an answer goes to whichever result is current when it
// arrives. Two connects produce a single answer, while two lobby joins produce two, both delivered
// to the second result.
TEST_F(ClientNetworkTest, ASecondRequestReplacesTheFirstAndGetsItsAnswers) {
    ClientNetwork* client = ClientNetwork::Ins();
    client->Connect().OnConnectToMaster([this] { calls.push_back("first connect"); });
    client->Connect().OnConnectToMaster([this] { calls.push_back("second connect"); });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second connect"}));
    client->JoinLobby().OnJoinSuccess([this] { calls.push_back("first lobby"); });
    client->JoinLobby().OnJoinSuccess([this] { calls.push_back("second lobby"); });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second connect", "second lobby", "second lobby"})) << "both answers, to the last result";
    calls.clear();
    // The join's answer is still due when the creation replaces its result.
    client->JoinRoom("A", {}).OnJoinSuccess([this] { calls.push_back("join: joined"); });
    client->CreateRoom("B", {})
        .OnJoinSuccess([this] { calls.push_back("create: joined"); })
        .OnCreateFailed([this](int16_t code, const std::string&) { calls.push_back("create: failed " + std::to_string(code)); });
    Frame();
    // The first entry is the join of room A reported to the creation's callbacks. Having joined,
    // the client is no longer in the lobby, so creating room B fails with kNotInLobby.
    EXPECT_EQ(calls, (std::vector<std::string>{"create: joined", "create: failed " + std::to_string(Service::kNotInLobby)}));
}

TEST_F(ClientNetworkTest, UnsetCallbacksAreSkippedAndTheRoomListGoesToItsCallback) {
    Service::Setup setup;
    setup.rooms.push_back({"Room 5", 1, 2, {}});
    Service::Configure(setup);
    ClientNetwork* client = ClientNetwork::Ins();
    client->Connect();
    Frame();
    std::vector<Service::RoomInfo> listed;
    // The list has its own static callback, separate from the result of JoinLobby, which is left
    // without callbacks here.
    ClientNetwork::OnRoomListUpdated([&](const std::vector<Service::RoomInfo>& rooms) { listed = rooms; });
    client->JoinLobby();
    Frame();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Room 5");
    // Neither the failed join nor the disconnect has a callback on its result, so the step must
    // get past both and still end disconnected.
    client->JoinRoom("Missing room", {});
    client->Disconnect();
    Frame();
    EXPECT_EQ(Service::CurrentState(), Service::State::Disconnected);
}

TEST_F(ClientNetworkTest, NoHeroIsSentWithoutAClientOrOutsideARoom) {
    platform::GameObject* object = platform::GameObject::Create("Hero");
    auto* hero = object->AddComponent<HeroController>();
    EXPECT_FALSE(ClientNetwork::SendHero(*hero)) << "no client";
    // SendHero must look for the client without creating one, or merely trying to send would bring
    // a client to life.
    EXPECT_FALSE(ClientNetwork::Instance()) << "and none made";
    ClientNetwork::Ins()->Connect();
    Frame();
    EXPECT_FALSE(ClientNetwork::SendHero(*hero)) << "connected, not in a room";
    EXPECT_TRUE(Service::Created().empty());
}

}  // namespace
}  // namespace gatehold
