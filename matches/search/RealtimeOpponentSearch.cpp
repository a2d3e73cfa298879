/*
 * Looks for a live opponent over the client network: connects, joins the lobby, enters the first
 * listed room with one player or creates its own, then waits for that room to fill. Update has to
 * be called regularly, since it polls the room and ends the wait. A failed join, a failed creation
 * and a wait that runs out all disconnect, and the disconnect handler is what starts the fallback.
 */
#include "matches/search/RealtimeOpponentSearch.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "battle/match/MatchTrace.h"
#include "matches/realtime/ClientNetwork.h"
#include "platform/engine/Time.h"

namespace gatehold {

using Service = platform::RealtimeService;

namespace {

void Trace(const std::string& line) {
    if (MatchTrace::On()) MatchTrace::Line("realtime: " + line);
}

// JSON quoting escapes control characters and quotes in a room name, and the replace handler keeps
// invalid UTF-8 from throwing.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Wraps a step so that it runs only for the attempt that made it. The life token is tested first
// because the other two checks read members of this object. A guard made in attempt 3 does nothing
// once Start or Stop has moved the count to 4.
std::function<void()> RealtimeOpponentSearch::Guard(std::function<void()> step) {
    std::weak_ptr<int> life = life_;
    const uint64_t attempt = attempt_;
    return [this, life, attempt, step = std::move(step)] {
        if (!life.lock() || !running_ || attempt != attempt_) return;
        step();
    };
}

void RealtimeOpponentSearch::Start(std::function<void()> startPlay, std::function<void()> fallBack) {
    ++attempt_;
    running_ = true;
    roomAsked_ = false;
    waiting_ = false;
    waitUntil_ = 0;
    startPlay_ = std::move(startPlay);
    fallBack_ = std::move(fallBack);
    ClientNetwork* client = ClientNetwork::Ins();
    Trace("connecting");
    auto fallBackStep = Guard([this] { FallBack(); });
    // Set before connecting, so that a disconnect on the way to the master also leads to the
    // fallback.
    ClientNetwork::OnDisconnected([fallBackStep](ClientNetwork::DisconnectCause) { fallBackStep(); });
    client->Connect().OnConnectToMaster(Guard([this] {
        ClientNetwork* c = ClientNetwork::Instance();
        if (!c) return;
        std::weak_ptr<int> life = life_;
        const uint64_t attempt = attempt_;
        ClientNetwork::OnRoomListUpdated([this, life, attempt](const std::vector<Service::RoomInfo>& rooms) {
            // The same checks as in Guard, which cannot pass on the room list. With roomAsked_
            // set, later lists are ignored, so one attempt asks for one room.
            if (!life.lock() || !running_ || attempt != attempt_ || roomAsked_) return;
            for (const Service::RoomInfo& room : rooms)
                if (room.playerCount == 1) {
                    RoomListed(room.name, room.playerCount, room.maxPlayers, true);
                    return;
                }
            RoomListed({}, 0, 0, false);
        });
        c->JoinLobby();
    }));
}

void RealtimeOpponentSearch::RoomListed(const std::string& room, int32_t players, int32_t limit, bool found) {
    ClientNetwork* client = ClientNetwork::Instance();
    if (!client) return;
    roomAsked_ = true;
    auto disconnect = [guard = Guard([] {
                                if (ClientNetwork* c = ClientNetwork::Instance()) c->Disconnect();
                            })](int16_t, const std::string&) { guard(); };
    if (found) {
        Trace("joining " + Quoted(room) + ", " + std::to_string(players) + " of " + std::to_string(limit) + " players");
        client->JoinRoom(room, {limit}).OnJoinSuccess(Guard([this] { RoomJoined(); })).OnJoinFailed(disconnect);
        return;
    }
    // Seeded once per object: a later search draws the next number of the sequence instead of
    // repeating the first.
    if (!roomsSeeded_) {
        rooms_.Seed(platform::Random::Default().SeedValue() ^ salt_);
        roomsSeeded_ = true;
    }
    const std::string name = kRoomPrefix + std::to_string(rooms_.Range(0, std::numeric_limits<int32_t>::max()));
    Trace("no room with a player waiting: creating " + Quoted(name) + " for " + std::to_string(kRoomPlayers) + " players");
    client->CreateRoom(name, {kRoomPlayers}).OnJoinSuccess(Guard([this] { RoomJoined(); })).OnCreateFailed(disconnect);
}

void RealtimeOpponentSearch::RoomJoined() {
    const std::optional<Service::RoomInfo> room = Service::CurrentRoom();
    // Whoever joins a waiting player normally finds the room full and plays at once; whoever
    // created the room goes on to wait.
    if (room && room->playerCount >= kRoomPlayers) {
        StartPlay();
        return;
    }
    waiting_ = true;
    waitUntil_ = platform::Time::TimeD() + kRoomWaitSeconds;
    Trace("waiting " + MatchTrace::Seconds(kRoomWaitSeconds) + " s for an opponent, until " + MatchTrace::Seconds(waitUntil_) + " s");
}

void RealtimeOpponentSearch::Update() {
    if (!running_ || !waiting_) return;
    const std::optional<Service::RoomInfo> room = Service::CurrentRoom();
    if (room && room->playerCount >= kRoomPlayers) {
        StartPlay();
        return;
    }
    // The full room is checked before the deadline, so an opponent seen in the last update still
    // counts.
    if (platform::Time::TimeD() <= waitUntil_) return;
    // Cleared so that the next updates do not disconnect again. running_ stays set, because the
    // disconnect handler needs it to reach FallBack.
    waiting_ = false;
    Trace("nobody came: disconnecting");
    if (ClientNetwork* client = ClientNetwork::Instance()) client->Disconnect();
}

void RealtimeOpponentSearch::StartPlay() {
    waiting_ = false;
    const std::optional<Service::RoomInfo> room = Service::CurrentRoom();
    Trace(std::to_string(room ? room->playerCount : 0) + " of " + std::to_string(kRoomPlayers) + " players: play starts");
    std::function<void()> startPlay = startPlay_;
    // Cleared before the callback runs, so that a later disconnect no longer falls back and Stop
    // leaves the connection to the match alone. The callback is copied first, so it may start a
    // new search that replaces the member.
    running_ = false;
    if (startPlay) startPlay();
}

void RealtimeOpponentSearch::FallBack() {
    waiting_ = false;
    Trace("no real-time opponent: falling back to the cloud search");
    std::function<void()> fallBack = fallBack_;
    running_ = false;
    if (fallBack) fallBack();
}

void RealtimeOpponentSearch::Stop() {
    const bool wasRunning = running_;
    running_ = false;
    waiting_ = false;
    // Retires the callbacks still pending. With running_ already cleared, the disconnect below
    // does not start the fallback after a cancel.
    ++attempt_;
    // Left before a match was found (a cancel): nobody is kept waiting in a room.
    if (wasRunning) {
        Trace("search left: disconnecting");
        if (ClientNetwork* client = ClientNetwork::Instance()) client->Disconnect();
    }
}

}  // namespace gatehold
