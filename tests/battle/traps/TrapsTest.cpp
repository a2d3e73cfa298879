/*
 * Checks traps from being laid to being closed: thorn traps, mines, obstacles and the bullets that
 * throw them. A trap is taken from the pool, placed, given its damage and then assigned to a board
 * together with the hero who gets the credit. From then on the board lists it, and its hits are
 * counted in the board's tallies. The trap leaves that list when it closes, whether by time, by
 * going off or because the board stops. The tests step frames by hand and compare health, tallies
 * and the list.
 */
#include "battle/traps/Traps.h"

#include <gtest/gtest.h>

#include "battle/heroes/abilities/Abilities.h"
#include "battle/mobs/HeroMobData.h"
#include "battle/traps/TrapBullets.h"
#include "tests/battle/EffectFixture.h"

namespace gatehold::test {
namespace {

class TrapsTest : public EffectFixture {
protected:
    template <class T>
    static T* Take(const std::string& path) {
        return PoolSystem::RequireObject(platform::Resources::LoadPrefab(path)->GetComponent<T>());
    }
    // A trap of the shipped template laid for `board` by `hero` where `mob` stands.
    template <class T>
    static T* Lay(const std::string& path, CharacterController& board, HeroController* hero, const MobController& at, int32_t damage) {
        // Lay does not open the trap; the test calls OpenTrap itself, since the time differs from
        // case to case.
        T* trap = Take<T>(path);
        trap->transform().SetPosition(at.transform().Position());
        trap->Damage = damage;
        trap->Assign(&board, DamageCredit::Of(hero));
        return trap;
    }
};

TEST_F(TrapsTest, AThornTrapHurtsAMobThatStaysInsideExactlyOnceAndClosesAfterItsLifetime) {
    CharacterController* board = Build(1, false, "Board", 0, {kBramble});
    HeroController* hero = Quiet(*board, kBramble, 0);
    MobController* mob = Mob(*board, 1000, 0.5f);
    auto* trap = Lay<ThornTrap>("Battle/Traps/ThornTrap", *board, hero, *mob, 50);
    trap->OpenTrap(2);
    // 1.9 s is just short of the lifetime of 2 s and 2.1 s just past it. The mob stands inside for
    // all that time and still loses 50 only once.
    Seconds(1.9);
    EXPECT_EQ(mob->Heal, 950);
    EXPECT_EQ(board->Traps.size(), 1u);
    Seconds(0.2);
    EXPECT_FALSE(trap->gameObject().ActiveSelf());
    EXPECT_TRUE(board->Traps.empty());
    EXPECT_EQ(board->Tallies[EffectKind::ThornTrap].firings, 1);
}

TEST_F(TrapsTest, AThornTrapHurtsAMobAgainOnlyInTheMobsNextLifeOrInTheTrapsNextOpening) {
    CharacterController* board = Build(1, false, "Board", 0, {kBramble});
    HeroController* hero = Quiet(*board, kBramble, 0);
    MobController* mob = Mob(*board, 1000, 0.5f);
    auto* trap = Lay<ThornTrap>("Battle/Traps/ThornTrap", *board, hero, *mob, 50);
    // A time of 0 does not close the trap at once: here it stays open until CloseTrap.
    trap->OpenTrap(0);
    platform::Engine::StepFrames(3);
    EXPECT_EQ(mob->Heal, 950);
    EXPECT_TRUE(trap->WasHit(mob));
    // Hidden and shown again, the mob is in the same life: hurt already.
    mob->gameObject().SetActive(false);
    // While the mob is hidden it does not count as hit, yet its life is not forgotten: shown
    // again, it counts as hit without losing more health.
    EXPECT_FALSE(trap->WasHit(mob));
    platform::Engine::StepFrames(2);
    mob->gameObject().SetActive(true);
    platform::Engine::StepFrames(3);
    EXPECT_EQ(mob->Heal, 950);
    EXPECT_TRUE(trap->WasHit(mob));
    // The pool hands the mob out again, where it stood: a new mob to the trap.
    HeroMobData data;
    data.heroData = HeroData(kBramble, 1);
    data.wave = 1;
    ASSERT_TRUE(mob->SetData(data));
    // SetData gives the mob its speed back, so it is stopped again to keep it inside the trap.
    mob->BaseSpeed = 0;
    mob->UpdateSpeed();
    EXPECT_FALSE(trap->WasHit(mob));
    // Health now comes from the hero data instead of the 1000 used above, so the checks below work
    // from this value.
    const int64_t full = mob->Heal;
    platform::Engine::StepFrames(3);
    EXPECT_EQ(mob->Heal, full - mob->CalculateFinalDamage(50));
    // The trap back in its pool and opened again: the same mob in the same life is hurt anew.
    trap->CloseTrap();
    EXPECT_FALSE(trap->WasHit(mob));
    // Closing ended the first laying, so the trap is opened and then assigned to its board and
    // hero once more.
    trap->OpenTrap(0);
    trap->Assign(board, DamageCredit::Of(hero));
    platform::Engine::StepFrames(3);
    EXPECT_EQ(mob->Heal, full - 2 * mob->CalculateFinalDamage(50));
    // One hit in the mob's first life, one in its second and one after the trap was opened again.
    EXPECT_EQ(board->Tallies[EffectKind::ThornTrap].firings, 3);
}

TEST_F(TrapsTest, AThornTrapACrowdStandsInHurtsEachOfItOnceWhateverTheSizeOfTheCrowd) {
    // The sizes pass 8 one by one and then go far beyond it, so a limit on how many mobs are
    // handled at once would show.
    for (int crowd : {1, 7, 8, 9, 40, 100}) {
        Restart();
        CharacterController* board = Build(1, false, "Board", 0, {kBramble});
        HeroController* hero = Quiet(*board, kBramble, 0);
        std::vector<MobController*> mobs;
        // The mobs differ by 0.0009 at most, so the whole crowd stands within the trap.
        for (int i = 0; i < crowd; ++i) mobs.push_back(Mob(*board, 1000, 0.5f + 0.0001f * static_cast<float>(i % 10)));
        auto* trap = Lay<ThornTrap>("Battle/Traps/ThornTrap", *board, hero, *mobs.front(), 10);
        trap->OpenTrap(0);
        for (int frame = 0; frame < 5; ++frame) {
            platform::Engine::StepFrames(1);
            // A mob joining the crowd late is hurt once too.
            if (frame == 2) mobs.push_back(Mob(*board, 1000, 0.5f));
        }
        for (size_t i = 0; i < mobs.size(); ++i) {
            EXPECT_EQ(mobs[i]->Heal, 990) << crowd << " mob " << i;
            EXPECT_TRUE(trap->WasHit(mobs[i])) << crowd << " mob " << i;
        }
        // The crowd and the one late mob give one firing each; with 7 mobs that is 8 firings and
        // 80 damage.
        EXPECT_EQ(board->Tallies[EffectKind::ThornTrap].firings, crowd + 1) << crowd;
        EXPECT_EQ(board->Tallies[EffectKind::ThornTrap].damage, 10 * (crowd + 1)) << crowd;
    }
}

TEST_F(TrapsTest, ANormalMineHurtsOnlyTheFirstMobAndASpecialMineEveryMobWithTwiceTheDamage) {
    for (bool special : {false, true}) {
        Restart();
        CharacterController* board = Build(1, false, "Board", 0, {kTide});
        HeroController* hero = Quiet(*board, kTide, 0);
        MobController* first = Mob(*board, 1000, 0.5f);
        MobController* second = Mob(*board, 1000, 0.501f);
        auto* thrower = Take<LandmineBullet>("Battle/TrapBullets/LandmineBullet");
        // A rate of 1 or 0 takes the chance out of the choice between a special and a normal mine.
        thrower->specialTrapRate = special ? 1.0f : 0.0f;
        thrower->Hero.Set(hero);
        thrower->Damage = 40;
        BaseTrap* mine = thrower->CreateTrap(first->transform().Position(), 5);
        mine->Assign(board, DamageCredit::Of(hero));
        platform::Engine::StepFrames(2);
        // A normal mine takes 40 from the first mob and spares the second. A special one takes 2 *
        // 40 = 80 from both, which leaves 920.
        EXPECT_EQ(first->Heal, special ? 920 : 960) << special;
        EXPECT_EQ(second->Heal, special ? 920 : 1000) << special;
        EXPECT_FALSE(mine->gameObject().ActiveSelf()) << special;
    }
}

TEST_F(TrapsTest, AMineNeverClosesByTime) {
    CharacterController* board = Build(1, false, "Board", 0, {kTide});
    HeroController* hero = Quiet(*board, kTide, 0);
    auto* thrower = Take<LandmineBullet>("Battle/TrapBullets/LandmineBullet");
    thrower->specialTrapRate = 0;
    thrower->Hero.Set(hero);
    // Laid 50 units off the board's position, and no mob is built, so nothing can set the mine
    // off.
    BaseTrap* mine = thrower->CreateTrap(board->transform().Position() + platform::Vector3{50, 0, 0}, 1);
    mine->Assign(board, DamageCredit::Of(hero));
    Seconds(60);
    EXPECT_TRUE(mine->IsOpened());
    // Stopping the board is what closes a mine nobody stepped on.
    board->Stop();
    EXPECT_FALSE(mine->gameObject().ActiveSelf());
}

TEST_F(TrapsTest, ATrapBulletWhoseHeroWasRemovedInTheAirLaysNothing) {
    CharacterController* board = Build(2, false, "Board", 0, {kBramble});
    HeroController* hero = Quiet(*board, kBramble, 0);
    auto* thrown = Take<ThornTrapBullet>("Battle/TrapBullets/ThornTrapBullet");
    thrown->SetUp(hero, board->GetRandomPointOnPath(0.15f, 0.95f), 1, 1, 4);
    // The hero goes while the bullet is still in the air, so on landing there is nobody left to
    // lay a trap for.
    board->RemoveHero(hero);
    Seconds(1.5);
    EXPECT_TRUE(board->Traps.empty());
    // The same throw from a hero that stays lays its trap for its board.
    HeroController* stays = Quiet(*board, kBramble, 1);
    thrown = Take<ThornTrapBullet>("Battle/TrapBullets/ThornTrapBullet");
    thrown->SetUp(stays, board->GetRandomPointOnPath(0.15f, 0.95f), 1, 1, 4);
    Seconds(1.5);
    ASSERT_EQ(board->Traps.size(), 1u);
    // The trap keeps its creator, so its later hits can be credited to the hero who threw it.
    EXPECT_EQ(board->Traps.front()->HeroCreator.Hero(), stays);
}

TEST_F(TrapsTest, AnObstacleLetsAllItsMobsGoItsDurationAfterItsFirstCatchAndTwoHoldUntilBothLetGo) {
    CharacterController* board = Build(1, false, "Board", 0, {kMason});
    HeroController* hero = Quiet(*board, kMason, 0);
    MobController* mob = Mob(*board, 1000, 0.5f);
    mob->BaseSpeed = 2;
    mob->UpdateSpeed();
    auto* one = Lay<Obstacle>("Battle/Traps/Obstacle", *board, hero, *mob, 0);
    // The 20 s given here are far longer than either Duration, so it is Duration, counted from the
    // first catch, that ends each obstacle.
    one->OpenTrap(20);
    one->Duration = 2;
    auto* two = Lay<Obstacle>("Battle/Traps/Obstacle", *board, hero, *mob, 0);
    two->OpenTrap(20);
    two->Duration = 4;
    platform::Engine::StepFrames(2);
    EXPECT_EQ(mob->TrapCount, 2);
    EXPECT_FLOAT_EQ(mob->Speed(), 0);
    // A mob caught later is let go with the first.
    Seconds(1);
    MobController* later = Mob(*board, 1000, 0.5f);
    later->BaseSpeed = 2;
    platform::Engine::StepFrames(2);
    EXPECT_EQ(later->TrapCount, 2);
    // About 2.2 s after the first catch the first obstacle is gone, although it held the later mob
    // for only about 1.1 s. The second still holds both, so the count is 1 and the speed stays 0.
    Seconds(1.1);
    EXPECT_FALSE(one->gameObject().ActiveSelf());
    EXPECT_EQ(mob->TrapCount, 1);
    EXPECT_FLOAT_EQ(mob->Speed(), 0);
    // Now the second obstacle's 4 s are over as well, and with the count at 0 the mob has its base
    // speed of 2 again.
    Seconds(2);
    EXPECT_EQ(mob->TrapCount, 0);
    EXPECT_EQ(later->TrapCount, 0);
    EXPECT_FLOAT_EQ(mob->Speed(), 2);
}

TEST_F(TrapsTest, AMineLayerNeverHasMoreThanItsCapOfMinesWaiting) {
    Tune(kTide, {{"Base ASPD", 4}});
    CharacterController* board = Build(1, false, "Board", 0, {kTide});
    HeroController* hero = Place(*board, kTide, 0);
    auto* layer = hero->gameObject().GetComponent<LandminePlaceMine>();
    ASSERT_NE(layer, nullptr);
    // There are no mobs, so no mine goes off and the number waiting can only grow up to this cap.
    layer->maxLiveMines = 3;
    Seconds(10);
    EXPECT_EQ(layer->LiveMines(), 3);
    EXPECT_EQ(board->Traps.size(), 3u);
    // Three firings in 10 s show that the layer stops at the cap, rather than laying more mines
    // and dropping old ones.
    EXPECT_EQ(board->Tallies[EffectKind::LandminePlaceMine].firings, 3);
    board->Stop();
    EXPECT_TRUE(board->Traps.empty());
}

}  // namespace
}  // namespace gatehold::test
