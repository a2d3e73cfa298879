/*
 * Connects the game to the real-time service through one known client object. Each request method
 * makes a fresh result object and returns it for the caller to fill with callbacks; the matching
 * Handle method calls them when Update dispatches the service's events. Heroes go out as model
 * creations carrying a HeroPackage, encoded by the functions that RegisterTypes gives to the
 * service. A received hero is checked against the content and the opponent board before a model is
 * built and handed to the creation callback.
 */
#include "matches/realtime/ClientNetwork.h"

#include <algorithm>
#include <any>
#include <nlohmann/json.hpp>

#include "battle/GameConfig.h"
#include "battle/HeroData.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/match/MatchTrace.h"
#include "framework/items/ItemAsset.h"
#include "matches/modes/PVPMode.h"
#include "matches/realtime/MobPackage.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineScopedState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace gatehold {

using Service = platform::RealtimeService;

namespace {

// Kept outside the client object, so the two creation callbacks stay set when a client is
// destroyed: OnDestroy resets only `instance`.
struct ClientState {
    platform::Ref<ClientNetwork> instance;
    std::function<void(const ClientNetwork::CreationInfo&, MobController*)> onMobCreated;
    std::function<void(const ClientNetwork::CreationInfo&, HeroController*)> onDiceCreated;
};

ClientState& S() { return platform::EngineScopedState<ClientState>(); }

void LogLine(const std::string& name) { platform::Log::Info("ClientNetwork - " + name); }

void Trace(const std::string& line) {
    if (MatchTrace::On()) MatchTrace::Line("realtime: " + line);
}

// Outside text on one trace line: quoted, escaped, bad UTF-8 replaced.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Failure(int16_t code, const std::string& message) { return "code " + std::to_string(code) + ", " + message; }

// The name a hero's battle model goes by: its prefab's, else the last part of its path.
std::string ModelName(const HeroData& data) {
    const std::string path = data.Template().path;
    if (platform::GameObject* prefab = path.empty() ? nullptr : platform::Resources::LoadPrefab(path)) return prefab->Name();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the path comes back
    // whole: "a/b" gives "b", and "b" gives "b".
    return path.substr(path.find_last_of('/') + 1);
}

const CharacterController* OpponentBoard() {
    GameManager* manager = GameBroker::Manager();
    const PVPMode* mode = manager ? manager->pvpMode.Get() : nullptr;
    return mode ? mode->opponent.Get() : nullptr;
}

}  // namespace

// This and the next accessor return the stored function itself, so a caller sets or clears the
// callback by assigning to it.
std::function<void(const ClientNetwork::CreationInfo&, MobController*)>& ClientNetwork::onMobCreated() { return S().onMobCreated; }
std::function<void(const ClientNetwork::CreationInfo&, HeroController*)>& ClientNetwork::onDiceCreated() { return S().onDiceCreated; }

ClientNetwork* ClientNetwork::Instance() { return S().instance.Get(); }

// Looks in a fixed order: the known client, then one placed in a scene, then a new object.
// Instance() only looks and may return null; the event callbacks use that one, so that an event
// arriving late cannot bring a new client to life.
ClientNetwork* ClientNetwork::Ins() {
    if (ClientNetwork* known = S().instance.Get()) return known;
    if (ClientNetwork* placed = platform::Engine::FindObjectOfType<ClientNetwork>()) {
        S().instance = platform::Ref<ClientNetwork>(placed);
        return placed;
    }
    platform::GameObject* object = platform::GameObject::Create(kObjectName);
    ClientNetwork* made = object->AddComponent<ClientNetwork>();
    S().instance = platform::Ref<ClientNetwork>(made);
    platform::Engine::DontDestroyOnLoad(object);
    RegisterTypes();
    return made;
}

