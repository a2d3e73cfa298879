/*
 * Plays the multiplayer service inside the process: a request checks the state, then queues a
 * closure holding its answer, and Dispatch runs those closures, which change the state and raise
 * the callbacks. Connect, JoinLobby and then a join or create move the state from Disconnected to
 * InRoom, and a request made out of order is answered with a failure or only logged. Everything
 * works on one shared ServiceState, where the connection number stamped on each event decides
 * whether it still counts. Creations listed for a room take another path: EnterRoom schedules them
 * by game time and Dispatch delivers them. The lobby comes from Configure, usually fed by the JSON
 * readers in the middle.
 */
#include "platform/services/RealtimeService.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>
#include <tuple>
#include <utility>

#include "platform/Log.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {

namespace {

// A creation due later than this after joining never comes within any run.
constexpr double kMaxCreationSeconds = 1e7;

// A lobby entry: the public info that RoomList hands out, and the creations its listed player will
// send. Rooms made by CreateNow have no creations.
struct Room {
    RealtimeService::RoomInfo info;
    std::vector<RealtimeService::ScriptedCreation> creations;
};

// One listed creation with its clock time worked out. Joining at game time 10 a room whose
// creation has at = 2 gives due = 12.
struct DueCreation {
    double due = 0;
    int32_t actor = 0;
    RealtimeService::ScriptedCreation creation;
};

// An answer waiting for Dispatch. It runs only if connection still equals the state's number at
// that moment.
struct Event {
    uint64_t connection = 0;
    std::function<void()> run;
};

struct Codec {
    uint8_t code = 0;
    RealtimeService::Serializer serialize;
    RealtimeService::Deserializer deserialize;
};

struct ServiceState {
    RealtimeService::Setup setup;
    // Searched by name from the front, and pointers or references into it last only until a room
    // is added or erased.
    std::vector<Room> lobby;
    RealtimeService::State state = RealtimeService::State::Disconnected;
    // A connect asked for and not yet answered.
    bool connecting = false;
    // Bumped whenever the connection is dropped or replaced: events of an older one are dropped.
    uint64_t connection = 0;
    // Oldest first. Events of a dropped connection stay in here until Dispatch takes them out
    // unrun.
    std::deque<Event> queue;
    RealtimeService::Callbacks callbacks;
    std::vector<Codec> codecs;
    // Name of the room this client is in, empty outside one. It is a name and not a pointer
    // because the lobby's entries can move.
    std::string room;
    int32_t actor = 0;
    // Sorted by due time, so Dispatch need only look at the front. Filled by EnterRoom and emptied
    // by LeaveRoom.
    std::vector<DueCreation> due;
    // One counter for this client's creations and the other player's. It is not set back on
    // leaving a room, so view ids keep growing within a run.
    int32_t nextView = 1;
    std::vector<RealtimeService::Creation> created;
    int connects = 0;
};

ServiceState& S() { return EngineScopedState<ServiceState>(); }

// The event takes the connection number of this moment, so a caller that replaces the connection
// must raise the number before it queues the answer.
void Queue(std::function<void()> run) { S().queue.push_back({S().connection, std::move(run)}); }

// The callback is copied first: it may set the callbacks anew while it runs.
template <class F, class... Args>
void Raise(F RealtimeService::Callbacks::*member, Args&&... args) {
    F callback = S().callbacks.*member;
    if (callback) callback(std::forward<Args>(args)...);
}

// The pointer is into the lobby vector: use it before anything adds or erases a room. Null when no
// room has the name.
Room* FindRoom(const std::string& name) {
    for (Room& room : S().lobby)
        if (room.info.name == name) return &room;
    return nullptr;
}

const Codec* FindCodec(uint8_t code) {
    for (const Codec& codec : S().codecs)
        if (codec.code == code) return &codec;
    return nullptr;
}

// 0, -1 and 3 all give 2, while 1 stays 1: a room created with that limit is full with its creator
// alone.
int32_t PlayerLimit(int32_t asked) { return asked <= 0 || asked > RealtimeService::kMaxPlayers ? RealtimeService::kMaxPlayers : asked; }

// Out of the room this client is in, silently: the room's other players stay, a room left empty
// goes.
void LeaveRoom() {
    ServiceState& s = S();
    if (!s.room.empty()) {
        if (Room* room = FindRoom(s.room)) {
            // A listed room with one player went to 2 when this client joined, so it falls back to
            // 1 and stays. A room this client created falls from 1 to 0 and is erased.
            room->info.playerCount = std::max(0, room->info.playerCount - 1);
            if (room->info.playerCount == 0)
                std::erase_if(s.lobby, [&](const Room& r) { return r.info.name == s.room; });
        }
    }
    // Cleared only now, since the lookup and the erase above compare against this name.
    s.room.clear();
    s.actor = 0;
    s.due.clear();
}

// Puts this client in the room without raising a callback, so the callers raise theirs once the
// state already says InRoom. The caller must have checked that there is a place free.
void EnterRoom(Room& room) {
    ServiceState& s = S();
    ++room.info.playerCount;
    s.room = room.info.name;
    // The count after joining is the player number: 1 in a room just created, 2 in one where a
    // player was waiting.
    s.actor = room.info.playerCount;
    s.state = RealtimeService::State::InRoom;
    const double now = Time::TimeD();
    // Listed creations are sent as player 1, the one who was there first.
    int32_t other = 1;
    for (const RealtimeService::ScriptedCreation& creation : room.creations) s.due.push_back({now + creation.at, other, creation});
    // Stable, so creations due at the same time arrive in the order the setup lists them.
    std::stable_sort(s.due.begin(), s.due.end(), [](const DueCreation& a, const DueCreation& b) { return a.due < b.due; });
}

// The reason a name cannot be used, or an empty string when it can. Both room creation and the
// setup reader go through it, so they accept the same names.
std::string NameProblem(const std::string& name) {
    if (name.empty()) return "a room needs a name";
    if (name.size() > RealtimeService::kMaxNameBytes)
        return "a room name is at most " + std::to_string(RealtimeService::kMaxNameBytes) + " bytes";
    return {};
}

// Runs inside an event, after the lobby check. An unusable name is answered with the same code as
// a taken one, and the text tells the two apart.
void CreateNow(const std::string& name, const RealtimeService::RoomOptions& options) {
    if (std::string problem = NameProblem(name); !problem.empty()) {
        Raise(&RealtimeService::Callbacks::createRoomFailed, RealtimeService::kNameTaken, problem);
        return;
    }
    if (FindRoom(name)) {
        Raise(&RealtimeService::Callbacks::createRoomFailed, RealtimeService::kNameTaken, "a room named \"" + name + "\" exists");
        return;
    }
    // Starts at 0 players because EnterRoom counts the creator in.
    S().lobby.push_back({{name, 0, PlayerLimit(options.maxPlayers)}, {}});
    EnterRoom(S().lobby.back());
    // The creator hears both events, createdRoom first. CurrentRoom already answers with the new
    // room in either callback.
    Raise(&RealtimeService::Callbacks::createdRoom);
    Raise(&RealtimeService::Callbacks::joinedRoom);
}

// The room is not touched after a callback is raised: the callback may leave or connect anew,
// which can erase lobby entries.
void JoinNow(Room& room) {
    if (room.info.playerCount >= room.info.maxPlayers) {
        Raise(&RealtimeService::Callbacks::joinRoomFailed, RealtimeService::kRoomFull, "room \"" + room.info.name + "\" is full");
        return;
    }
    EnterRoom(room);
    Raise(&RealtimeService::Callbacks::joinedRoom);
}

// A request that needs the lobby, answered with its failure when this client is elsewhere.
bool InLobby(std::function<void()> refuse) {
    if (S().state == RealtimeService::State::InLobby) return true;
    // The refusal goes through the queue as well, so a caller never hears its callback before the
    // request has returned.
    Queue(std::move(refuse));
    return false;
}

// Builds what this client sees of the other player's creation. Bytes that cannot be read do not
// stop it: the creation is still raised, with the reason in refused and nothing in data.
void DeliverCreation(const DueCreation& due) {
    RealtimeService::Creation creation;
    ServiceState& s = S();
    // Player 1 with the counter at 3 gives 1003, and the counter moves on to 4.
    creation.viewId = due.actor * 1000 + s.nextView++;
    creation.modelName = due.creation.modelName;
    creation.actor = due.actor;
    creation.isMine = false;
    // The raw bytes are kept before any decoding, so they are there even when the type refuses
    // them.
    creation.payload.emplace_back(due.creation.code, due.creation.bytes);
    const std::vector<uint8_t>& bytes = due.creation.bytes;
    if (const Codec* codec = FindCodec(due.creation.code)) {
        std::string error;
        std::optional<std::any> value = codec->deserialize(bytes.data(), bytes.size(), error);
        if (value)
            creation.data.push_back({due.creation.code, std::move(*value)});
        else
            creation.refused.push_back("type " + std::to_string(due.creation.code) + ": " + error);
    } else {
        creation.refused.push_back("no type " + std::to_string(due.creation.code) + " is registered");
    }
    Raise(&RealtimeService::Callbacks::instantiated, creation);
}

// --- the setup file ---

std::string Shown(const nlohmann::json& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Turns "0aFF" into the bytes 10 and 255. An empty string is valid and gives no bytes. After a
// failure bytes may hold the part read so far.
bool ReadBytes(const std::string& hex, std::vector<uint8_t>& bytes, std::string& error) {
    if (hex.size() % 2 != 0) {
        error = "an even number of hex digits (two per byte), got " + std::to_string(hex.size());
        return false;
    }
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    bytes.clear();
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) {
            // The position counts from 0 and names the first bad digit of the pair: "0g" reports
            // position 1.
            error = "hex digits only, got a non-hex character at position " + std::to_string(high < 0 ? i : i + 1);
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

// Accepts whole numbers from from to to, both included, and leaves out alone otherwise. A number
// written as 2.0 is a float to the JSON library and is refused. to must not be negative, because
// it is cast to unsigned below.
bool ReadInt(const nlohmann::json& value, int64_t from, int64_t to, int64_t& out) {
    if (!value.is_number_integer()) return false;
    // Checked before the signed read: 18446744073709551615 would otherwise turn into -1 and be
    // judged as a negative number.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(to)) return false;
    const int64_t n = value.get<int64_t>();
    if (n < from || n > to) return false;
    out = n;
    return true;
}

// Reads one entry of a room's sends. where is the path to it, such as rooms[0].sends[1], and
// starts each error so that the faulty member can be found.
bool ReadCreation(const nlohmann::json& json, const std::string& where, RealtimeService::ScriptedCreation& creation, std::string& error) {
    if (!json.is_object()) {
        error = where + ": expected an object with at and hex";
        return false;
    }
    // The defaults go in first, and type and model overwrite them if present, so the order of the
    // members does not matter.
    creation.code = RealtimeService::kDefaultCode;
    creation.modelName = RealtimeService::kDefaultModel;
    bool hasAt = false, hasHex = false;
    for (const auto& [key, value] : json.items()) {
        if (key == "at") {
            // The type test must come first, because get throws on a value that is not a number.
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
                value.get<double>() > kMaxCreationSeconds) {
                error = where + ".at: expected seconds from 0 to " + std::to_string(static_cast<int64_t>(kMaxCreationSeconds)) +
                        ", got " + Shown(value);
                return false;
            }
            creation.at = value.get<double>();
            hasAt = true;
        } else if (key == "hex") {
            std::string problem;
            if (!value.is_string()) {
                error = where + ".hex: expected a string of hex digits, got " + Shown(value);
                return false;
            }
            if (!ReadBytes(value.get<std::string>(), creation.bytes, problem)) {
                error = where + ".hex: expected " + problem;
                return false;
            }
            hasHex = true;
        } else if (key == "type") {
            int64_t code = 0;
            if (!ReadInt(value, 0, 255, code)) {
                error = where + ".type: expected a type code from 0 to 255, got " + Shown(value);
                return false;
            }
            creation.code = static_cast<uint8_t>(code);
        } else if (key == "model") {
            if (!value.is_string() || value.get<std::string>().empty() || value.get<std::string>().size() > RealtimeService::kMaxNameBytes) {
                error = where + ".model: expected a model name of 1 to " + std::to_string(RealtimeService::kMaxNameBytes) +
                        " bytes, got " + Shown(value);
                return false;
            }
            creation.modelName = value.get<std::string>();
        } else {
            error = where + ": unknown member \"" + key + "\" (expected at, hex, type, model)";
            return false;
        }
    }
    if (!hasAt || !hasHex) {
        // With both missing, at is the one reported.
        error = where + ": " + (hasAt ? "hex" : "at") + " is missing";
        return false;
    }
    return true;
}

// Reads one room and its sends, stopping at the first fault. room may then be partly filled, and
// ParseSetup does not keep it.
bool ReadRoom(const nlohmann::json& json, const std::string& where, RealtimeService::ScriptedRoom& room, std::string& error) {
    if (!json.is_object()) {
        error = where + ": expected an object with name and players";
        return false;
    }
    bool hasName = false;
    const nlohmann::json* players = nullptr;
    for (const auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string()) {
                error = where + ".name: expected a string, got " + Shown(value);
                return false;
            }
            room.name = value.get<std::string>();
            if (std::string problem = NameProblem(room.name); !problem.empty()) {
                error = where + ".name: " + problem;
                return false;
            }
            hasName = true;
        } else if (key == "players") {
            // Only remembered here, as maxPlayers may not have been read yet. The pointer is into
            // json, which outlives the loop.
            players = &value;
        } else if (key == "maxPlayers") {
            int64_t limit = 0;
            if (!ReadInt(value, 1, RealtimeService::kMaxPlayers, limit)) {
                error = where + ".maxPlayers: expected 1 to " + std::to_string(RealtimeService::kMaxPlayers) + ", got " + Shown(value);
                return false;
            }
            room.maxPlayers = static_cast<int32_t>(limit);
        } else if (key == "sends") {
            if (!value.is_array()) {
                error = where + ".sends: expected a list, got " + Shown(value);
                return false;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                RealtimeService::ScriptedCreation creation;
                if (!ReadCreation(value[i], where + ".sends[" + std::to_string(i) + "]", creation, error)) return false;
                room.creations.push_back(std::move(creation));
            }
        } else {
            error = where + ": unknown member \"" + key + "\" (expected name, players, maxPlayers, sends)";
            return false;
        }
    }
    if (!hasName) {
        error = where + ": name is missing";
        return false;
    }
    // Read last: its bound is the room's own limit.
    if (players) {
        int64_t count = 0;
        // With maxPlayers 1, players 2 is refused as outside 1 to 1. Without a players member the
        // room keeps its default of one player.
        if (!ReadInt(*players, 1, room.maxPlayers, count)) {
            error = where + ".players: expected 1 to " + std::to_string(room.maxPlayers) + " (the room's limit), got " + Shown(*players);
            return false;
        }
        room.players = static_cast<int32_t>(count);
    }
    return true;
}

}  // namespace

