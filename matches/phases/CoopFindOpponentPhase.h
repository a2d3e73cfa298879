#pragma once
// The partner search of a Coop match: the Coop twin of the PVP search. It shows the searching
// dialog for Coop, asks the Coop cloud function for a recorded match of another player (sending
// how many Coop searches have run since the last rewarded video), holds the dialog up for at least
// a few seconds, and hands the record to the partner board's bot; without a record the coach
// partners the player. Unlike PVP, the player's own record is not stamped, only the very first
// Coop match caps the bot, and a player on the default map skin plays on the partner's stage.
#include <cstdint>
#include <optional>
#include <string>

#include "matches/phases/OpponentSearchPhase.h"

namespace gatehold {

class CoopMode;

class CoopFindOpponentPhase : public OpponentSearchPhase {
public:
    // The bot's action cap in the player's first Coop match; later matches have none.
    static constexpr int32_t kFirstMatchActionLimit = 15;

    CoopFindOpponentPhase() : OpponentSearchPhase("partner", 0xC00B5EA2C4D1ULL) {}

    gatehold::CoopMode* CoopMode = nullptr;
    // The partner's record this search received; none when it found none.
    std::optional<GameMatchData> UserGameAction;

    Phase GetGamePhase() const override { return Phase::CoopFindOpponent; }
    void OnEnter() override;

    void DoEnterPlayPhase() override;
    // The first-match cap on the partner's bot.
    void UpdateActionLimit();

protected:
    std::optional<GameMatchData>& Answer() override { return UserGameAction; }
    CloudTask<GameMatchData> Ask(std::string& asked) override;
};

}  // namespace gatehold
