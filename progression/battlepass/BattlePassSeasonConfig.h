#pragma once
// One authored battle-pass season: how long it runs, the stat its experience is counted in and
// its ladder of levels, each with a free and a paid reward.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/rewards/RewardDetail.h"

namespace gatehold {

// One rung of the ladder: the experience it costs and what passing it unlocks.
struct BattlePassLevel {
    int32_t level = 0;
    // Experience needed to pass this level.
    int32_t requireValue = 0;
    RewardDetail reward = Bundle("Reward");
    // Unlocked only for owners of the paid track.
    RewardDetail paidReward = Bundle("VIP Reward");

    // Named without an id drawn: the reader makes every row this way before the file gives the
    // bundle its id, and loading the ladder must not move the game's random stream.
    static RewardDetail Bundle(const char* bundleName) {
        RewardDetail bundle;
        bundle.name = bundleName;
        return bundle;
    }

    template <class V>
    void Visit(V& v) {
        v("level", level);
        v("requireValue", requireValue);
        v("reward", reward);
        v("paidReward", paidReward);
    }
};

struct BattlePassSeasonConfig {
    int32_t id = 0;
    std::string name;
    // Whole local days from the day the season starts to the midnight it ends.
    int32_t seasonDays = 30;
    // The UserData stat whose growth is the season's experience.
    int32_t requireStatId = 0;
    // What is left to the next level; {0} receives the amount.
    std::string requireDescription;
    // Levels 1 to MaxLevel(), in order.
    std::vector<BattlePassLevel> battlePassLevels;

    int32_t MaxLevel() const { return static_cast<int32_t>(battlePassLevels.size()); }
    // The first row of that level; none when there is none.
    const BattlePassLevel* Find(int32_t level) const;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("seasonDays", seasonDays);
        v("requireStatId", requireStatId);
        v("requireDescription", requireDescription);
        v("battlePassLevels", battlePassLevels);
    }
};

}  // namespace gatehold
