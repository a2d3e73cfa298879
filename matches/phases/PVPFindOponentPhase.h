#pragma once
// The opponent search of a PVP match: the record the search found (none: the coach plays) is
// judged like any other player's input, handed to the opponent board's bot, which sets the board
// up from it, and the bot is capped during the player's first ten PVP matches. The cloud search
// comes with its own work; until then the answer is the one given beforehand (`gatehold play
// pvp --opponent`), and play starts at once.
#include <array>
#include <cstdint>
#include <optional>

#include "matches/phases/PhaseHandler.h"
#include "matches/records/GameMatchData.h"

namespace gatehold {

class PVPMode;

class PVPFindOponentPhase : public PhaseHandler {
public:
    // The bot's action caps in the player's first ten PVP matches.
    static constexpr std::array<int32_t, 10> actionLimits{5, 12, 15, 20, 20, 25, 25, 30, 30, 30};

    PVPMode* PvpMode = nullptr;
    // The record this search received; none when it found none.
    std::optional<GameMatchData> OpponentGameAction;

    Phase GetGamePhase() const override { return Phase::PVPFindOpponent; }
    void OnEnter() override;

    // What the next search answers, once.
    void SetSearchAnswer(std::optional<GameMatchData> record) { searchAnswer_ = std::move(record); }
    // Hands the record over and starts play.
    void DoEnterPlayPhase();
    // The first-match cap, one step of the table per match.
    void UpdateActionLimit();

private:
    std::optional<GameMatchData> searchAnswer_;
};

}  // namespace gatehold