const char* RealtimeService::CauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::ClientRequest: return "client request";
        case DisconnectCause::ServerUnreachable: return "server unreachable";
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new cause is left out.
    return "unknown";
}

// Replaces the whole lobby but leaves the connection, callbacks and registered types as they are.
// Meant to come before Connect, which reads setup.connect.
void RealtimeService::Configure(Setup setup) {
    ServiceState& s = S();
    s.lobby.clear();
    for (const ScriptedRoom& room : setup.rooms)
        s.lobby.push_back({{room.name, room.players, PlayerLimit(room.maxPlayers)}, room.creations});
    // Moved last, since the loop above still reads its rooms.
    s.setup = std::move(setup);
}

// Starts from a default Setup, so "{}" is valid and means an empty lobby that accepts connections.
// On failure setup may hold what was read before the fault, so use it only when this returns true.
bool RealtimeService::ParseSetup(const std::string& text, Setup& setup, std::string& error) {
    setup = Setup{};
    // The last argument turns exceptions off: text that is not JSON comes back as a discarded
    // value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "expected a JSON object with connect and rooms";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "connect") {
            if (!value.is_boolean()) {
                error = "connect: expected true or false, got " + Shown(value);
                return false;
            }
            setup.connect = value.get<bool>();
        } else if (key == "rooms") {
            if (!value.is_array()) {
                error = "rooms: expected a list, got " + Shown(value);
                return false;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                ScriptedRoom room;
                if (!ReadRoom(value[i], "rooms[" + std::to_string(i) + "]", room, error)) return false;
                // Names must be unique because FindRoom stops at the first match, which would make
                // a second room of that name unreachable by name.
                for (const ScriptedRoom& earlier : setup.rooms)
                    if (earlier.name == room.name) {
                        error = "rooms[" + std::to_string(i) + "].name: \"" + room.name + "\" names two rooms";
                        return false;
                    }
                setup.rooms.push_back(std::move(room));
            }
        } else {
            error = "unknown member \"" + key + "\" (expected connect, rooms)";
            return false;
        }
    }
    return true;
}

