#pragma once
// Stand-in of the real-time multiplayer service: a connection to its master server, one lobby
// listing rooms by name, rooms of at most two players, and networked creation of models whose
// creation data travels as bytes through the custom types registered with it.
//
// Every answer is an event queued for the next dispatch: Dispatch (which the game's client runs
// once a frame) delivers what was queued before it began, so a request made in one frame is
// answered in the next and an answer that makes a new request waits a frame more, as the
// service's own per-frame dispatch does. A connection that is dropped or replaced drops the
// events still queued for it.
//
// Nobody else plays on this machine: the lobby holds the rooms the run's setup lists (a room with
// one player is that player waiting for an opponent) and the rooms this client creates, which
// nobody joins. What a listed room's player creates is part of the setup: each creation is due a
// number of seconds of game time after this client joined the room, with the bytes to be read as
// given, so that a broken payload can be sent. Part of the engine's process reset (back to an
// empty lobby that accepts connections).
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gatehold::platform {

class RealtimeService {
public:
    RealtimeService() = delete;

    enum class State { Disconnected, ConnectedToMaster, InLobby, InRoom };
    enum class DisconnectCause { ClientRequest, ServerUnreachable };
    // "client request", "server unreachable".
    static const char* CauseName(DisconnectCause cause);

    // The codes of failed joins and creations.
    static constexpr int16_t kRoomFull = 1;
    static constexpr int16_t kNoSuchRoom = 2;
    static constexpr int16_t kNameTaken = 3;
    static constexpr int16_t kNotInLobby = 4;
    static constexpr int16_t kNoOpenRoom = 5;
    // Rooms hold this many players at most.
    static constexpr int32_t kMaxPlayers = 2;
    // Longest room name and model name, in bytes.
    static constexpr size_t kMaxNameBytes = 128;
    // Largest setup file read.
    static constexpr size_t kMaxSetupFileBytes = 8 * 1024 * 1024;

    struct RoomInfo {
        std::string name;
        int32_t playerCount = 0;
        int32_t maxPlayers = kMaxPlayers;
    };
    struct RoomOptions {
        // 0 or above kMaxPlayers: kMaxPlayers.
        int32_t maxPlayers = kMaxPlayers;
    };

    // One value of creation data and the code of its registered type.
    struct CustomObject {
        uint8_t code = 0;
        std::any value;
    };
    // Writes a value as bytes; none refuses it (the creation is not made).
    using Serializer = std::function<std::optional<std::vector<uint8_t>>(const std::any& value, std::string& error)>;
    // Reads bytes back; none refuses them (the value is left out of the creation's data).
    using Deserializer = std::function<std::optional<std::any>(const uint8_t* bytes, size_t length, std::string& error)>;

    // A networked model as the service made it.
    struct Creation {
        int32_t viewId = 0;
        std::string modelName;
        uint8_t group = 0;
        // The creator's player number in the room, and whether that is this client.
        int32_t actor = 0;
        bool isMine = false;
        // What went over the wire: each value's type code and bytes.
        std::vector<std::pair<uint8_t, std::vector<uint8_t>>> payload;
        // The values read back, in order; a value whose bytes were refused is not among them
        // and its reason is in `refused`.
        std::vector<CustomObject> data;
        std::vector<std::string> refused;
    };

    // Who hears the service's events: unset ones are skipped.
    struct Callbacks {
        std::function<void()> connectedToMaster;
        std::function<void(DisconnectCause)> disconnected;
        std::function<void()> joinedLobby;
        std::function<void(const std::vector<RoomInfo>&)> roomListUpdate;
        std::function<void()> joinedRoom;
        std::function<void(int16_t, const std::string&)> joinRoomFailed;
        std::function<void()> createdRoom;
        std::function<void(int16_t, const std::string&)> createRoomFailed;
        std::function<void(int16_t, const std::string&)> joinRandomFailed;
        // Another player's creation; this client's own are returned by Instantiate.
        std::function<void(const Creation&)> instantiated;
    };

    // What the run's lobby holds.
    struct ScriptedCreation {
        double at = 0;
        uint8_t code = 0;
        std::string modelName;
        std::vector<uint8_t> bytes;
    };
    struct ScriptedRoom {
        std::string name;
        int32_t players = 1;
        int32_t maxPlayers = kMaxPlayers;
        std::vector<ScriptedCreation> creations;
    };
    struct Setup {
        // False: the master server cannot be reached, every connect ends in a disconnect.
        bool connect = true;
        std::vector<ScriptedRoom> rooms;
    };
    // The model name and type code a scripted creation gets when its setup names none.
    static constexpr const char* kDefaultModel = "Dices/";
    static constexpr uint8_t kDefaultCode = 68;

    static void Configure(Setup setup);
    // {"connect": true, "rooms": [{"name": "Room 5", "players": 1, "maxPlayers": 2,
    //   "sends": [{"at": 2.0, "hex": "0000...", "type": 68, "model": "Dices/Archer"}]}]};
    // false with the reason (naming the member at fault) for anything else.
    static bool ParseSetup(const std::string& text, Setup& setup, std::string& error);
    static bool LoadSetupFile(const std::string& file, Setup& setup, std::string& error);

    // A custom type for creation data; false (nothing changes) when the code is taken.
    static bool RegisterType(uint8_t code, Serializer serialize, Deserializer deserialize);
    // The registered codes in registration order.
    static std::vector<uint8_t> RegisteredTypes();

    static void SetCallbacks(Callbacks callbacks);

    static void Connect();
    // Leaves any room; a disconnect event follows unless already disconnected.
    static void Disconnect();
    static void JoinLobby();
    // Joins the room of that name, or creates it with `options` when there is none.
    static void JoinRoom(const std::string& name, const RoomOptions& options);
    static void CreateRoom(const std::string& name, const RoomOptions& options);
    // Joins the first room of the lobby with a place free.
    static void JoinRandomRoom();
    // Makes a networked model for everyone in the room, its data through the registered types.
    // None, with the reason, outside a room, for a value of an unregistered type or one its
    // type refuses.
    static std::optional<Creation> Instantiate(const std::string& modelName, uint8_t group, const std::vector<CustomObject>& data,
                                               std::string& error);

    // Delivers the events queued before this call.
    static void Dispatch();
    static size_t Pending();

    static State CurrentState();
    // Connected to the service and not between two of its states.
    static bool IsConnectedAndReady();
    // The room this client is in; none outside one.
    static std::optional<RoomInfo> CurrentRoom();
    static std::vector<RoomInfo> RoomList();
    // This client's creations, in order.
    static const std::vector<Creation>& Created();
    static int Connects();
};

}  // namespace gatehold::platform
