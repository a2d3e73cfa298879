/*
 * Plays a client against the scripted realtime service and checks which events come back and when.
 * Requests such as Connect, JoinLobby and CreateRoom queue an answer, and Dispatch delivers it
 * through the callbacks, which the fixture records as text in order. The usual path is connect,
 * lobby, then room, with a frame after each request. Setups parsed from JSON fill the lobby with
 * rooms and can script creations that a waiting player sends at set times. Creation data crosses
 * as bytes, through converters registered by type code.
 */
#include "platform/services/RealtimeService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace gatehold::platform {
namespace {

using RS = RealtimeService;

// Every event as one line, in the order the service raised them.
class RealtimeServiceTest : public ::testing::Test {
protected:
    // Callbacks and types are registered after the reset, so each test begins with the same ones.
    // The failure callbacks record the code and drop the message, so the tests depend on codes and
    // not on wording.
    void SetUp() override {
        Engine::Reset();
        RS::Callbacks c;
        c.connectedToMaster = [this] { events.push_back("connected"); };
        c.disconnected = [this](RS::DisconnectCause cause) { events.push_back(std::string("disconnected: ") + RS::CauseName(cause)); };
        c.joinedLobby = [this] { events.push_back("lobby"); };
        c.roomListUpdate = [this](const std::vector<RS::RoomInfo>& rooms) {
            std::string line = "rooms:";
            for (const auto& r : rooms) line += " " + r.name + " " + std::to_string(r.playerCount) + "/" + std::to_string(r.maxPlayers);
            events.push_back(line);
        };
        c.joinedRoom = [this] { events.push_back("joined"); };
        c.joinRoomFailed = [this](int16_t code, const std::string&) { events.push_back("join failed " + std::to_string(code)); };
        c.createdRoom = [this] { events.push_back("created"); };
        c.createRoomFailed = [this](int16_t code, const std::string&) { events.push_back("create failed " + std::to_string(code)); };
        c.joinRandomFailed = [this](int16_t code, const std::string&) { events.push_back("random failed " + std::to_string(code)); };
        // Creations are kept whole in their own list, because tests look at their payload, data
        // and refusals. They leave no entry in events.
        c.instantiated = [this](const RS::Creation& creation) { creations.push_back(creation); };
        RS::SetCallbacks(c);
        // A type that reads exactly two bytes as a number.
        RS::RegisterType(
            9,
            [](const std::any& value, std::string& error) -> std::optional<std::vector<uint8_t>> {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // a string ends as an error message. Values outside 0 to 65535 are refused because
                // they would not fit in two bytes.
                const int* n = std::any_cast<int>(&value);
                if (!n || *n < 0 || *n > 0xFFFF) {
                    error = "not a 16-bit number";
                    return std::nullopt;
                }
                // High byte first: 0x1234 becomes 0x12, 0x34. The cast of the whole number keeps
                // its low eight bits.
                return std::vector<uint8_t>{static_cast<uint8_t>(*n >> 8), static_cast<uint8_t>(*n)};
            },
            [](const uint8_t* bytes, size_t length, std::string& error) -> std::optional<std::any> {
                if (length != 2) {
                    error = "two bytes expected";
                    return std::nullopt;
                }
                // Undoes the packing above: bytes 1 and 2 give 1 * 256 + 2 = 258, which is 0x0102.
                return std::any(bytes[0] * 256 + bytes[1]);
            });
    }
    void TearDown() override { Engine::Reset(); }
    // Time moves first, so a creation that falls due in this frame is delivered by the same
    // frame's Dispatch.
    void Frame() {
        Engine::Step(1.0 / 60);
        RS::Dispatch();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The lobby can be asked for once the connection is answered, so each request gets its own
    // frame. It adds "connected", "lobby" and a "rooms:" line to events, which later comparisons
    // have to include.
    void ToLobby() {
        RS::Connect();
        Frame();
        RS::JoinLobby();
        Frame();
    }
    // Uses EXPECT because ASSERT needs a function that returns void. On a failed parse the test is
    // marked as failed but goes on with whatever setup holds.
    static RS::Setup Parsed(const std::string& text) {
        RS::Setup setup;
        std::string error;
        EXPECT_TRUE(RS::ParseSetup(text, setup, error)) << error;
        return setup;
    }
    std::vector<std::string> events;
    std::vector<RS::Creation> creations;
};

TEST_F(RealtimeServiceTest, AnswersComeInTheNextDispatchAndAnAnswersOwnRequestWaitsOneMore) {
    RS::Connect();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(RS::IsConnectedAndReady());
    // Dispatch without an engine step is enough here: these answers wait for the next delivery,
    // not for time to pass.
    RS::Dispatch();
    EXPECT_EQ(events, (std::vector<std::string>{"connected"}));
    EXPECT_EQ(RS::CurrentState(), RS::State::ConnectedToMaster);
    RS::JoinLobby();
    RS::Dispatch();
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "lobby", "rooms:"}));
    // A request made while an answer is delivered is answered by the following dispatch.
    RS::Callbacks chained;
    chained.joinedRoom = [this] {
        events.push_back("joined");
        // Called in the middle of a dispatch. If the answer were delivered in that same pass,
        // "disconnected" would already be the last event at the first check below, instead of
        // "joined".
        RS::Disconnect();
    };
    chained.createdRoom = [this] { events.push_back("created"); };
    chained.disconnected = [this](RS::DisconnectCause) { events.push_back("disconnected"); };
    RS::SetCallbacks(chained);
    RS::CreateRoom("Mine", {});
    RS::Dispatch();
    EXPECT_EQ(events.back(), "joined");
    RS::Dispatch();
    EXPECT_EQ(events.back(), "disconnected");
}

