#pragma once
// What the two match modes share past the wave schedule: timed periods that end in a boss fight
// on both boards, the kill bookkeeping of the boards and the path guide of a player's first
// match. At a time-out both boards hold still, their mobs are drawn back to the start of their
// path and the round's boss comes onto both boards; once no board has a mob left the roulette
// draws the next boss and the next period begins with the next wave.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "battle/bosses/BossData.h"
#include "battle/mobs/MobController.h"
#include "battle/waves/GameMode.h"

namespace gatehold {

class UserSaveData;

class BossFightMode : public GameMode {
    GATEHOLD_TYPE(BossFightMode)
public:
    // One boss data per boss kind met in this match: the kind's row and the round it was last
    // fought at.
    std::map<int32_t, BossData> bossMap;
    // Bosses gone (killed or at a gate) in the running boss fight.
    int32_t bossKilled = 0;
    bool KillingBoss = false;
    // Boss fights so far in this match; the round of the next boss.
    int32_t BossLevel = 0;
    // Mobs the opponent board's heroes killed in this match (the local board counts its own).
    int32_t OpponentKillCount = 0;

    void DoUpdate() override;
    void StopGame() override;
    void OnTimeOut() override;

    // A mob at the end of a board's path (the board has dropped it from its lists).
    virtual void OnModReachGate(CharacterController* board, MobController* mob) = 0;
    void OnCharacterKillMob(MobController* mob);
    void OnOpponentKillMob(MobController* mob);
    // A kill during a boss fight, or a boss at a gate: counts a boss gone (once, and only when no
    // board lists it any more), then ends the fight when no mob is left on either board.
    void UpdateBossKilled(MobController* mob);
    // Ends the running boss fight once neither board has a mob left (its boss, or an egg it laid),
    // however the last one left; then the next boss is drawn and the next period begins.
    void CheckBossFightOver();

protected:
    // The base binding, then the boards' gate, kill and leave events.
    void OnCreated() override;
    // The boss-fight state of a new match: earlier matches' delayed steps are void from here.
    void BeginMatch();
    // Before a search: no fight running, no round fought, no boss kind met, no kill counted.
    void ResetBossFights();
    // Shows the path guide while the player's save has `flag` set, clears the flag (the block
    // marked changed) and hides the guide again 5 s of real time later.
    void ShowPathGuideOnce(bool UserSaveData::*flag);

    // True: each board fights its own copy of the round's boss data, so what one board adds to
    // its boss (the health of its leftover mobs) reaches neither the other board's boss nor a
    // later round. False: both boards get the kind's one data object, which keeps what was added.
    virtual bool EachBoardOwnBossCopy() const = 0;
    // Seconds from the roulette's close to the next period.
    virtual float ResumeDelay() const = 0;
    // Names the mode in log lines.
    virtual const char* ModeName() const = 0;

private:
    // 1.5 s after the time-out, the boss onto both boards.
    void StartBossFight();
    void EndBossFight();
    bool Listed(const MobController* mob) const;
    // Bumped by every set-up and stop: a delayed step of an earlier match or fight does nothing.
    int64_t generation_ = 0;
    // The bosses counted gone in the running fight, each by its object and life.
    std::vector<std::pair<const MobController*, uint32_t>> bossesGone_;
};

}  // namespace gatehold
