#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/bosses/BossController.h"
#include "battle/bosses/BossData.h"
#include "battle/bosses/BossSkills.h"
#include "battle/heroes/HeroController.h"
#include "battle/mobs/MiniMobController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "presentation/world/SplineFollower.h"
#include "tests/battle/board/BoardFixture.h"

namespace gatehold {
namespace {

// A board of the fixture and a boss of a shipped template on it, with the test's own numbers.
class BossSkillsTest : public test::BoardFixture {
protected:
    BossController* Spawn(CharacterController& board, const char* bossTemplate, int32_t baseHeal = 1000) {
        BossConfig row;
        row.id = 1;
        row.name = "Test Boss";
        row.bossTemplate.path = bossTemplate;
        row.baseHeal = baseHeal;
        row.speed = 1;
        BossData data(row);
        data.wave = 1;
        BossController* boss = board.SpawnBoss(data);
        EXPECT_NE(boss, nullptr) << bossTemplate;
        spawned = platform::Time::TimeD();
        return boss;
    }
    // Runs frames until `seconds` after the spawn (a hair past it).
    void RunUntil(double seconds) {
        while (platform::Time::TimeD() < spawned + seconds + 1e-3) platform::Engine::Step(1.0 / 60);
    }
    template <class T>
    static T* Skill(BossController& boss) {
        return dynamic_cast<T*>(boss.Behaviour());
    }
    static bool Walking(const BossController& boss) { return boss.Follower() && boss.Follower()->IsPlaying(); }
    static int Silenced(const CharacterController& board) {
        int n = 0;
        for (const auto& hero : board.Heros)
            if (hero && hero->Silenced()) ++n;
        return n;
    }

    double spawned = 0;
};

TEST_F(BossSkillsTest, TheDragonShieldsThenHealsByAShareOfTheHealthMissingAndStandsWhileItStrikes) {
    CharacterController* board = Build(3, true);
    BossController* boss = Spawn(*board, "Battle/Bosses/CinderDrake");
    ASSERT_TRUE(boss);
    boss->SetDamageImpact(nullptr, 400, false, true);
    ASSERT_EQ(boss->Heal, 600);
    RunUntil(2.9);
    EXPECT_TRUE(Walking(*boss));
    EXPECT_EQ(boss->HealShield, 0);
    // The first skill at 3 s: it stands, and at the attack's hit frame shields 10 % of the 400 missing.
    RunUntil(3.1);
    EXPECT_FALSE(Walking(*boss));
    RunUntil(3.6);
    EXPECT_EQ(boss->HealShield, 40);
    EXPECT_EQ(boss->Heal, 600);
    EXPECT_EQ(Skill<DragonController>(*boss)->skillId, 1);
    // It walks on 0.7 s after the strike.
    RunUntil(4.1);
    EXPECT_FALSE(Walking(*boss));
    RunUntil(4.4);
    EXPECT_TRUE(Walking(*boss));
    // The next, one interval after the first was due: a heal of 5 % of the 400 still missing.
    RunUntil(11.6);
    EXPECT_EQ(boss->Heal, 620);
    EXPECT_EQ(boss->HealShield, 40);
    EXPECT_EQ(Skill<DragonController>(*boss)->skillId, 0);

    // A pooled dragon handed out again starts its life with the shield.
    RunUntil(19.6);
    ASSERT_EQ(Skill<DragonController>(*boss)->skillId, 1);
    boss->Deactive();
    BossController* again = nullptr;
    for (int i = 0; i < 20 && again != boss; ++i) {
        if (again) again->Deactive();
        again = Spawn(*board, "Battle/Bosses/CinderDrake");
    }
    ASSERT_EQ(again, boss);
    EXPECT_EQ(Skill<DragonController>(*again)->skillId, 0);
    EXPECT_EQ(again->HealShield, 0);
}

TEST_F(BossSkillsTest, TheEggBossLaysOneEggAHitFrameAtThePathsStartThenWalksOnTheClockUnchanged) {
    CharacterController* board = Build(3, true);
    BossController* boss = Spawn(*board, "Battle/Bosses/BroodMatron");
    ASSERT_TRUE(boss);
    auto* skill = Skill<EggController>(*boss);
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->eggs.size(), 3u);
    const float firstDue = skill->skillTime;
    RunUntil(3.1);
    EXPECT_TRUE(skill->SpawningMob);
    EXPECT_FALSE(Walking(*boss));
    EXPECT_EQ(board->Mobs.size(), 1u);
    for (size_t eggs = 1; eggs <= 3; ++eggs) {
        RunUntil(2.6 + static_cast<double>(eggs));
        EXPECT_EQ(board->Mobs.size(), 1 + eggs) << eggs;
    }
    EXPECT_FALSE(skill->SpawningMob);
    EXPECT_TRUE(Walking(*boss));
    // One interval after the due time, not after the last egg.
    EXPECT_FLOAT_EQ(skill->skillTime, firstDue + skill->skillInterval);
    for (const auto& mob : board->Mobs) {
        if (mob.Get() == boss) continue;
        auto* egg = dynamic_cast<MiniMobController*>(mob.Get());
        ASSERT_TRUE(egg);
        // 6 % of the boss's health; half as fast again as the boss; no gold; at the path's start.
        EXPECT_EQ(egg->MaxHeal, 60);
        EXPECT_FLOAT_EQ(egg->BaseSpeed, 1.5f);
        EXPECT_EQ(egg->Gold, 0);
        EXPECT_LT(egg->MovePosition(), 0.05f);
        EXPECT_EQ(egg->DisplayName(), "Brood Egg");
    }
}

TEST_F(BossSkillsTest, AnEggBossWithNothingToLayLaysNothingAndNeverStops) {
    CharacterController* board = Build(3, true);
    BossController* boss = Spawn(*board, "Battle/Bosses/BroodMatron");
    ASSERT_TRUE(boss);
    auto* skill = Skill<EggController>(*boss);
    skill->eggs.clear();
    const float firstDue = skill->skillTime;
    RunUntil(3.6);
    EXPECT_TRUE(Walking(*boss));
    EXPECT_FALSE(skill->SpawningMob);
    EXPECT_EQ(board->Mobs.size(), 1u);
    EXPECT_FLOAT_EQ(skill->skillTime, firstDue + skill->skillInterval);
    // An egg whose template is missing is skipped; the others hatch, and the boss walks on.
    skill->eggs = {EggConfig{TemplateRef{""}, 1, 0.1f}, EggConfig{TemplateRef{"Battle/Mobs/BroodEgg"}, 1, 0.1f}};
    RunUntil(12.6);
    EXPECT_EQ(board->Mobs.size(), 2u);
    RunUntil(13.6);
    EXPECT_TRUE(Walking(*boss));
    EXPECT_FALSE(skill->SpawningMob);
}

TEST_F(BossSkillsTest, TheSilencerSilencesTwoHeroesASkillWhileItCanAndFreesThemAsItGoes) {
    CharacterController* board = Build(4, true);
    HeroController* a = Place(*board, test::kEmber, 0);
    HeroController* b = Place(*board, test::kEmber, 1);
    Place(*board, test::kFrost, 2);
    BossController* boss = Spawn(*board, "Battle/Bosses/HushOracle");
    ASSERT_TRUE(boss);
    auto* skill = Skill<SilencerController>(*boss);
    RunUntil(3.6);
    EXPECT_EQ(Silenced(*board), 2);
    EXPECT_EQ(skill->silencedHeros.size(), 2u);
    EXPECT_TRUE(Walking(*boss));
    // One left: one more.
    RunUntil(11.6);
    EXPECT_EQ(Silenced(*board), 3);
    // None left: no attack, and the clock goes on.
    RunUntil(19.1);
    EXPECT_TRUE(Walking(*boss));
    EXPECT_FLOAT_EQ(skill->skillTime, static_cast<float>(spawned) + 3 + 3 * skill->skillInterval);
    // Merging a silenced hero away frees it; the one that goes up stays silenced.
    ASSERT_TRUE(board->DoMergeHero(a, b));
    EXPECT_FALSE(a->Silenced());
    EXPECT_TRUE(b->Silenced());
    EXPECT_EQ(skill->silencedHeros.size(), 2u);
    // When the silencer dies, every hero it silenced shoots again.
    boss->SetDamageImpact(nullptr, 1000000, false, true);
    platform::Engine::Step(1.0 / 60);
    EXPECT_EQ(Silenced(*board), 0);
}

TEST_F(BossSkillsTest, TheSnakeDashesAtItsDashSpeedThenGoesBackToItsSpeedAndIsNeverSlowed) {
    CharacterController* board = Build(3, true);
    BossController* boss = Spawn(*board, "Battle/Bosses/DuneSerpent");
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->DebuffShield);
    RunUntil(2.9);
    EXPECT_FLOAT_EQ(boss->Speed(), 1);
    RunUntil(3.1);
    EXPECT_FLOAT_EQ(boss->Speed(), 3);
    RunUntil(3.6);
    EXPECT_FLOAT_EQ(boss->Speed(), 1);
    EXPECT_TRUE(boss->Behaviour()->DoSkillEnabled);
}