TEST_F(RealtimeServiceTest, AnEmptyLobbyGivesARoomOfTwoThatNobodyJoins) {
    ToLobby();
    RS::CreateRoom("Room 1", {});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "lobby", "rooms:", "created", "joined"}));
    ASSERT_TRUE(RS::CurrentRoom());
    EXPECT_EQ(RS::CurrentRoom()->playerCount, 1);
    EXPECT_EQ(RS::CurrentRoom()->maxPlayers, 2);
    // 600 frames are 10 s of engine time, in which no second player turns up.
    Frames(600);
    EXPECT_EQ(RS::CurrentRoom()->playerCount, 1);
    // Leaving empties the room, and an empty room goes from the lobby.
    RS::Disconnect();
    Frame();
    EXPECT_EQ(events.back(), "disconnected: client request");
    EXPECT_TRUE(RS::RoomList().empty());
}

TEST_F(RealtimeServiceTest, RoomsHoldAtMostTwoAndNamesAreUnique) {
    // Given before connecting, so the list that comes with the lobby already holds these rooms. A
    // room without maxPlayers gets 2, hence "Waiting 1/2", while "Alone" is full with its one
    // player.
    RS::Configure(Parsed(R"({"rooms": [{"name": "Waiting", "players": 1}, {"name": "Full", "players": 2},
                                        {"name": "Alone", "players": 1, "maxPlayers": 1}]})"));
    ToLobby();
    EXPECT_EQ(events.back(), "rooms: Waiting 1/2 Full 2/2 Alone 1/1");
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::string answer;
    } cases[] = {
        {"a full room", [] { RS::JoinRoom("Full", {}); }, "join failed " + std::to_string(RS::kRoomFull)},
        {"a room of one", [] { RS::JoinRoom("Alone", {}); }, "join failed " + std::to_string(RS::kRoomFull)},
        {"a taken name", [] { RS::CreateRoom("Waiting", {}); }, "create failed " + std::to_string(RS::kNameTaken)},
        {"no name", [] { RS::CreateRoom("", {}); }, "create failed " + std::to_string(RS::kNameTaken)},
        {"a name too long", [] { RS::CreateRoom(std::string(RS::kMaxNameBytes + 1, 'x'), {}); },
         "create failed " + std::to_string(RS::kNameTaken)},
    };
    // A refused request leaves the client in the lobby, so the next case starts from the same
    // state. A taken, an empty and an overlong name all share one code.
    for (const Case& c : cases) {
        c.ask();
        Frame();
        EXPECT_EQ(events.back(), c.answer) << c.what;
        EXPECT_EQ(RS::CurrentState(), RS::State::InLobby) << c.what;
    }
    // A limit above two is held to two.
    RS::CreateRoom("Big", {7});
    Frame();
    ASSERT_TRUE(RS::CurrentRoom());
    EXPECT_EQ(RS::CurrentRoom()->maxPlayers, 2);
}

