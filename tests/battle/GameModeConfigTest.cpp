/*
 * Pins down how wave and mini boss lookups behave inside their lists, past the end and with a
 * repeat start that lies outside, and which members the coop and PVP records take from JSON. The
 * wave tests build a config in memory with WithWaves and mostly read it back through WaveOf, which
 * turns the row pointer into a plain number so that tables of cases can be compared.
 */
#include "battle/GameModeConfig.h"
#include "platform/JsonVisit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace gatehold {
namespace {

GameModeConfig WithWaves(int32_t count, int32_t from) {
    GameModeConfig config;
    config.fakeWaveFromIdx = from;
    for (int32_t n = 1; n <= count; ++n) {
        WaveConfig row;
        row.wave = n;
        config.waves.push_back(row);
    }
    return config;
}

// Rows from WithWaves are numbered from 1, so 0 is free to mean that no row was found.
int32_t WaveOf(const GameModeConfig& config, int32_t wave) {
    const WaveConfig* row = config.FindWave(wave);
    return row ? row->wave : 0;
}

TEST(GameModeConfigWaves, PastTheEndTheTailRepeats) {
    const GameModeConfig config = WithWaves(20, 5);
    struct Case {
        int32_t wave;
        int32_t row;
    };
    // The repeated tail is rows 5 to 20, 16 rows long. Wave 36 is 31 past row 5, and 31 mod 16 is
    // 15, which leads to row 20; wave 37 is 32 past and starts again at row 5.
    for (const Case& k : {Case{1, 1}, Case{20, 20}, Case{21, 5}, Case{22, 6}, Case{36, 20}, Case{37, 5}, Case{52, 20},
                          Case{53, 5}})
        EXPECT_EQ(WaveOf(config, k.wave), k.row) << "wave " << k.wave;
    EXPECT_GT(WaveOf(config, std::numeric_limits<int32_t>::max()), 4);
    EXPECT_EQ(WaveOf(config, 0), 0);
    EXPECT_EQ(WaveOf(config, -3), 0);
}

TEST(GameModeConfigWaves, ATailOfOneRowRepeatsTheLastRow) {
    const GameModeConfig config = WithWaves(3, 3);
    for (int32_t wave : {3, 4, 5, 100}) EXPECT_EQ(WaveOf(config, wave), 3) << "wave " << wave;
}

TEST(GameModeConfigWaves, AStartOutsideTheListFindsNoRowPastTheEnd) {
    struct Case {
        int32_t count;
        int32_t from;
    };
    for (const Case& k : {Case{3, 4}, Case{3, 9}, Case{3, 0}, Case{3, -2}, Case{0, 1}, Case{0, 0}}) {
        const GameModeConfig config = WithWaves(k.count, k.from);
        EXPECT_EQ(WaveOf(config, k.count + 1), 0) << k.count << " rows from " << k.from;
        EXPECT_EQ(WaveOf(config, k.count + 7), 0) << k.count << " rows from " << k.from;
        // A bad start must not spoil the rows that do exist; an empty list has no last row to ask
        // for.
        if (k.count > 0) {
            EXPECT_EQ(WaveOf(config, k.count), k.count);
        }
    }
}

TEST(GameModeConfigWaves, RowsAreFoundByTheirNumberNotTheirPosition) {
    GameModeConfig config = WithWaves(3, 2);
    config.waves[0].wave = 3;  // rows 3, 2, 3: the first row answering to 3 wins; 1 has none
    config.waves[0].spawnDelay = 9;
    EXPECT_EQ(config.FindWave(1), nullptr);
    ASSERT_NE(config.FindWave(3), nullptr);
    EXPECT_EQ(config.FindWave(3)->spawnDelay, 9);
    // The tail from 2 to 3 is two long, so wave 5 maps to number 3, which again has to lead to the
    // first row holding it.
    EXPECT_EQ(config.FindWave(5), config.FindWave(3));
}

TEST(GameModeConfigMiniBoss, PositionsWrapFromTheRepeatStart) {
    GameModeConfig config;
    config.fakeBossFromId = 2;
    for (int32_t heal : {100, 200, 300}) {
        MiniBossConfig row;
        row.heal = heal;
        config.miniBossConfigs.push_back(row);
    }
    struct Case {
        int32_t id;
        int32_t heal;  // 0: none
    };
    for (const Case& k : {Case{1, 100}, Case{2, 200}, Case{3, 300}, Case{4, 200}, Case{5, 300}, Case{6, 200}, Case{0, 0},
                          Case{-1, 0}}) {
        const MiniBossConfig* row = config.FindMiniBoss(k.id);
        EXPECT_EQ(row ? row->heal : 0, k.heal) << "id " << k.id;
    }
    config.fakeBossFromId = 4;
    EXPECT_EQ(config.FindMiniBoss(4), nullptr);
    EXPECT_NE(config.FindMiniBoss(3), nullptr);
}

TEST(GameModeConfigRecords, CoopAddsItsOwnMemberAfterTheSharedOnes) {
    CoopModeConfig coop;
    platform::ReadJson(nlohmann::json{{"fakeWaveFromIdx", 2}, {"addCardAfterWave", 7}}, coop, "coop");
    EXPECT_EQ(coop.fakeWaveFromIdx, 2);
    EXPECT_EQ(coop.addCardAfterWave, 7);
    PVPModeConfig pvp;
    // The key that coop accepts must be refused here, not passed over.
    EXPECT_THROW(platform::ReadJson(nlohmann::json{{"addCardAfterWave", 7}}, pvp, "pvp"), platform::JsonReadError);
}

}  // namespace
}  // namespace gatehold
