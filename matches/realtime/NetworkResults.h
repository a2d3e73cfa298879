#pragma once
// What a request to the real-time service answers through: each request makes a result object
// that its caller chains its next step to, and the client keeps the last one of each kind. A later
// request of the same kind replaces it, so the answers still due for the earlier request reach
// the later one's callbacks. A callback left unset is skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/RealtimeService.h"

namespace gatehold {

class ConnectResult {
public:
    std::function<void()> onConnectToMaster;
    std::function<void(platform::RealtimeService::DisconnectCause)> onDisconnected;

    ConnectResult& OnConnectToMaster(std::function<void()> callback) {
        onConnectToMaster = std::move(callback);
        return *this;
    }
    ConnectResult& OnDisconnected(std::function<void(platform::RealtimeService::DisconnectCause)> callback) {
        onDisconnected = std::move(callback);
        return *this;
    }
};

// The service reports no lobby failure: onJoinFailed is there for callers written against it, and
// never raised.
class JoinLobbyResult {
public:
    std::function<void()> onJoinSuccess;
    std::function<void()> onJoinFailed;

    JoinLobbyResult& OnJoinSuccess(std::function<void()> callback) {
        onJoinSuccess = std::move(callback);
        return *this;
    }
    JoinLobbyResult& OnJoinFailed(std::function<void()> callback) {
        onJoinFailed = std::move(callback);
        return *this;
    }
};

class JoinRoomResult {
public:
    using Failure = std::function<void(int16_t code, const std::string& message)>;
    std::function<void()> onJoinSuccess;
    Failure onJoinFailed;
    Failure onCreateFailed;

    JoinRoomResult& OnJoinSuccess(std::function<void()> callback) {
        onJoinSuccess = std::move(callback);
        return *this;
    }
    JoinRoomResult& OnJoinFailed(Failure callback) {
        onJoinFailed = std::move(callback);
        return *this;
    }
    JoinRoomResult& OnCreateFailed(Failure callback) {
        onCreateFailed = std::move(callback);
        return *this;
    }
};

}  // namespace gatehold