TEST_F(RealtimeServiceTest, JoiningAWaitingPlayerFillsTheRoomAndAMissingRoomIsMade) {
    RS::Configure(Parsed(R"({"rooms": [{"name": "Room 5", "players": 1}]})"));
    ToLobby();
    RS::JoinRoom("Room 5", {2});
    Frame();
    EXPECT_EQ(events.back(), "joined");
    // The waiting player and this client make two. Once the client disconnects, the count falls
    // back to 1 and the room stays listed, unlike a room that is left empty.
    EXPECT_EQ(RS::CurrentRoom()->playerCount, 2);
    RS::Disconnect();
    Frame();
    // The waiting player stays when this client leaves.
    ToLobby();
    EXPECT_EQ(events.back(), "rooms: Room 5 1/2");
    // Joining a name that is not in the list succeeds and puts the client in a new room of that
    // name.
    RS::JoinRoom("Nowhere", {2});
    Frame();
    EXPECT_EQ(events.back(), "joined");
    EXPECT_EQ(RS::CurrentRoom()->name, "Nowhere");
}

TEST_F(RealtimeServiceTest, RequestsOutsideTheLobbyFailAndJoinRandomTakesAFreePlace) {
    RS::Connect();
    Frame();
    // The client is connected but not in the lobby. All three requests are made before one frame
    // and are answered in the order they were made, each through its own failure callback.
    RS::JoinRoom("X", {});
    RS::CreateRoom("X", {});
    RS::JoinRandomRoom();
    Frame();
    const std::string notInLobby = std::to_string(RS::kNotInLobby);
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "join failed " + notInLobby, "create failed " + notInLobby,
                                                "random failed " + notInLobby}));
    RS::JoinLobby();
    Frame();
    // Now in the lobby but with no rooms, so the code changes from kNotInLobby to kNoOpenRoom.
    RS::JoinRandomRoom();
    Frame();
    EXPECT_EQ(events.back(), "random failed " + std::to_string(RS::kNoOpenRoom));
}

TEST_F(RealtimeServiceTest, AnUnreachableServerDisconnectsWithItsCause) {
    RS::Configure(Parsed(R"({"connect": false})"));
    RS::Connect();
    // The failure comes through the disconnected callback with its own cause, and no "connected"
    // comes before it.
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"disconnected: server unreachable"}));
    EXPECT_EQ(RS::CurrentState(), RS::State::Disconnected);
}

TEST_F(RealtimeServiceTest, ADisconnectOrANewConnectDropsTheAnswersStillDue) {
    RS::Connect();
    // The answer to Connect is still waiting here and is dropped, so "connected" never appears.
    RS::Disconnect();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"disconnected: client request"}));
    events.clear();
    ToLobby();
    RS::CreateRoom("A", {});
    // A new Connect from the lobby also drops the waiting room answers: neither "created" nor
    // "joined" follows, and the client is back at ConnectedToMaster, outside the lobby.
    RS::Connect();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "lobby", "rooms:", "connected"}));
    EXPECT_EQ(RS::CurrentState(), RS::State::ConnectedToMaster);
    // A disconnect while disconnected says nothing.
    RS::Disconnect();
    Frame();
    events.clear();
    RS::Disconnect();
    Frame();
    EXPECT_TRUE(events.empty());
}