// Gives the service an encoder and a decoder for each package type, filed under the type's code.
// The pointer form of any_cast returns null for a value of another type instead of throwing, which
// lets an encoder answer with an error text. A decoder returns no value when Deserialize yields no
// package, and leaves the reason in `error`.
void ClientNetwork::RegisterTypes() {
    Service::RegisterType(
        MobPackage::kTypeCode,
        [](const std::any& value, std::string& error) -> std::optional<std::vector<uint8_t>> {
            const auto* package = std::any_cast<MobPackage>(&value);
            if (!package) {
                error = "not a mob package";
                return std::nullopt;
            }
            return MobPackage::Serialize(*package, error);
        },
        [](const uint8_t* bytes, size_t length, std::string& error) -> std::optional<std::any> {
            std::optional<MobPackage> package = MobPackage::Deserialize(bytes, length, error);
            if (!package) return std::nullopt;
            return std::any(*package);
        });
    Service::RegisterType(
        HeroPackage::kTypeCode,
        [](const std::any& value, std::string& error) -> std::optional<std::vector<uint8_t>> {
            const auto* package = std::any_cast<HeroPackage>(&value);
            if (!package) {
                error = "not a hero package";
                return std::nullopt;
            }
            // Unlike the mob's Serialize, this one takes no error text, so there is no failure to
            // pass on; the bytes are only copied into the vector the encoder must return.
            const auto bytes = package->Serialize();
            return std::vector<uint8_t>(bytes.begin(), bytes.end());
        },
        [](const uint8_t* bytes, size_t length, std::string& error) -> std::optional<std::any> {
            std::optional<HeroPackage> package = HeroPackage::Deserialize(bytes, length, error);
            if (!package) return std::nullopt;
            return std::any(*package);
        });
}

void ClientNetwork::OnCreated() {
    // One placed in a scene before anything asked for a client becomes the client.
    if (!S().instance) S().instance = platform::Ref<ClientNetwork>(this);
    // Every event goes to whichever client is the known one when it is delivered.
    Service::Callbacks callbacks;
    // The callbacks capture nothing on purpose: holding `this` would leave the service with a
    // dangling pointer once the client is destroyed.
    callbacks.connectedToMaster = [] {
        if (ClientNetwork* c = Instance()) c->HandleConnected();
    };
    callbacks.disconnected = [](DisconnectCause cause) {
        if (ClientNetwork* c = Instance()) c->HandleDisconnected(cause);
    };
    callbacks.joinedLobby = [] {
        if (ClientNetwork* c = Instance()) c->HandleJoinedLobby();
    };
    callbacks.roomListUpdate = [](const std::vector<Service::RoomInfo>& rooms) {
        if (ClientNetwork* c = Instance()) c->HandleRoomList(rooms);
    };
    callbacks.joinedRoom = [] {
        if (ClientNetwork* c = Instance()) c->HandleJoinedRoom();
    };
    callbacks.joinRoomFailed = [](int16_t code, const std::string& message) {
        if (ClientNetwork* c = Instance()) c->HandleJoinFailed(code, message);
    };
    callbacks.createdRoom = [] {
        if (ClientNetwork* c = Instance()) c->HandleCreatedRoom();
    };
    callbacks.createRoomFailed = [](int16_t code, const std::string& message) {
        if (ClientNetwork* c = Instance()) c->HandleCreateFailed(code, message);
    };
    callbacks.joinRandomFailed = [](int16_t, const std::string&) {
        if (ClientNetwork* c = Instance()) c->HandleJoinRandomFailed();
    };
    callbacks.instantiated = [](const CreationInfo& creation) {
        if (ClientNetwork* c = Instance()) c->HandleCreation(creation);
    };
    Service::SetCallbacks(std::move(callbacks));
}

void ClientNetwork::Update() {
    // Only the known client dispatches; a second ClientNetwork would otherwise pump the service's
    // events again in the same frame.
    if (Instance() == this) Service::Dispatch();
}

void ClientNetwork::OnDestroy() {
    // A client that is not the known one leaves the shared state alone; without this test,
    // destroying a spare would cut the known client off from its events.
    if (Instance() != this) return;
    S().instance.Reset();
    Service::SetCallbacks({});
}

