#pragma once
// The PVP search's real-time path, taken instead of the cloud search when the battle tuning's
// real-time switch is on: connect, join the lobby, then join the first room where one player
// waits, or open a room of two and wait a few seconds of game time for somebody to come. Two
// players in the room start play; anything else (no connection, a failed join or creation, a wait
// nobody ends, any disconnect meanwhile) disconnects and falls back to the cloud search.
//
// Callbacks of an earlier search, or of one that was left, change nothing: each search is an
// attempt of its own, and the client's callbacks hold this only weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Random.h"

namespace gatehold {

class RealtimeOpponentSearch {
public:
    static constexpr double kRoomWaitSeconds = 3;
    static constexpr int32_t kRoomPlayers = 2;
    static constexpr const char* kRoomPrefix = "Room ";

    // `waiting` and `waitUntil` are where the room wait is kept (the search phase's own fields);
    // `salt` tells this search's stream of room numbers from every other stream of the run.
    RealtimeOpponentSearch(bool& waiting, double& waitUntil, uint64_t salt) : waiting_(waiting), waitUntil_(waitUntil), salt_(salt) {}

    // Starts a search; exactly one of the two runs, once, unless the search is stopped first.
    void Start(std::function<void()> startPlay, std::function<void()> fallBack);
    // Checks the room wait; once a frame while the search runs.
    void Update();
    // The search was left: nothing it started reaches its caller any more, and a search still
    // looking disconnects.
    void Stop();
    bool Running() const { return running_; }

private:
    // A callback of the current search, dropped once it is over or replaced.
    std::function<void()> Guard(std::function<void()> step);
    void RoomListed(const std::string& room, int32_t players, int32_t limit, bool found);
    void RoomJoined();
    void StartPlay();
    void FallBack();

    bool& waiting_;
    double& waitUntil_;
    uint64_t salt_;
    bool running_ = false;
    bool roomAsked_ = false;
    uint64_t attempt_ = 0;
    std::function<void()> startPlay_, fallBack_;
    platform::Random rooms_;
    bool roomsSeeded_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace gatehold
