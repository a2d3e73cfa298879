#pragma once
// The game's client of the real-time service: connection, lobby, rooms of two, and the heroes a
// board sends to and receives from the other player. It exists only once something asks for it
// (the PVP search with the real-time switch on): nothing else in the game makes one, so with the
// switch off no connection is made and no custom type is registered.
//
// The client turns the service's events into calls on the result objects of its last requests
// (see NetworkResults.h) and on its client-wide callbacks, and dispatches the service once a
// frame from its Update. A received hero is read from exactly one hero package and checked (a
// hero of the content, a star the battle has a row for, a slot of the PVP opponent board) before
// anything is made of it; what fails is logged and dropped, and the match goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "matches/realtime/HeroPackage.h"
#include "matches/realtime/NetworkResults.h"
#include "platform/engine/Component.h"
#include "platform/services/RealtimeService.h"

namespace gatehold {

class HeroController;
class MobController;

class ClientNetwork : public platform::Component {
    GATEHOLD_TYPE(ClientNetwork)
public:
    using Service = platform::RealtimeService;
    using CreationInfo = Service::Creation;
    using DisconnectCause = Service::DisconnectCause;
    using RoomOptions = Service::RoomOptions;

    static constexpr const char* kObjectName = "ClientNetwork (Instance)";
    // A hero's networked model is named by this and its battle model's name.
    static constexpr const char* kHeroModelPrefix = "Dices/";

    std::shared_ptr<ConnectResult> connectResult;
    std::shared_ptr<JoinLobbyResult> joinLobbyResult;
    std::shared_ptr<JoinRoomResult> roomResult;
    // Every disconnect, after the connect result's own callback.
    std::function<void(DisconnectCause)> onDisconnected;
    std::function<void(const std::vector<Service::RoomInfo>&)> onRoomListUpdated;

    // Called with each networked mob or hero the service makes, when set.
    static std::function<void(const CreationInfo&, MobController*)>& onMobCreated();
    static std::function<void(const CreationInfo&, HeroController*)>& onDiceCreated();

    // The client: the known one, else one placed in a loaded scene, else a new one on an object
    // of its own that survives scene loads, which registers the custom types (the mob's, then
    // the hero's) with the service.
    static ClientNetwork* Ins();
    // The known client; none (and none is made) before anything asked for one.
    static ClientNetwork* Instance();

    ConnectResult& Connect();
    void Disconnect();
    static void OnDisconnected(std::function<void(DisconnectCause)> callback);
    JoinLobbyResult& JoinLobby();
    static void OnRoomListUpdated(std::function<void(const std::vector<Service::RoomInfo>&)> callback);
    // Joins the room of that name, creating it with `options` when there is none.
    JoinRoomResult& JoinRoom(const std::string& name, const RoomOptions& options);
    JoinRoomResult& CreateRoom(const std::string& name, const RoomOptions& options);

    // Sends a hero just made on the local board to the room: true when it went through the
    // service (the board then records no buy of its own). False, with nothing sent, without a
    // client, outside a room, or when the service refuses it.
    static bool SendHero(const HeroController& hero);

    // Why a received hero cannot be used; empty when it can.
    static std::string CheckReceivedHero(const HeroPackage& package);

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void RegisterTypes();
    void HandleConnected();
    void HandleDisconnected(DisconnectCause cause);
    void HandleJoinedLobby();
    void HandleRoomList(const std::vector<Service::RoomInfo>& rooms);
    void HandleJoinedRoom();
    void HandleJoinFailed(int16_t code, const std::string& message);
    void HandleCreatedRoom();
    void HandleCreateFailed(int16_t code, const std::string& message);
    void HandleJoinRandomFailed();
    void HandleCreation(const CreationInfo& creation);
    void HandleHero(const CreationInfo& creation);
};

}  // namespace gatehold