// The result is made before the service is asked, so an event caused by this request cannot reach
// the previous result. The reference lasts only until the next Connect replaces the object, so the
// caller should set its callbacks straight away and not keep it. JoinLobby, JoinRoom and
// CreateRoom work the same way.
ConnectResult& ClientNetwork::Connect() {
    connectResult = std::make_shared<ConnectResult>();
    Service::Connect();
    return *connectResult;
}

void ClientNetwork::Disconnect() { Service::Disconnect(); }

// Goes through Ins, so setting a callback creates a client when there is none. There is one slot:
// a new callback replaces the last, and an empty one clears it.
void ClientNetwork::OnDisconnected(std::function<void(DisconnectCause)> callback) {
    if (ClientNetwork* c = Ins()) c->onDisconnected = std::move(callback);
}

JoinLobbyResult& ClientNetwork::JoinLobby() {
    joinLobbyResult = std::make_shared<JoinLobbyResult>();
    Service::JoinLobby();
    return *joinLobbyResult;
}

void ClientNetwork::OnRoomListUpdated(std::function<void(const std::vector<Service::RoomInfo>&)> callback) {
    if (ClientNetwork* c = Ins()) c->onRoomListUpdated = std::move(callback);
}

// Joining and creating share `roomResult`, so a request of either kind replaces the result of the
// one before, and later room events go to the newer one.
JoinRoomResult& ClientNetwork::JoinRoom(const std::string& name, const RoomOptions& options) {
    roomResult = std::make_shared<JoinRoomResult>();
    Service::JoinRoom(name, options);
    return *roomResult;
}

JoinRoomResult& ClientNetwork::CreateRoom(const std::string& name, const RoomOptions& options) {
    roomResult = std::make_shared<JoinRoomResult>();
    Service::CreateRoom(name, options);
    return *roomResult;
}

// Each handler holds the result it calls: a callback that makes a new request replaces the
// client's, and must not destroy the one still running.
void ClientNetwork::HandleConnected() {
    Trace("connected to the master server");
    std::shared_ptr<ConnectResult> result = connectResult;
    if (result && result->onConnectToMaster) result->onConnectToMaster();
}

// Tells two listeners in turn: the result of the latest Connect, then the lasting callback. The
// result is not dropped after a successful connect, so it also hears of a disconnect that comes
// much later.
void ClientNetwork::HandleDisconnected(DisconnectCause cause) {
    LogLine("OnDisconnected");
    Trace(std::string("disconnected: ") + Service::CauseName(cause));
    std::shared_ptr<ConnectResult> result = connectResult;
    if (result && result->onDisconnected) result->onDisconnected(cause);
    // Copied after the result's callback has run, so a replacement set in there is the one called.
    // The copy also keeps the function alive if it replaces itself while running.
    std::function<void(DisconnectCause)> everyDisconnect = onDisconnected;
    if (everyDisconnect) everyDisconnect(cause);
}

void ClientNetwork::HandleJoinedLobby() {
    LogLine("OnJoinedLobby");
    Trace("lobby joined");
    std::shared_ptr<JoinLobbyResult> result = joinLobbyResult;
    if (result && result->onJoinSuccess) result->onJoinSuccess();
}

void ClientNetwork::HandleRoomList(const std::vector<Service::RoomInfo>& rooms) {
    if (MatchTrace::On()) {
        // Two rooms give: room list: 2 rooms: "a" 1/2, "b" 2/2. An empty list stops after "0
        // rooms".
        std::string line = "room list: " + std::to_string(rooms.size()) + (rooms.size() == 1 ? " room" : " rooms");
        for (size_t i = 0; i < rooms.size(); ++i)
            line += (i == 0 ? ": " : ", ") + Quoted(rooms[i].name) + " " + std::to_string(rooms[i].playerCount) + "/" +
                    std::to_string(rooms[i].maxPlayers);
        Trace(line);
    }
    std::function<void(const std::vector<Service::RoomInfo>&)> callback = onRoomListUpdated;
    if (callback) callback(rooms);
}

