#pragma once
// The battle-pass state of the current season, saved inside UserSaveData: experience flows in
// from the growth of the season's stat, each passed level unlocks its free reward (and its paid
// one for an owner of the paid track), and the screens take unlocked rewards with ClaimReward.
// A new season is started by UserSaveData::UpdateNextSeason, which writes these fields directly
// and then calls OnSeasonStarted.
//
// Passing the last row completes the ladder: `level` is then MaxLevel() + 1, a level without a
// row, at which Require() is 0 and nothing more unlocks (experience still adds up).
//
// Invariant: a reward id is in at most one of the two lists, and at most once in
// canClaimRewards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "framework/values/SafeInt.h"
#include "platform/DateTime.h"

namespace gatehold {

struct BattlePassSeasonConfig;
struct BattlePassLevel;

class BattlePass : public IObserver {
public:
    int32_t level = 1;
    // How many seasons the player has entered.
    int32_t season = 0;
    // -1: no season yet.
    int32_t seasonId = -1;
    int32_t lastValue = 0;
    SafeInt exp;
    // Local midnight at which the season ends.
    platform::DateTime nextSeasonRefresh;
    std::vector<int32_t> claimedRewards;
    std::vector<int32_t> canClaimRewards;

    BattlePass();
    ~BattlePass() override;
    // The saved fields only: a copy listens to nothing.
    BattlePass(const BattlePass& other);
    BattlePass& operator=(const BattlePass& other);

    // The definition of `seasonId`; none when the asset has no such season.
    const BattlePassSeasonConfig* SeasonConfig() const;
    // The experience the current level costs; 0 when the season or its row is missing, and once
    // the ladder is complete.
    int32_t Require() const;
    int32_t EXP() const { return exp.Value(); }
    // The season's requireDescription with Require() as {0}.
    std::string RequireDescription() const;
    // Whether the bundle of that id waits to be taken.
    bool CanClaim(int32_t rewardId) const;
    bool Claimed(int32_t rewardId) const;
    // Whether the row of that level has been passed, its rewards unlocked (the last row's too,
    // once the ladder is complete).
    bool Passed(int32_t rowLevel) const { return rowLevel >= 1 && rowLevel < level; }
    // Every row of the season passed.
    bool Complete() const;

    // Experience from the season stat's growth, then the level-up loop (an observer of the
    // UserData block under the season stat's name).
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // Listens to the season stat and to "Paid Battle Pass" (each notifies once at once); a
    // second call, at a season start, moves the stat subscription to the new season's stat.
    void SubcribeUserStat();
    // After a season start has reset the fields: the experience counts from the new season
    // stat's value now, and a pass that listens moves over to that stat.
    void OnSeasonStarted();
    // Appends the id to canClaimRewards unless it is in either list already.
    void AddCanClaimedReward(int32_t rewardId);
    // Takes an unlocked reward of the row (its paid one when `paid`) in one write; false,
    // changing nothing, when its id is not in canClaimRewards.
    bool ClaimReward(const BattlePassLevel& row, bool paid);

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("season", season);
        v("seasonId", seasonId);
        v("lastValue", lastValue);
        v("exp", exp);
        v("nextSeasonRefresh", nextSeasonRefresh);
        v("claimedRewards", claimedRewards);
        v("canClaimRewards", canClaimRewards);
    }

private:
    class BattlePassListener;
    // Unlocks the paid rewards of every passed row; whether one was new.
    bool UnlockPassedPaidRewards();
    // A level the season's rows cannot hold (a damaged file, rows taken out of the content)
    // is brought back to 1 .. MaxLevel() + 1; whether it changed.
    bool ClampLevel();

    std::unique_ptr<BattlePassListener> listener_;
    // The stat name the pass listens under; empty while it listens to none.
    std::string subscribedStat_;
};

}  // namespace gatehold
