#pragma once
// Whether a non-forced interstitial may show now: four remote values (read afresh at every
// check; a value that is no decimal integer reads as its built-in default) against what the ads
// manager keeps for the run: the last interstitial, whether a rewarded ad ran this match, and the
// skip counter.
#include <cstdint>
#include <string>

#include "platform/DateTime.h"

namespace gatehold {

struct AdsPacingValues {
    int64_t minLevel = 0;  // "free_inter_level"
    int64_t type = 1;      // "free_inter_type": 1 free passes after a rewarded ad, 2 interval, else never
    int64_t interval = 15; // "free_inter_time", seconds (mode 2)
    int64_t freeCount = -1;  // "free_inter_cnt" (mode 1)

    // As RemoteConfigManager answers them now.
    static AdsPacingValues Read();
};

struct AdsPacingDecision {
    bool allowed = false;
    // Why, in a few words: "forced", "below level 1", "mode 2: 10.00 s since the last, more than 15 needed", ...
    std::string reason;
};

class AdsPacing {
public:
    AdsPacing() = delete;
    // The check itself; in mode 1 a refusal raises `freePass` by one.
    static AdsPacingDecision Check(bool force, const std::string& thisGameLevel, const AdsPacingValues& values,
                                   const platform::DateTime& lastShowInter, const platform::DateTime& nowUtc,
                                   bool showedRewardThisMatch, int32_t& freePass);
};

}  // namespace gatehold