void ClientNetwork::HandleJoinedRoom() {
    LogLine("OnJoinedRoom");
    // Trace tests On() as well; testing it here avoids asking for the room and building the text
    // when nothing is traced.
    if (MatchTrace::On()) {
        const std::optional<Service::RoomInfo> room = Service::CurrentRoom();
        Trace("room joined" + (room ? ": " + Quoted(room->name) + " " + std::to_string(room->playerCount) + "/" +
                                          std::to_string(room->maxPlayers)
                                    : std::string()));
    }
    std::shared_ptr<JoinRoomResult> result = roomResult;
    if (result && result->onJoinSuccess) result->onJoinSuccess();
}

void ClientNetwork::HandleJoinFailed(int16_t code, const std::string& message) {
    LogLine("OnJoinRoomFailed");
    Trace("joining the room failed: " + Failure(code, message));
    std::shared_ptr<JoinRoomResult> result = roomResult;
    if (result && result->onJoinFailed) result->onJoinFailed(code, message);
}

// Calls nobody back: a caller of CreateRoom hears of success through onJoinSuccess, which
// HandleJoinedRoom calls on the shared `roomResult`.
void ClientNetwork::HandleCreatedRoom() {
    LogLine("OnCreatedRoom");
    Trace("room created");
}

void ClientNetwork::HandleCreateFailed(int16_t code, const std::string& message) {
    Trace("creating the room failed: " + Failure(code, message));
    std::shared_ptr<JoinRoomResult> result = roomResult;
    if (result && result->onCreateFailed) result->onCreateFailed(code, message);
}

void ClientNetwork::HandleJoinRandomFailed() {
    LogLine("OnJoinRandomFailed");
    Trace("joining a random room failed");
}

// Sends nothing and returns false without a client or outside a room. The hero goes out as the
// creation of a model whose name starts with kHeroModelPrefix, which is how HandleCreation on the
// receiving side tells a hero from anything else.
bool ClientNetwork::SendHero(const HeroController& hero) {
    if (!Instance() || Service::CurrentState() != Service::State::InRoom) return false;
    const HeroPackage package = HeroPackage::FromHero(hero);
    const std::string model = std::string(kHeroModelPrefix) + ModelName(hero.Data);
    std::string error;
    // Exactly one custom object goes along, since HandleHero drops a creation that carries any
    // other number.
    const std::optional<CreationInfo> made = Service::Instantiate(model, 0, {{HeroPackage::kTypeCode, std::any(package)}}, error);
    if (!made) {
        platform::Log::Warning("ClientNetwork - hero " + std::to_string(package.itemDetailId) + " not sent: " + error);
        Trace("hero not sent: " + package.Fields() + ": " + error);
        return false;
    }
    Trace("hero sent as " + Quoted(model) + ", view " + std::to_string(made->viewId) + ": " + package.Fields());
    return true;
}

// Returns the reason a hero cannot be used, or an empty string when it can. The package comes from
// another player's device, so its id, star and slot are each matched with what exists here before
// use. Missing data refuses too: without an ItemAsset the list of heroes is empty, and without a
// config maxStar is 0, which no star from 1 up can meet. With a maxStar of 7, stars 0 and 8 are
// both refused.
std::string ClientNetwork::CheckReceivedHero(const HeroPackage& package) {
    const ItemAsset* items = ItemAsset::Ins();
    const std::vector<const ItemDetail*> heroes = items ? items->FindByDefinition(std::string("Hero")) : std::vector<const ItemDetail*>{};
    if (std::none_of(heroes.begin(), heroes.end(), [&](const ItemDetail* hero) { return hero && hero->id == package.itemDetailId; }))
        return "no hero " + std::to_string(package.itemDetailId) + " in the content";
    const GameConfig* config = GameConfig::Ins();
    const int32_t maxStar = config ? config->MaxStar() : 0;
    if (package.grade < 1 || package.grade > maxStar)
        return "no row for star " + std::to_string(package.grade) + " (stars 1 to " + std::to_string(maxStar) + ")";
    const CharacterController* board = OpponentBoard();
    if (!board) return "no PVP opponent board";
    if (std::none_of(board->Slots.begin(), board->Slots.end(), [&](const ActorSlot* slot) { return slot && slot->id == package.slot; }))
        return "no slot " + std::to_string(package.slot) + " on the opponent board";
    return {};
}