TEST_F(RealtimeServiceTest, CreationDataGoesAsBytesThroughTheRegisteredTypes) {
    // Code 9 was taken in SetUp, so this is refused and the first converters stay in use, as the
    // bytes checked further down show.
    EXPECT_FALSE(RS::RegisterType(9, {}, {}));
    std::string error;
    // The type and value are fine, so being outside a room is what refuses this one.
    EXPECT_FALSE(RS::Instantiate("Model", 0, {{9, std::any(5)}}, error));
    EXPECT_EQ(error, "not in a room");
    ToLobby();
    RS::CreateRoom("R", {});
    Frame();
    const auto made = RS::Instantiate("Model", 0, {{9, std::any(0x1234)}}, error);
    ASSERT_TRUE(made) << error;
    EXPECT_TRUE(made->isMine);
    ASSERT_EQ(made->payload.size(), 1u);
    // The payload pairs a type code with the packed bytes, high byte first.
    EXPECT_EQ(made->payload[0].second, (std::vector<uint8_t>{0x12, 0x34}));
    EXPECT_EQ(RS::Created().size(), 1u);
    EXPECT_FALSE(RS::Instantiate("Model", 0, {{10, std::any(1)}}, error));
    EXPECT_EQ(error, "no type 10 is registered");
    EXPECT_FALSE(RS::Instantiate("Model", 0, {{9, std::any(std::string("x"))}}, error));
    EXPECT_EQ(error, "type 9: not a 16-bit number");
    // The two refused calls added nothing: an unknown type or a failed conversion stops the
    // creation as a whole.
    EXPECT_EQ(RS::Created().size(), 1u);
}

TEST_F(RealtimeServiceTest, AWaitingPlayersCreationsArriveOnTimeAndBadBytesAreRefused) {
    RS::Configure(Parsed(R"({"rooms": [{"name": "Room 5", "players": 1, "sends": [
        {"at": 1.0, "hex": "0102", "type": 9, "model": "Thing"},
        {"at": 0.5, "hex": "010203", "type": 9},
        {"at": 0.5, "hex": "", "type": 11}]}]})"));
    ToLobby();
    RS::JoinRoom("Room 5", {2});
    Frame();
    // 29 frames after the joining one are about 0.483 s, so nothing is due. Two more make about
    // 0.517 s, past 0.5 with room for rounding, and the 31 after that reach about 1.033 s, past
    // the entry at 1.0.
    Frames(29);
    EXPECT_TRUE(creations.empty());
    Frames(2);
    ASSERT_EQ(creations.size(), 2u);
    EXPECT_EQ(creations[0].modelName, RS::kDefaultModel);
    EXPECT_FALSE(creations[0].isMine);
    // Bytes that cannot be read do not stop the creation. It arrives with no data and the reason
    // in refused, so a receiver must check before it takes the first element.
    EXPECT_TRUE(creations[0].data.empty());
    EXPECT_EQ(creations[0].refused, (std::vector<std::string>{"type 9: two bytes expected"}));
    EXPECT_EQ(creations[1].refused, (std::vector<std::string>{"no type 11 is registered"}));
    Frames(31);
    ASSERT_EQ(creations.size(), 3u);
    EXPECT_EQ(creations[2].modelName, "Thing");
    ASSERT_EQ(creations[2].data.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(creations[2].data[0].value), 0x0102);
    EXPECT_EQ(creations[2].payload[0].second, (std::vector<uint8_t>{1, 2}));
}