bool RealtimeService::LoadSetupFile(const std::string& file, Setup& setup, std::string& error) {
    // Binary, so that the bytes are read and counted as they lie in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    // One byte more than allowed: if that byte gets filled the file is too large, without asking
    // for its size first. A file of exactly the limit passes.
    std::string text(kMaxSetupFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto got = static_cast<size_t>(in.gcount());
    if (got > kMaxSetupFileBytes) {
        error = file + ": larger than " + std::to_string(kMaxSetupFileBytes) + " bytes";
        return false;
    }
    // A file shorter than the buffer sets the end and fail flags, which is the usual case here.
    // Only bad means that reading itself went wrong.
    if (in.bad()) {
        error = "cannot read " + file;
        return false;
    }
    text.resize(got);
    if (!ParseSetup(text, setup, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

// The first registration of a code stays. Registering is independent of the connection and
// survives Connect and Disconnect.
bool RealtimeService::RegisterType(uint8_t code, Serializer serialize, Deserializer deserialize) {
    if (FindCodec(code)) return false;
    S().codecs.push_back({code, std::move(serialize), std::move(deserialize)});
    return true;
}

std::vector<uint8_t> RealtimeService::RegisteredTypes() {
    std::vector<uint8_t> codes;
    for (const Codec& codec : S().codecs) codes.push_back(codec.code);
    return codes;
}

void RealtimeService::SetCallbacks(Callbacks callbacks) { S().callbacks = std::move(callbacks); }

void RealtimeService::Connect() {
    ServiceState& s = S();
    // A new connection replaces the old one, room and all.
    LeaveRoom();
    // Raised before the answer is queued: events of the old connection become stale while the one
    // queued below belongs to the new.
    ++s.connection;
    ++s.connects;
    s.state = State::Disconnected;
    s.connecting = true;
    if (!s.setup.connect) {
        Queue([] {
            S().connecting = false;
            Raise(&Callbacks::disconnected, DisconnectCause::ServerUnreachable);
        });
        return;
    }
    Queue([] {
        S().connecting = false;
        S().state = State::ConnectedToMaster;
        Raise(&Callbacks::connectedToMaster);
    });
}

// Also ends a connect still waiting for its answer: that answer goes stale with the old number and
// only the disconnect is heard.
void RealtimeService::Disconnect() {
    ServiceState& s = S();
    if (s.state == State::Disconnected && !s.connecting) return;
    LeaveRoom();
    ++s.connection;
    s.state = State::Disconnected;
    s.connecting = false;
    Queue([] { Raise(&Callbacks::disconnected, DisconnectCause::ClientRequest); });
}

// Asking again while in the lobby is allowed and brings a fresh room list. The state changes when
// the event runs, not here.
void RealtimeService::JoinLobby() {
    if (S().state != State::ConnectedToMaster && S().state != State::InLobby) {
        Log::Warning("RealtimeService - JoinLobby needs a connection to the master server");
        return;
    }
    Queue([] {
        S().state = State::InLobby;
        Raise(&Callbacks::joinedLobby);
    });
    // An event of its own, so it follows joinedLobby in the same dispatch. The list is taken when
    // the event runs and shows the lobby as it is then.
    Queue([] { Raise(&Callbacks::roomListUpdate, RoomList()); });
}

// The state is checked now and again when the event runs. Two joins asked for in one frame both
// pass the first check, but once the first has entered a room the second is answered with
// kNotInLobby.
void RealtimeService::JoinRoom(const std::string& name, const RoomOptions& options) {
    if (!InLobby([name] { Raise(&Callbacks::joinRoomFailed, kNotInLobby, "not in the lobby"); })) return;
    Queue([name, options] {
        if (S().state != State::InLobby) {
            // The room is looked up only when the event runs, so one that went away since the
            // request is created anew.
            Raise(&Callbacks::joinRoomFailed, kNotInLobby, "not in the lobby");
        } else if (Room* room = FindRoom(name)) {
            JoinNow(*room);
        } else {
            CreateNow(name, options);
        }
    });
}

void RealtimeService::CreateRoom(const std::string& name, const RoomOptions& options) {
    if (!InLobby([] { Raise(&Callbacks::createRoomFailed, kNotInLobby, "not in the lobby"); })) return;
    Queue([name, options] {
        if (S().state != State::InLobby)
            Raise(&Callbacks::createRoomFailed, kNotInLobby, "not in the lobby");
        else
            CreateNow(name, options);
    });
}

// Takes the first room in lobby order that is not full, and never creates one.
void RealtimeService::JoinRandomRoom() {
    if (!InLobby([] { Raise(&Callbacks::joinRandomFailed, kNotInLobby, "not in the lobby"); })) return;
    Queue([] {
        for (Room& room : S().lobby)
            if (S().state == State::InLobby && room.info.playerCount < room.info.maxPlayers) {
                JoinNow(room);
                // Leave at once: JoinNow raised a callback that may have changed the lobby this
                // loop walks.
                return;
            }
        Raise(&Callbacks::joinRandomFailed, kNoOpenRoom, "no room has a place free");
    });
}

// Answers at once, without the queue or the instantiated callback. All values must serialize
// before anything is recorded, so a failure uses up no view id and adds nothing to Created.
std::optional<RealtimeService::Creation> RealtimeService::Instantiate(const std::string& modelName, uint8_t group,
                                                                      const std::vector<CustomObject>& data, std::string& error) {
    ServiceState& s = S();
    if (s.state != State::InRoom) {
        error = "not in a room";
        return std::nullopt;
    }
    Creation creation;
    creation.modelName = modelName;
    creation.group = group;
    creation.actor = s.actor;
    creation.isMine = true;
    for (const CustomObject& value : data) {
        const Codec* codec = FindCodec(value.code);
        if (!codec) {
            error = "no type " + std::to_string(value.code) + " is registered";
            return std::nullopt;
        }
        std::string problem;
        std::optional<std::vector<uint8_t>> bytes = codec->serialize(value.value, problem);
        if (!bytes) {
            error = "type " + std::to_string(value.code) + ": " + problem;
            return std::nullopt;
        }
        creation.payload.emplace_back(value.code, std::move(*bytes));
        creation.data.push_back(value);
    }
    // Player 2 with the counter at 1 gives 2001. Taken only after every value passed.
    creation.viewId = s.actor * 1000 + s.nextView++;
    s.created.push_back(creation);
    return creation;
}

void RealtimeService::Dispatch() {
    ServiceState& s = S();
    // The other player's creations that are due, before this frame's answers: one scheduled by
    // a join in this dispatch comes in a later one.
    if (s.state == State::InRoom) {
        const double now = Time::TimeD() + Time::kEpsilon;
        while (!s.due.empty() && s.due.front().due <= now && S().state == State::InRoom) {
            // Taken out before delivery, because the callback may leave the room and so clear the
            // list.
            DueCreation due = std::move(s.due.front());
            s.due.erase(s.due.begin());
            DeliverCreation(due);
        }
    }
    // The count is fixed at the start. With one event queued whose callback calls JoinLobby, that
    // one runs and the two new ones wait for the next dispatch. The empty test covers a callback
    // that calls Dispatch itself.
    for (size_t n = s.queue.size(); n > 0 && !s.queue.empty(); --n) {
        Event event = std::move(s.queue.front());
        s.queue.pop_front();
        // Compared as each event comes up, so a callback that disconnects also silences the events
        // behind it in this same loop.
        if (event.connection == s.connection && event.run) event.run();
    }
}

// Counts stale events too, but not the creations still waiting for their time.
size_t RealtimeService::Pending() { return S().queue.size(); }

RealtimeService::State RealtimeService::CurrentState() { return S().state; }

bool RealtimeService::IsConnectedAndReady() { return S().state != State::Disconnected && !S().connecting; }

std::optional<RealtimeService::RoomInfo> RealtimeService::CurrentRoom() {
    if (S().state != State::InRoom) return std::nullopt;
    if (Room* room = FindRoom(S().room)) return room->info;
    return std::nullopt;
}

std::vector<RealtimeService::RoomInfo> RealtimeService::RoomList() {
    std::vector<RoomInfo> list;
    for (const Room& room : S().lobby) list.push_back(room.info);
    return list;
}

// Holds creations from every room of the run: leaving a room or connecting anew does not empty it.
const std::vector<RealtimeService::Creation>& RealtimeService::Created() { return S().created; }

// Counts each call of Connect, including those that end as unreachable.
int RealtimeService::Connects() { return S().connects; }

}  // namespace gatehold::platform
