/*
 * Plays purchases, level-ups, merges, swaps, moves and drops on whole boards, and checks what a
 * success changes as well as what a refusal must leave alone. A case builds a board, fills slots
 * through Place, sets gold, grade or level directly, performs an action and then reads the slots,
 * the gold and the recorded actions. The record is read only on boards built as local. Tables call
 * Restart before each row, since the rows alter the board they run on. The touch cases also step
 * the engine, to see a hero slide back to its slot and shoot again.
 */
#include <gtest/gtest.h>

#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/heroes/HeroSkins.h"
#include "matches/records/GameMatchData.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "tests/battle/board/BoardFixture.h"

namespace gatehold::test {
namespace {

using ActionType = GameMatchData::ActionType;

class HeroActionsTest : public BoardFixture {};

TEST_F(HeroActionsTest, EachPurchaseOfATypeRaisesOnlyThatTypesPrice) {
    CharacterController* board = Build(6, true);
    const GameConfig& config = *GameConfig::Ins();
    // The expected prices count each type's own purchases, which holds only while the cost is not
    // shared between types.
    ASSERT_FALSE(config.sharedBuyCost);
    const int32_t base = config.baseBuyCost, next = config.nextBuyCost;
    // The n-th purchase costs n × base + next × (n − 1)(n − 2) / 2.
    for (int32_t n = 1; n <= 5; ++n) {
        // The price is read before buying, because the purchase itself raises it. The second term
        // is 0 for the first two purchases, then 1, 3 and 6 times next, so the fifth costs 5 ×
        // base + 6 × next.
        EXPECT_EQ(board->GetBuyCost(kEmber), n * base + next * (n - 1) * (n - 2) / 2) << "purchase " << n;
        board->Gold = 100;
        ASSERT_TRUE(board->BuyHero(kEmber, board->FreeSlots.front()));
        EXPECT_EQ(board->Gold, 100 - (n * base + next * (n - 1) * (n - 2) / 2)) << "purchase " << n;
    }
    EXPECT_EQ(board->GetBuyCost(kFrost), base);
    EXPECT_EQ(board->HeroDeckMap.at(kEmber).buyTime, 5);
    // The cheapest type is the one not yet bought, the first in map order among equals.
    ASSERT_NE(board->FindHeroMinBuyCost(), nullptr);
    // Frost Warden (102) and Tin Crossbowman (104) both still cost the base price, and the lower
    // id is returned.
    EXPECT_EQ(board->FindHeroMinBuyCost()->detailId, kFrost);
}

TEST_F(HeroActionsTest, APurchaseThatCannotBeMadeIsRefusedAndChargesNothing) {
    struct Case {
        const char* name;
        int32_t type;
        int slot;  // -1: none; -2: a slot of another board
        int32_t gold;  // below 0: the price less this much
        int32_t maxSlot;
        bool occupy;  // the slot holds a hero already
    };
    // The same refusals must hold on the player's own board and on an opponent's, so every row
    // runs on both.
    for (bool local : {true, false}) {
        for (const Case& c : {
                 Case{"a type not in the deck", 999, 0, 100, 10, false},
                 Case{"no slot", kEmber, -1, 100, 10, false},
                 Case{"a slot of another board", kEmber, -2, 100, 10, false},
                 Case{"an occupied slot", kEmber, 1, 100, 10, true},
                 Case{"gold one short", kEmber, 0, -1, 10, false},
                 Case{"the board holds MaxSlot heroes", kEmber, 0, 100, 1, true},
             }) {
            Restart();
            CharacterController* board = Build(4, local);
            CharacterController* other = Build(2, false, "Other", 20);
            // The limit is set before the occupant is placed. In the last row one hero on slot 1
            // fills a board limited to 1, so slot 0 is refused although it is empty.
            board->MaxSlot = c.maxSlot;
            // The occupant is a Frost Warden on purpose: an Ember Acolyte would raise the price of
            // its own type, and the check for the base price at the end of the row would fail.
            if (c.occupy) Place(*board, kFrost, 1);
            // These counts are taken after Place, which itself adds a hero, uses up a free slot
            // and, on a local board, records an action.
            const size_t heroes = board->Heros.size();
            const size_t free = board->FreeSlots.size();
            const size_t actions = local ? board->GameMatchData->Actions.size() : 0;
            // A negative table value is an offset from the price: -1 gives the price less 1,
            // whatever the tuning says.
            const int32_t gold = c.gold >= 0 ? c.gold : board->GetBuyCost(kEmber) + c.gold;
            board->Gold = gold;
            ActorSlot* slot = c.slot == -1 ? nullptr : c.slot == -2 ? SlotOf(*other, 0) : SlotOf(*board, c.slot);
            const std::string what = std::string(c.name) + (local ? " (local)" : " (opponent)");
            EXPECT_FALSE(board->BuyHero(c.type, slot)) << what;
            EXPECT_EQ(board->Gold, gold) << what;
            EXPECT_EQ(board->Heros.size(), heroes) << what;
            EXPECT_EQ(board->FreeSlots.size(), free) << what;
            EXPECT_EQ(board->GetBuyCost(kEmber), GameConfig::Ins()->baseBuyCost) << what;
            if (local) {
                EXPECT_EQ(board->GameMatchData->Actions.size(), actions) << what;
            }
        }
    }
}

TEST_F(HeroActionsTest, BuyingOntoARandomSlotStopsWhenTheBoardIsFull) {
    CharacterController* board = Build(3, false);
    // The limit of 10 is far above the 3 slots, so the fourth purchase can only fail because no
    // slot is free.
    board->MaxSlot = 10;
    for (int i = 0; i < 3; ++i) {
        board->Gold = 100;
        EXPECT_TRUE(board->BuyHero(kEmber)) << i;
    }
    board->Gold = 100;
    EXPECT_FALSE(board->BuyHero(kEmber));
    EXPECT_EQ(board->Gold, 100);
    EXPECT_EQ(board->Heros.size(), 3u);
    EXPECT_TRUE(board->FreeSlots.empty());
}

TEST_F(HeroActionsTest, LevelUpChecksGoldAndTheHighestLevelOnEitherBoard) {
    const GameConfig& config = *GameConfig::Ins();
    // The number of entries in heroLevels is also the highest level, so a type at that level has
    // no next one to reach.
    const int32_t maxLevel = static_cast<int32_t>(config.heroLevels.size());
    ASSERT_GE(maxLevel, 2);
    struct Case {
        const char* name;
        int32_t level;  // the type's level before
        int32_t goldOffset;  // gold = price + offset
        bool done;
    };
    for (bool local : {true, false}) {
        for (const Case& c : {
                 Case{"gold enough", 1, 0, true},
                 Case{"gold one short", 1, -1, false},
                 Case{"one below the highest level", maxLevel - 1, 5, true},
                 Case{"at the highest level, gold plenty", maxLevel, 1000, false},
             }) {
            Restart();
            CharacterController* board = Build(3, local);
            HeroController* hero = Place(*board, kEmber, 0);
            HeroData* entry = board->FindDeckData(kEmber);
            // A level is held twice, in the deck entry and in the data of the hero on the board.
            // Both are set here so that the row starts with them equal, as the check after the
            // level-up expects them to end.
            entry->Level = c.level;
            hero->Data.Level = c.level;
            // The price is asked for once the entry has the row's level, so that the gold is an
            // offset from the price at that level.
            const int32_t price = entry->LevelUpCost();
            const int32_t gold = std::max(0, price + c.goldOffset);
            // Written straight to the field, so no cap on earned gold applies and the row at the
            // highest level cannot be refused for lack of gold.
            board->Gold = gold;
            const size_t actions = local ? board->GameMatchData->Actions.size() : 0;
            const std::string what = std::string(c.name) + (local ? " (local)" : " (opponent)");
            EXPECT_EQ(board->LevelUpHero(kEmber), c.done) << what;
            EXPECT_EQ(entry->Level, c.done ? c.level + 1 : c.level) << what;
            EXPECT_EQ(hero->Data.Level, entry->Level) << what;
            EXPECT_EQ(board->Gold, c.done ? gold - price : gold) << what;
            if (local) {
                // A success records exactly one action and a refusal records none.
                EXPECT_EQ(board->GameMatchData->Actions.size(), actions + (c.done ? 1 : 0)) << what;
                // A level-up names no slot: readers take -1 as "none", never slot 0.
                if (c.done) {
                    EXPECT_EQ(board->GameMatchData->Actions.back().Type, ActionType::LEVEL_UP_HERO) << what;
                    EXPECT_EQ(board->GameMatchData->Actions.back().Slot, -1) << what;
                }
            }
        }
    }
    Restart();
    CharacterController* board = Build(2, true);
    // A type missing from the deck is refused in the same way as one that cannot be paid for.
    EXPECT_FALSE(board->LevelUpHero(999));
}

TEST_F(HeroActionsTest, LevellingAHeroKeepsItsSlotsAttackSpeedMultiplier) {
    CharacterController* board = Build(2, false);
    HeroController* hero = Place(*board, kEmber, 0);
    SlotOf(*board, 0)->SetASPDMultiplyBuff(0.5f);
    // Read after the slot has its buff, so the shorter interval checked at the end has to come
    // from the level.
    const float before = hero->attackInterval;
    board->Gold = 100;
    ASSERT_TRUE(board->LevelUpHero(kEmber));
    // A slot multiplier of 0.5 means half as much again, applied to the sum of the hero's own
    // speed and its added buff. A sum of 2 attacks a second becomes 3, an interval of 1/3 second.
    const float expected = (hero->Data.AttackSpeed() + hero->Data.ASPDBuff) * 1.5f;
    EXPECT_FLOAT_EQ(hero->attackInterval, 1.0f / expected);
    EXPECT_LT(hero->attackInterval, before);
}

TEST_F(HeroActionsTest, MergesNeedTwoHeroesOfOneTypeAndGradeBelowTheHighest) {
    const int32_t maxStar = GameConfig::Ins()->MaxStar();
    struct Case {
        const char* name;
        int32_t type2;
        int32_t star1, star2;
        bool same;  // hero1 merged into itself
        bool merged;
    };
    for (const Case& c : {
             Case{"two star-1 of one type", kEmber, 1, 1, false, true},
             Case{"two star-2 of one type", kEmber, 2, 2, false, true},
             Case{"one below the highest", kEmber, maxStar - 1, maxStar - 1, false, true},
             Case{"two at the highest", kEmber, maxStar, maxStar, false, false},
             Case{"grades differ", kEmber, 2, 1, false, false},
             Case{"types differ", kFrost, 1, 1, false, false},
             Case{"a hero with itself", kEmber, 1, 1, true, false},
         }) {
        Restart();
        CharacterController* board = Build(3, true);
        HeroController* hero1 = Place(*board, kEmber, 0);
        // The second hero stands on slot 2, not 1, so the two slot numbers in the recorded action
        // differ clearly from the order of the heroes.
        HeroController* hero2 = c.same ? hero1 : Place(*board, c.type2, 2);
        hero1->SetStar(c.star1);
        if (!c.same) hero2->SetStar(c.star2);
        // Taken after the heroes are placed, because each purchase on a local board is recorded
        // too.
        const size_t actions = board->GameMatchData->Actions.size();
        // CanMerge and DoMergeHero must give the same answer, and CanMerge is asked first because
        // a merge changes both heroes.
        EXPECT_EQ(board->CanMerge(hero1, hero2), c.merged) << c.name;
        EXPECT_EQ(board->DoMergeHero(hero1, hero2), c.merged) << c.name;
        if (c.merged) {
            // The direction matters: the first hero is used up and its slot becomes free, while
            // the second stays where it is and gains one grade. The first pointer is not used
            // again in this branch.
            EXPECT_EQ(HeroOn(*board, 0), nullptr) << c.name;
            EXPECT_TRUE(IsFree(*board, 0)) << c.name;
            EXPECT_EQ(HeroOn(*board, 2), hero2) << c.name;
            EXPECT_EQ(hero2->Star(), c.star2 + 1) << c.name;
            EXPECT_EQ(board->Heros.size(), 1u) << c.name;
            EXPECT_EQ(board->HeroCount(kEmber), 1u) << c.name;
            ASSERT_EQ(board->GameMatchData->Actions.size(), actions + 1) << c.name;
            const auto& action = board->GameMatchData->Actions.back();
            EXPECT_EQ(action.Type, ActionType::MERGE_HERO) << c.name;
            EXPECT_EQ(action.Hero, kEmber) << c.name;
            // Both slots are packed into one number, the source in the low byte and the target in
            // the next: from 0 to 2 gives 2 × 256 = 512.
            EXPECT_EQ(action.Slot, 0 | (2 << 8)) << c.name;
        } else {
            EXPECT_EQ(HeroOn(*board, 0), hero1) << c.name;
            EXPECT_EQ(board->GameMatchData->Actions.size(), actions) << c.name;
        }
    }
}

// On the shipped tuning: whatever the grade, the board deals more after a merge than before it.
TEST_F(HeroActionsTest, EveryMergeRaisesTheBoardsDamage) {
    const int32_t maxStar = GameConfig::Ins()->MaxStar();
    for (int32_t type : {kEmber, kFrost, kCrossbow}) {
        // Stops below the highest grade, where a merge is refused.
        for (int32_t star = 1; star < maxStar; ++star) {
            Restart();
            CharacterController* board = Build(3, false);
            HeroController* a = Place(*board, type, 0);
            HeroController* b = Place(*board, type, 1);
            a->SetStar(star);
            b->SetStar(star);
            const double before = board->DamagePerSecond();
            ASSERT_TRUE(board->DoMergeHero(a, b)) << type << " star " << star;
            // The one hero left must deal more than the two did together. This depends on the
            // tuning as much as on the code, so a change to the damage per grade can fail it.
            EXPECT_GT(board->DamagePerSecond(), before) << type << " star " << star;
        }
    }
}

TEST_F(HeroActionsTest, SwapsAndMovesAreRecordedWithBothSlots) {
    CharacterController* board = Build(4, true);
    HeroController* ember = Place(*board, kEmber, 0);
    HeroController* frost = Place(*board, kFrost, 1);
    // Only slot 1 has a buff, so after the swap the Ember Acolyte must pick up 0.25 and the Frost
    // Warden must drop back to 0.
    SlotOf(*board, 1)->SetCritChanceBuff(0.25f);
    ASSERT_TRUE(board->DoSwapHero(ember, frost));
    EXPECT_EQ(HeroOn(*board, 0), frost);
    EXPECT_EQ(HeroOn(*board, 1), ember);
    // Each carries its new slot's buffs.
    EXPECT_FLOAT_EQ(ember->Data.CriticalChanceBuff, 0.25f);
    EXPECT_FLOAT_EQ(frost->Data.CriticalChanceBuff, 0);
    EXPECT_EQ(board->GameMatchData->Actions.back().Type, ActionType::SWAP_HERO);
    EXPECT_EQ(board->GameMatchData->Actions.back().Hero, kEmber);
    // The hero named is the first one passed in, and the low byte is the slot it stood on before
    // the swap: 0 with 1 above it gives 256.
    EXPECT_EQ(board->GameMatchData->Actions.back().Slot, 0 | (1 << 8));

    ASSERT_TRUE(board->DoHeroChangeSlot(ember, SlotOf(*board, 3)));
    EXPECT_EQ(HeroOn(*board, 3), ember);
    EXPECT_EQ(HeroOn(*board, 1), nullptr);
    EXPECT_TRUE(IsFree(*board, 1));
    EXPECT_FALSE(IsFree(*board, 3));
    const auto& move = board->GameMatchData->Actions.back();
    EXPECT_EQ(move.Type, ActionType::CHANGE_SLOT);
    // The swap left this hero on slot 1, so the move goes from 1 to 3 and packs to 1 + 3 × 256 =
    // 769.
    EXPECT_EQ(move.Slot, 1 | (3 << 8));
    // Onto a taken slot, or with a hero of another board: refused.
    const size_t actions = board->GameMatchData->Actions.size();
    // Slot 0 has held the Frost Warden since the swap.
    EXPECT_FALSE(board->DoHeroChangeSlot(ember, SlotOf(*board, 0)));
    CharacterController* other = Build(2, false, "Other", 20);
    HeroController* stranger = Place(*other, kEmber, 0);
    EXPECT_FALSE(board->DoSwapHero(ember, stranger));
    // Slot 1 has been empty since the move, so the only ground for refusal is that the hero
    // belongs to another board.
    EXPECT_FALSE(board->DoHeroChangeSlot(stranger, SlotOf(*board, 1)));
    EXPECT_EQ(board->GameMatchData->Actions.size(), actions);
    // Times never go back.
    float last = 0;
    for (const auto& a : board->GameMatchData->Actions) {
        // Equal times are accepted, because these actions follow one another without the engine
        // being stepped.
        EXPECT_GE(a.Time, last);
        last = a.Time;
    }
}

// A drop on a slot, by the drop rules of the shipped switches and with each switched.
TEST_F(HeroActionsTest, ADroppedHeroSwapsMergesMovesOrSlidesBack) {
    struct Case {
        const char* name;
        bool allowSwap, allowChange;
        int32_t targetType;  // 0: the slot is empty
        int32_t star1, star2;
        bool handled;
        const char* outcome;  // "swap", "merge", "move", "back"
    };
    // The first row uses two heroes that could merge, which shows that the swap switch comes
    // before merging. With it off, equal heroes merge without needing the move switch, and an
    // unequal pair is not handled at all.
    for (const Case& c : {
             Case{"swap switch: any own hero", true, true, kEmber, 1, 1, true, "swap"},
             Case{"no swap: equal heroes merge", false, false, kEmber, 2, 2, true, "merge"},
             Case{"no swap: grades differ", false, false, kEmber, 2, 1, false, "back"},
             Case{"empty slot with the move switch", false, true, 0, 1, 1, true, "move"},
             Case{"empty slot without it", false, false, 0, 1, 1, false, "back"},
         }) {
        Restart();
        // The switches are changed on the one shared config, so the Reload at the end of the row
        // must always run. An ASSERT inside the loop would return on failure and leave the altered
        // switches to later cases; the row therefore uses only EXPECT.
        GameConfig* config = const_cast<GameConfig*>(GameConfig::Ins());
        config->allowSwapHero = c.allowSwap;
        config->allowChangePosition = c.allowChange;
        CharacterController* board = Build(3, true);
        HeroController* dragged = Place(*board, kEmber, 0);
        dragged->SetStar(c.star1);
        HeroController* target = c.targetType ? Place(*board, c.targetType, 2) : nullptr;
        if (target) target->SetStar(c.star2);
        // The hero held over slot 2.
        dragged->transform().SetPosition(SlotOf(*board, 2)->transform().Position());
        EXPECT_EQ(board->CheckHeroReleased(dragged), c.handled) << c.name;
        const std::string outcome = c.outcome;
        if (outcome == "swap") {
            EXPECT_EQ(HeroOn(*board, 2), dragged) << c.name;
            EXPECT_EQ(HeroOn(*board, 0), target) << c.name;
        } else if (outcome == "merge") {
            EXPECT_EQ(HeroOn(*board, 2), target) << c.name;
            EXPECT_EQ(target->Star(), c.star2 + 1) << c.name;
            EXPECT_TRUE(IsFree(*board, 0)) << c.name;
        } else if (outcome == "move") {
            EXPECT_EQ(HeroOn(*board, 2), dragged) << c.name;
            EXPECT_TRUE(IsFree(*board, 0)) << c.name;
        } else {
            // A hero being dragged still occupies its slot, so an unhandled drop has nothing to
            // undo on the board.
            EXPECT_EQ(HeroOn(*board, 0), dragged) << c.name;
        }
        GameConfig::Reload();
    }
}

TEST_F(HeroActionsTest, AHeroOfEveryGradeIsReleasedAndFiresAgain) {
    const int32_t maxStar = GameConfig::Ins()->MaxStar();
    // Includes the highest grade, which can no longer merge but must still be picked up and let go
    // like the others.
    for (int32_t star = 1; star <= maxStar; ++star) {
        Restart();
        CharacterController* board = Build(2, true);
        HeroController* hero = Place(*board, kEmber, 0);
        hero->SetStar(star);
        hero->OnTouchBegin({});
        // A held hero must not shoot, and the board keeps it as its selection until the touch
        // ends.
        EXPECT_FALSE(hero->CanFire) << star;
        EXPECT_EQ(board->SelectedHero.Get(), hero) << star;
        // The hero has not been moved, so the release leads to no swap, merge or move, and both
        // the selection and the firing must be restored all the same.
        hero->OnTouchEnded({});
        EXPECT_TRUE(hero->CanFire) << star;
        EXPECT_FALSE(hero->allowDrag) << star;
        EXPECT_EQ(board->SelectedHero.Get(), nullptr) << star;
        // Not handled: it slides back to its slot.
        platform::Engine::StepFrames(20);
        EXPECT_NEAR(platform::Vector3::Distance(hero->transform().Position(), SlotOf(*board, 0)->transform().Position()), 0, 1e-4) << star;
    }
}

// A silenced hero carries its silence icon to whichever slot it goes to; the slot it leaves, and
// a freed hero's slot, show none.
TEST_F(HeroActionsTest, TheSilenceIconFollowsASilencedHeroThatMovesOrSwaps) {
    struct Case {
        const char* name;
        const char* action;  // "move", "swap"
        bool otherSilenced;
    };
    for (const Case& c : {Case{"moved to a free slot", "move", false}, Case{"swapped with a free hero", "swap", false},
                          Case{"swapped with a silenced hero", "swap", true}}) {
        Restart();
        CharacterController* board = Build(3, true);
        std::vector<platform::GameObject*> icons;
        for (int i = 0; i < 3; ++i) {
            // The fixture's slots come without an icon, so each gets one, hidden, before any hero
            // is silenced.
            icons.push_back(platform::GameObject::Create("Silence", &SlotOf(*board, i)->gameObject()));
            icons.back()->SetActive(false);
            SlotOf(*board, i)->silenceIcon = platform::ObjectRef<platform::GameObject>(icons.back());
        }
        HeroController* silenced = Place(*board, kEmber, 0);
        HeroController* other = Place(*board, kFrost, 1);
        silenced->SetSilenced(true);
        if (c.otherSilenced) other->SetSilenced(true);
        // Guards the start of the row: if silencing did not show the icon here, the later checks
        // that it is gone from slot 0 would prove nothing.
        ASSERT_TRUE(icons[0]->ActiveSelf()) << c.name;
        const std::string action = c.action;
        if (action == "move") {
            ASSERT_TRUE(board->DoHeroChangeSlot(silenced, SlotOf(*board, 2))) << c.name;
            EXPECT_TRUE(icons[2]->ActiveSelf()) << c.name;
            EXPECT_FALSE(icons[0]->ActiveSelf()) << c.name;
            // The hero on slot 1 takes no part in the move, so its icon must stay as it was.
            EXPECT_EQ(icons[1]->ActiveSelf(), c.otherSilenced) << c.name;
        } else {
            ASSERT_TRUE(board->DoSwapHero(silenced, other)) << c.name;
            EXPECT_TRUE(icons[1]->ActiveSelf()) << c.name;
            // The other hero has come to slot 0, so that icon now depends on whether that hero is
            // silenced; with both silenced, both icons stay on.
            EXPECT_EQ(icons[0]->ActiveSelf(), c.otherSilenced) << c.name;
        }
        // Freed on its new slot, the icon goes.
        silenced->SetSilenced(false);
        EXPECT_FALSE(icons[action == "move" ? 2 : 1]->ActiveSelf()) << c.name;
    }
}

// A hero picked up by a real touch and let go where there is nothing to drop on: off the touch
// plane (as a drag to the screen's edge does), or by a cancelled touch. It goes back to its
// slot, nothing is asked of the board, and it fires again; a later merge onto it works.
TEST_F(HeroActionsTest, AHeroDraggedOffThePlaneOrCancelledGoesBackToItsSlotAndFiresAgain) {
    using platform::Input;
    using platform::TouchPhase;
    struct Case {
        const char* name;
        TouchPhase end;
        float endZ;  // the world z the finger leaves at; the plane reaches 20 units around the hero
    };
    // The first row ends beyond the 20 units the plane reaches. The second ends at z = 3, well
    // within it, so there only the cancelled touch can send the hero back.
    for (const Case& c : {Case{"dropped off the plane", TouchPhase::Ended, 26}, Case{"cancelled", TouchPhase::Canceled, 3}}) {
        Restart();
        platform::Application::SetScreenSize(1080, 1920);
        // Straight down on the board, 96 pixels to the unit, screen up world +z.
        platform::GameObject* eye = platform::GameObject::Create("Main Camera");
        eye->transform.SetPosition({0, 20, 0});
        eye->transform.SetRotation(platform::Quaternion::Euler(90, 0, 0));
        auto* camera = eye->AddComponent<platform::Camera>([](platform::Camera& cam) {
            cam.orthographic = true;
            // This is half the height of the view, so 1920 pixels cover 20 units, which is where
            // the 96 pixels to the unit come from.
            cam.orthographicSize = 10;
            cam.farClipPlane = 1000;
            cam.main = true;
        });
        CharacterController* board = Build(3, true);
        HeroController* held = Place(*board, kEmber, 0);
        HeroController* twin = Place(*board, kEmber, 2);
        // Near the slots, so a shot lands within a second.
        MobController* mob = Mob(*board, 1000000, 0.0f);
        platform::Engine::StepFrames(2);
        auto screenOf = [&](platform::Vector3 world) {
            const platform::Vector3 p = camera->WorldToScreenPoint(world);
            return platform::Vector2{p.x, p.y};
        };
        const size_t actions = board->GameMatchData->Actions.size();
        const platform::Vector3 slot = SlotOf(*board, 0)->transform().Position();
        Input::FeedTouch(0, TouchPhase::Began, screenOf(slot));
        platform::Engine::StepFrames(12);
        // Without these two checks a touch that missed the hero would pass much of the rest, since
        // a hero never picked up is also on its slot and able to fire.
        ASSERT_FALSE(held->CanFire) << c.name;
        ASSERT_TRUE(held->allowDrag) << c.name << ": lifted and following the finger";
        for (int i = 1; i <= 5; ++i) {
            // The finger travels in five equal steps, one a frame. Towards 26 they are 5.2, 10.4,
            // 15.6, 20.8 and 26, so the finger is already off the plane at the fourth, before the
            // touch ends.
            Input::FeedTouch(0, TouchPhase::Moved, screenOf({0, 0, c.endZ * static_cast<float>(i) / 5}));
            platform::Engine::Step(1.0 / 60);
        }
        Input::FeedTouch(0, c.end, screenOf({0, 0, c.endZ}));
        platform::Engine::Step(1.0 / 60);
        EXPECT_TRUE(held->CanFire) << c.name;
        EXPECT_FALSE(held->allowDrag) << c.name;
        EXPECT_EQ(board->SelectedHero.Get(), nullptr) << c.name;
        EXPECT_EQ(HeroOn(*board, 0), held) << c.name;
        // The count was taken after both purchases, so even one swap, merge or move recorded for
        // this drop would show.
        EXPECT_EQ(board->GameMatchData->Actions.size(), actions) << c.name << ": no board action";
        platform::Engine::StepFrames(20);
        EXPECT_NEAR(platform::Vector3::Distance(held->transform().Position(), slot), 0, 1e-4) << c.name;
        // It shoots again: the twin is held back, so whatever the mob loses is the dropped hero's.
        twin->AttackEnabled = false;
        const int64_t before = mob->Heal;
        platform::Engine::StepFrames(180);
        EXPECT_LT(mob->Heal, before) << c.name;
        // Its twin merged onto it leaves it the board's only hero, and the board still shoots.
        ASSERT_TRUE(board->DoMergeHero(twin, held)) << c.name;
        EXPECT_EQ(held->Star(), 2) << c.name;
        const int64_t merged = mob->Heal;
        platform::Engine::StepFrames(180);
        EXPECT_LT(mob->Heal, merged) << c.name;
    }
}

TEST_F(HeroActionsTest, PickingAHeroDimsTheOnesThatCannotMergeWithIt) {
    CharacterController* board = Build(3, true);
    HeroController* a = Place(*board, kEmber, 0);
    HeroController* b = Place(*board, kEmber, 1);
    HeroController* c = Place(*board, kFrost, 2);
    board->OnHeroSelected(a);
    auto look = [](HeroController* h) {
        // Only the first skin is looked at; the pair is its brightness and its grayscale, with 1
        // and 0 as the normal look.
        auto* data = h->Skins()->skins.front().animIns->gameObject().GetComponent<HeroAdditionalData>();
        return std::pair{data->brightness, data->grayscale};
    };
    // The picked hero keeps its normal look even though it cannot merge with itself.
    EXPECT_EQ(look(a), std::pair(1.0f, 0.0f));
    EXPECT_EQ(look(b), std::pair(1.0f, 0.0f));
    // Both Ember Acolytes are fresh purchases of equal grade and could merge, so only the Frost
    // Warden is dimmed.
    EXPECT_EQ(look(c), std::pair(0.2f, 0.8f));
    // Selecting nothing is how the dimming is taken back.
    board->OnHeroSelected(nullptr);
    EXPECT_EQ(look(c), std::pair(1.0f, 0.0f));
}

}  // namespace
}  // namespace gatehold::test