void ClientNetwork::HandleCreation(const CreationInfo& creation) {
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix without scanning the rest of the name.
    if (creation.modelName.rfind(kHeroModelPrefix, 0) == 0) {
        HandleHero(creation);
        return;
    }
    // No mob is sent by any client, and nothing else is known.
    platform::Log::Warning("ClientNetwork - a creation of an unknown model dropped: " + Quoted(creation.modelName));
    Trace("creation dropped: view " + std::to_string(creation.viewId) + ", unknown model " + Quoted(creation.modelName));
}

void ClientNetwork::HandleHero(const CreationInfo& creation) {
    const std::string view = "view " + std::to_string(creation.viewId);
    const HeroPackage* package = nullptr;
    // Takes the first value filed under the hero code that really holds a HeroPackage; any_cast
    // gives null for another type. The pointer leads into `creation.data`, so it is good only as
    // long as `creation` is.
    for (const Service::CustomObject& value : creation.data)
        if (!package && value.code == HeroPackage::kTypeCode) package = std::any_cast<HeroPackage>(&value.value);
    // One good hero is not enough: an extra value, or one the service refused, drops the whole
    // creation. The reasons for refused values are joined with "; ", and the count is reported
    // only when there are none.
    if (!package || creation.data.size() != 1 || !creation.refused.empty()) {
        std::string why;
        for (const std::string& refused : creation.refused) why += (why.empty() ? "" : "; ") + refused;
        if (why.empty()) why = "expected one hero package, got " + std::to_string(creation.data.size()) + " values";
        platform::Log::Warning("ClientNetwork - a hero creation dropped: " + why);
        Trace("hero dropped: " + view + ": " + why);
        return;
    }
    if (const std::string problem = CheckReceivedHero(*package); !problem.empty()) {
        platform::Log::Warning("ClientNetwork - a received hero refused: " + problem);
        Trace("hero refused: " + view + ": " + package->Fields() + ": " + problem);
        return;
    }
    Trace("hero received: " + view + ": " + package->Fields());
    // A copy, so the callback may replace or clear itself while it runs. Leaving here when it is
    // empty means no model is built that nobody would take over.
    std::function<void(const CreationInfo&, HeroController*)> callback = onDiceCreated();
    if (!callback) return;
    // The networked model: a copy of the hero's battle model of its own (never a pooled one a
    // board could take back), handed over inactive and not fighting for its receiver to place.
    HeroData data(package->itemDetailId, 1);
    // Already known to lie between 1 and the config's MaxStar, as CheckReceivedHero has passed.
    data.Star = package->grade;
    const std::string path = data.Template().path;
    platform::GameObject* prefab = path.empty() ? nullptr : platform::Resources::LoadPrefab(path);
    platform::GameObject* object = prefab ? platform::Resources::Instantiate(prefab) : nullptr;
    HeroController* hero = object ? object->GetComponent<HeroController>() : nullptr;
    if (!hero) {
        platform::Log::Warning("ClientNetwork - no battle model for received hero " + std::to_string(package->itemDetailId));
        // The copy exists but has no HeroController; nobody else knows of it yet, so it has to be
        // destroyed here.
        if (object) platform::Engine::Destroy(object);
        return;
    }
    object->SetActive(false);
    hero->SetData(std::move(data));
    hero->SetEnabled(false);
    // From here on the object is the receiver's to place or destroy: the client keeps no pointer
    // to it.
    callback(creation, hero);
}

}  // namespace gatehold
