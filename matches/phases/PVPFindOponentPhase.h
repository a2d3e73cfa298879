#pragma once
// The opponent search of a PVP match. It shows the searching dialog, asks the cloud for a
// recorded match of another player that suits the player's trophies, win streak and rank, and
// holds the dialog up until a few seconds have passed (a late answer starts play as it comes).
// The record (none: the coach plays) is judged like any other player's input, handed to the
// opponent board's bot, which sets the board up from it, and the bot is capped during the
// player's first ten PVP matches. A new player's first match skips all of it and meets the coach.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "matches/phases/OpponentSearchPhase.h"
#include "matches/search/RealtimeOpponentSearch.h"

namespace gatehold {

class PVPMode;

class PVPFindOponentPhase : public OpponentSearchPhase {
public:
    // The bot's action caps in the player's first ten PVP matches.
    static constexpr std::array<int32_t, 10> actionLimits{5, 12, 15, 20, 20, 25, 25, 30, 30, 30};

    PVPFindOponentPhase() : OpponentSearchPhase("opponent", 0x5EA2C4D1F00DULL) {}

    PVPMode* PvpMode = nullptr;
    // The record this search received; none when it found none.
    std::optional<GameMatchData> OpponentGameAction;
    // The real-time room wait.
    bool waitingForOpponent = false;
    double waitingTime = 0;

    Phase GetGamePhase() const override { return Phase::PVPFindOpponent; }
    void OnEnter() override;
    void OnExit() override;
    void Update() override;

    void DoEnterPlayPhase() override;
    // The first-match cap, one step of the table per match.
    void UpdateActionLimit();

protected:
    std::optional<GameMatchData>& Answer() override { return OpponentGameAction; }
    // The debug record an id names, else the cloud function for the player's trophies.
    CloudTask<GameMatchData> Ask(std::string& asked) override;

private:
    // A room of two: the remote player's board meets the coach's play, as without a record.
    void StartRealtimePlay();
    // The cloud search after the real-time path found nobody, with the usual least wait.
    void FallBackToCloud();

    RealtimeOpponentSearch realtime_{waitingForOpponent, waitingTime, 0x2EA17140F00DULL};
};

}  // namespace gatehold
