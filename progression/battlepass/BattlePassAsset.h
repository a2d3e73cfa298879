#pragma once
// The battle-pass seasons the game rotates through.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/boot/SingletonScriptObject.h"
#include "platform/Random.h"
#include "progression/battlepass/BattlePassSeasonConfig.h"

namespace gatehold {

class BattlePassAsset : public SingletonScriptObject<BattlePassAsset> {
    GATEHOLD_ASSET(BattlePassAsset)
public:
    // The shortest and longest season a save date can be built from.
    static constexpr int32_t kMinSeasonDays = 1;
    static constexpr int32_t kMaxSeasonDays = 3650;

    std::vector<BattlePassSeasonConfig> seasons;

    // Logs every problem of the seasons' own shape (ids, lengths, the ladder's rows); the
    // seasons are all kept. What other assets must hold is left to Validate.
    void Init() const;
    // One line per problem: file, season and field. Beyond the shape, each season's stat is a
    // stat of the definitions and every bundle is sound and has an id no other bundle has.
    std::vector<std::string> Validate() const;
    // Every row of every season.
    size_t LevelCount() const;

    // The first season with that id; none when there is none (or no asset).
    static const BattlePassSeasonConfig* Find(int32_t seasonId);
    // The season to start after `seasonId`: the only one when there is one, else a uniformly
    // drawn season other than `seasonId` (any season when no season has that id). None when
    // the asset is missing or has no seasons.
    static const BattlePassSeasonConfig* RandomSeason(int32_t seasonId, platform::Random& rng = platform::Random::Default());
    // The row's cost, the season's stat and its text; 0, -1 and "" when there is no such
    // season or row.
    static int32_t FindRequireValue(int32_t seasonId, int32_t level);
    static int32_t FindRequireId(int32_t seasonId);
    static std::string FindRequireDescription(int32_t seasonId);

    template <class V>
    void Visit(V& v) {
        v("seasons", seasons);
    }

private:
    std::vector<std::string> ShapeProblems() const;
};

}  // namespace gatehold
