#pragma once
// One authored battle-pass season: how long it runs and the stat its experience is counted in.
#include <cstdint>
#include <string>

namespace gatehold {

struct BattlePassSeason {
    int32_t id = 0;
    std::string name;
    // Whole local days from the day the season starts to the midnight it ends.
    int32_t seasonDays = 30;
    // The UserData stat whose growth is the season's experience.
    int32_t requireStatId = 0;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("seasonDays", seasonDays);
        v("requireStatId", requireStatId);
    }
};

}  // namespace gatehold