TEST_F(RealtimeServiceTest, TheSetupIsReadDefensively) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"[]", "expected a JSON object with connect and rooms"},
        {R"({"conect": true})", "unknown member \"conect\" (expected connect, rooms)"},
        {R"({"connect": 1})", "connect: expected true or false, got 1"},
        {R"({"rooms": {}})", "rooms: expected a list, got {}"},
        {R"({"rooms": [{"players": 1}]})", "rooms[0]: name is missing"},
        {R"({"rooms": [{"name": ""}]})", "rooms[0].name: a room needs a name"},
        {R"({"rooms": [{"name": "A"}, {"name": "A"}]})", "rooms[1].name: \"A\" names two rooms"},
        {R"({"rooms": [{"name": "A", "players": 3}]})", "rooms[0].players: expected 1 to 2 (the room's limit), got 3"},
        {R"({"rooms": [{"name": "A", "players": 2, "maxPlayers": 1}]})", "rooms[0].players: expected 1 to 1 (the room's limit), got 2"},
        {R"({"rooms": [{"name": "A", "players": 0}]})", "rooms[0].players: expected 1 to 2 (the room's limit), got 0"},
        {R"({"rooms": [{"name": "A", "players": 1.5}]})", "rooms[0].players: expected 1 to 2 (the room's limit), got 1.5"},
        {R"({"rooms": [{"name": "A", "maxPlayers": 3}]})", "rooms[0].maxPlayers: expected 1 to 2, got 3"},
        {R"({"rooms": [{"name": "A", "sends": [{"at": 1}]}]})", "rooms[0].sends[0]: hex is missing"},
        {R"({"rooms": [{"name": "A", "sends": [{"hex": "00"}]}]})", "rooms[0].sends[0]: at is missing"},
        {R"({"rooms": [{"name": "A", "sends": [{"at": -1, "hex": "00"}]}]})", "rooms[0].sends[0].at: expected seconds from 0 to 10000000, got -1"},
        {R"({"rooms": [{"name": "A", "sends": [{"at": 1, "hex": "0"}]}]})",
         "rooms[0].sends[0].hex: expected an even number of hex digits (two per byte), got 1"},
        {R"({"rooms": [{"name": "A", "sends": [{"at": 1, "hex": "0g"}]}]})",
         "rooms[0].sends[0].hex: expected hex digits only, got a non-hex character at position 1"},
        {R"({"rooms": [{"name": "A", "sends": [{"at": 1, "hex": "00", "type": 256}]}]})",
         "rooms[0].sends[0].type: expected a type code from 0 to 255, got 256"},
        {R"({"rooms": [{"name": "A", "sends": [{"at": 1, "hex": "00", "model": ""}]}]})",
         "rooms[0].sends[0].model: expected a model name of 1 to 128 bytes, got \"\""},
        {R"({"rooms": [{"name": "A", "sends": [{"at": 1, "hex": "00", "extra": 1}]}]})",
         "rooms[0].sends[0]: unknown member \"extra\" (expected at, hex, type, model)"},
    };
    // Messages are compared in full, so the path to the bad value is part of what is tested.
    // Positions and list indexes count from 0: in "0g" the bad digit is at 1.
    for (const Case& c : cases) {
        RS::Setup setup;
        std::string error;
        EXPECT_FALSE(RS::ParseSetup(c.text, setup, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    const RS::Setup setup = Parsed(R"({"connect": true, "rooms": [{"name": "Room 5", "players": 1,
        "sends": [{"at": 2.0, "hex": "00000007000000020000007800000003000000000000ABcd"}]}]})");
    ASSERT_EQ(setup.rooms.size(), 1u);
    ASSERT_EQ(setup.rooms[0].creations.size(), 1u);
    // 48 hex digits make 24 bytes. The last pair, "cd", gives 0xCD, so upper and lower case digits
    // can be mixed. The entry names no type and gets kDefaultCode.
    EXPECT_EQ(setup.rooms[0].creations[0].bytes.size(), 24u);
    EXPECT_EQ(setup.rooms[0].creations[0].bytes[23], 0xCD);
    EXPECT_EQ(setup.rooms[0].creations[0].code, RS::kDefaultCode);
    std::string error;
    RS::Setup none;
    EXPECT_FALSE(RS::LoadSetupFile("/nonexistent/realtime.json", none, error));
    EXPECT_EQ(error, "cannot read /nonexistent/realtime.json");
}

}  // namespace
}  // namespace gatehold::platform