// The dash starts at 3 s and lasts 0.5 s at speed 3; the boss walks at 1. A hold (what an
// obstacle puts on a mob it catches) stops it whether it dashes or not, and a hold let go
// leaves it at the speed of the moment: the dash's while it lasts, its own after.
TEST_F(BossSkillsTest, AHeldSnakeStandsThroughItsDashAndALetGoOneMovesAtTheSpeedOfTheMoment) {
    struct Step {
        double at;
        const char* hold;  // "on", "off" or ""
        float speed;       // right after the step
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"held across the dash", {{2.9, "on", 0}, {3.1, "", 0}, {3.4, "", 0}, {3.6, "", 0}, {3.7, "off", 1}}},
        {"held before, let go mid-dash", {{2.9, "on", 0}, {3.1, "", 0}, {3.3, "off", 3}, {3.6, "", 1}}},
        {"held mid-dash, let go after", {{3.1, "", 3}, {3.2, "on", 0}, {3.6, "", 0}, {3.8, "off", 1}}},
        {"held and let go mid-dash", {{3.1, "on", 0}, {3.3, "off", 3}, {3.6, "", 1}}},
    };
    for (const Case& c : cases) {
        Restart();
        CharacterController* board = Build(3, true);
        BossController* boss = Spawn(*board, "Battle/Bosses/DuneSerpent");
        ASSERT_TRUE(boss) << c.name;
        for (const Step& s : c.steps) {
            RunUntil(s.at);
            const std::string hold = s.hold;
            if (hold == "on") boss->OnTrap();
            if (hold == "off") boss->OffTrap();
            EXPECT_FLOAT_EQ(boss->Speed(), s.speed) << c.name << " at " << s.at;
        }
    }
}

}  // namespace
}  // namespace gatehold
