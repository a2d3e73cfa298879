/*
 * Runs a bot on the boards of the shipped scene and checks how it replays a recorded match and how
 * it plays by itself. SetUserGameAction loads a record, or makes the bot a coach when the record
 * is empty; the board's Prepare then starts it, and engine frames move its clock. Recorded actions
 * are carried out one per frame when due, and an action that cannot be done ends the replay, after
 * which the bot takes its own steps at a fixed interval. Other tests skip the clock and call
 * PerformAction or DoAutoAction directly on an arranged board.
 */
#include "matches/bot/BotController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserProperty.h"
#include "matches/bot/FakeName.h"
#include "matches/modes/PVPMode.h"
#include "platform/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

using ActionType = GameMatchData::ActionType;
using Result = BotController::ActionResult;
using Action = GameMatchData::IngameAction;

// Length of one engine frame. Timing tolerances are given in frames, and some tests turn seconds
// into frames with a plain 60, so the two have to stay in step.
constexpr double kFrame = 1.0 / 60;

// The shipped scene's opponent board with its bot, set up with a deck of heroes 101 and 102,
// on the shipped tuning (18 slots, all usable).
class BotTest : public ::testing::Test {
protected:
    // The order counts: types are registered before the scene that uses them is loaded, and the
    // mode's object is activated before its opponent board is set up.
    void SetUp() override {
        platform::Application::SetPersistentDataPath(data_.Path().string());
        RegisterGameTypes();
        ASSERT_TRUE(platform::SceneManager::LoadScene("Main"));
        GameManager* manager = platform::Engine::FindObjectOfType<GameManager>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use board
        // and bot without checking them.
        ASSERT_TRUE(manager && manager->pvpMode);
        manager->pvpMode->gameObject().SetActive(true);
        board = manager->pvpMode->opponent.Get();
        ASSERT_TRUE(board);
        bot = board->Bot.Get();
        ASSERT_TRUE(bot);
        board->IsMC = false;
        // A fixed seed, set before the board's SetUp, makes the board's random draws the same in
        // every run.
        board->Rng.Seed(11);
        board->SetUp(Deck());
        board->Gold = 1000;
    }
    static std::vector<HeroData> Deck() {
        std::vector<HeroData> deck;
        deck.emplace_back(101, 1);
        deck.emplace_back(102, 1);
        return deck;
    }
    // Looks the slot up by its id, so the order of Slots does not matter. An id the board lacks,
    // such as 40, gives null.
    ActorSlot* Slot(int32_t id) const {
        for (ActorSlot* slot : board->Slots)
            if (slot->id == id) return slot;
        return nullptr;
    }
    // Null means either an empty slot or no such slot; callers that need to know which have to ask
    // Slot.
    HeroController* On(int32_t slotId) const {
        ActorSlot* slot = Slot(slotId);
        return slot ? slot->HeroInSlot.Get() : nullptr;
    }
    // A hero of `type` on `slotId`, raised to `star`, paid for by the test.
    HeroController* Place(int32_t type, int32_t slotId, int32_t star = 1) {
        // The purchase is real and costs gold, so a large sum is lent for it and the test's own
        // amount is put back afterwards. The star is then set directly, without any merging.
        const int32_t gold = board->Gold;
        board->Gold = 1000000;
        EXPECT_TRUE(board->BuyHero(type, Slot(slotId))) << type << " on " << slotId;
        board->Gold = gold;
        HeroController* hero = On(slotId);
        if (hero) hero->SetStar(star);
        return hero;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::Engine::Step(kFrame);
    }
    // Steps until `done` holds, at most `seconds` of game time; the game clock at that frame.
    double StepUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // Running out of time returns the clock as well, so the caller has to check the outcome
        // itself.
        const double until = platform::Time::TimeD() + seconds;
        while (!done() && platform::Time::TimeD() < until) Step();
        return platform::Time::TimeD();
    }
    GameMatchData Record(std::vector<Action> actions) {
        GameMatchData record;
        record.PlayerName = "Rival";
        record.Trophy = 120;
        // The same two types as Deck(), so replaying a record leaves the board with the deck the
        // helpers expect.
        record.Deck = {{101, 1}, {102, 1}};
        record.Actions = std::move(actions);
        return record;
    }

    test::TempFolder data_;
    CharacterController* board = nullptr;
    BotController* bot = nullptr;
};

TEST_F(BotTest, EachRecordedActionAnswersAsItsLookupsAndTheBoardAllow) {
    // arrange prepares the fresh board, result is the bot's answer to the action, and after checks
    // that the board changed, or stayed as it was, to match.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Action action;
        Result result;
        std::function<bool()> after;
    };
    auto level = [this](int32_t type) { return board->FindDeckData(type)->Level; };
    // An action on two slots packs them into one number, the first in the low byte and the second
    // in the next: 3 | 7 << 8 is 3 + 1792 = 1795. KEEP is expected only where gold is short, since
    // that can change with time. ABORT is for a board that does not fit the action. SUCCESS can
    // also come without any change, as for a sale, an unlock or a level-up that cannot be had, so
    // that the replay goes on.
    const std::vector<Case> cases = {
        {"a buy on a free slot", [] {}, {1, ActionType::BUY_HERO, 101, 3}, Result::SUCCESS,
         [&] { return On(3) && On(3)->DetailId() == 101; }},
        {"a buy short of gold", [&] { board->Gold = 0; }, {1, ActionType::BUY_HERO, 101, 3}, Result::KEEP,
         [&] { return !On(3) && board->Gold == 0; }},
        {"a buy on a taken slot", [&] { Place(102, 3); }, {1, ActionType::BUY_HERO, 101, 3}, Result::ABORT,
         [&] { return On(3)->DetailId() == 102 && board->Heros.size() == 1; }},
        {"a buy on a slot the board lacks", [] {}, {1, ActionType::BUY_HERO, 101, 40}, Result::ABORT,
         [&] { return board->Heros.empty(); }},
        // It would never become possible: retried every half second it would stall the replay.
        {"a buy of a type the deck lacks", [] {}, {1, ActionType::BUY_HERO, 105, 3}, Result::ABORT,
         [&] { return board->Heros.empty() && board->Gold == 1000; }},
        {"a buy on a board holding its most heroes",
         [&] {
             // Fewer usable than there are slots, so slot 14 is free and only the count refuses.
             board->MaxSlot = 10;
             // Slots 0 to 9 take ten heroes, exactly the lowered maximum.
             for (int32_t s = 0; s < board->MaxSlot; ++s) Place(101, s);
         },
         {1, ActionType::BUY_HERO, 101, 14}, Result::ABORT, [&] { return !On(14); }},
        {"a swap of two heroes",
         [&] {
             Place(101, 3);
             Place(102, 7);
         },
         {1, ActionType::SWAP_HERO, 101, 3 | 7 << 8}, Result::SUCCESS,
         [&] { return On(3)->DetailId() == 102 && On(7)->DetailId() == 101; }},
        {"a swap with an empty slot", [&] { Place(101, 3); }, {1, ActionType::SWAP_HERO, 101, 3 | 7 << 8}, Result::ABORT,
         [&] { return On(3)->DetailId() == 101; }},
        {"a merge of two equal heroes",
         [&] {
             // The first slot of the pair is emptied and the hero in the second gains the star, so
             // the order of the two slots matters.
             Place(101, 3);
             Place(101, 7);
         },
         {1, ActionType::MERGE_HERO, 101, 3 | 7 << 8}, Result::SUCCESS, [&] { return !On(3) && On(7)->Star() == 2; }},
        {"a merge with an empty slot", [&] { Place(101, 7); }, {1, ActionType::MERGE_HERO, 101, 3 | 7 << 8}, Result::ABORT,
         [&] { return On(7)->Star() == 1; }},
        {"a merge of unequal grades",
         [&] {
             Place(101, 3);
             Place(101, 7, 2);
         },
         {1, ActionType::MERGE_HERO, 101, 3 | 7 << 8}, Result::ABORT, [&] { return On(3) && On(7)->Star() == 2; }},
        {"a level-up", [] {}, {1, ActionType::LEVEL_UP_HERO, 102, -1}, Result::SUCCESS, [&] { return level(102) == 2; }},
        {"a level-up short of gold", [&] { board->Gold = 0; }, {1, ActionType::LEVEL_UP_HERO, 102, -1}, Result::KEEP,
         [&] { return level(102) == 1; }},
        {"a level-up of a type the deck lacks", [] {}, {1, ActionType::LEVEL_UP_HERO, 105, -1}, Result::SUCCESS,
         [&] { return board->Gold == 1000; }},
        {"a level-up at the highest level",
         [&] {
             // Already at its maximum, so the action has nothing left to do; the untouched gold
             // shows that no price was taken.
             HeroData* entry = board->FindDeckData(102);
             entry->Level = entry->MaxLevel();
         },
         {1, ActionType::LEVEL_UP_HERO, 102, -1}, Result::SUCCESS, [&] { return board->Gold == 1000; }},
        {"a move to a free slot", [&] { Place(101, 3); }, {1, ActionType::CHANGE_SLOT, 101, 3 | 9 << 8}, Result::SUCCESS,
         [&] { return !On(3) && On(9) && On(9)->DetailId() == 101; }},
        {"a move onto a taken slot",
         [&] {
             Place(101, 3);
             Place(102, 9);
         },
         {1, ActionType::CHANGE_SLOT, 101, 3 | 9 << 8}, Result::ABORT, [&] { return On(3)->DetailId() == 101; }},
        {"a move of nobody", [] {}, {1, ActionType::CHANGE_SLOT, 101, 3 | 9 << 8}, Result::ABORT, [&] { return !On(9); }},
        {"a sale", [] {}, {1, ActionType::SELL_HERO, 101, 3}, Result::SUCCESS, [&] { return board->Gold == 1000; }},
        {"a slot unlock", [] {}, {1, ActionType::UNLOCK_SLOT, 0, 3}, Result::SUCCESS, [&] { return board->Gold == 1000; }},
        {"a formation update", [] {}, {1, ActionType::UPDATE_FORMATION, 0, -1}, Result::SUCCESS, [&] { return board->Heros.empty(); }},
        {"an unknown type", [] {}, {1, static_cast<ActionType>(9), 101, 3}, Result::ABORT, [&] { return board->Heros.empty(); }},
    };
    for (const Case& c : cases) {
        // Each case starts on an empty board with a new deck, so heroes and levels from the case
        // before are gone. Gold is set after SetUp and before arrange, which may change it.
        board->Stop();
        board->SetUp(Deck());
        board->Gold = 1000;
        c.arrange();
        // No frame is stepped first, so the action's time of 1 is not waited for.
        EXPECT_EQ(bot->PerformAction(c.action), c.result) << c.name;
        EXPECT_TRUE(c.after()) << c.name;
    }
}

TEST_F(BotTest, TheRecordSetsTheBoardUpAndTheNameIsHiddenOnlyWhenItIsThePlayers) {
    UserProperty::SetPlayerName("MossyNewt");
    GameMatchData record = Record({});
    // Three heroes instead of the fixture's two, in no sorted order, so the checks below show that
    // the record's deck replaces the board's and keeps its order. The second number of each entry
    // ends up as the hero's class.
    record.Deck = {{104, 3}, {101, 2}, {107, 1}};
    record.PlayerName = "Rival";
    bot->SetUserGameAction(record);
    EXPECT_FALSE(bot->IsCoach);
    EXPECT_FALSE(bot->Enabled());
    EXPECT_EQ(board->PlayerName, "Rival");
    EXPECT_EQ(board->Trophy, 120);
    ASSERT_EQ(board->HeroDeckDatas.size(), 3u);
    EXPECT_EQ(board->HeroDeckDatas[0].DetailId(), 104);
    EXPECT_EQ(board->HeroDeckDatas[0].Class, 3);
    EXPECT_EQ(board->HeroDeckDatas[2].DetailId(), 107);

    record.PlayerName = "MossyNewt";
    bot->SetUserGameAction(record);
    EXPECT_NE(board->PlayerName, "MossyNewt");
    bool inTable = false;
    // Which name gets chosen is not fixed, so any entry of the table is accepted.
    for (size_t i = 0; i < FakeName::kCount; ++i) inTable = inTable || FakeName::At(i) == board->PlayerName;
    EXPECT_TRUE(inTable) << board->PlayerName;

    // The coach keeps the deck the board has.
    bot->SetUserGameAction(GameMatchData());
    EXPECT_TRUE(bot->IsCoach);
    EXPECT_EQ(board->PlayerName, "Coach");
    EXPECT_EQ(board->Trophy, 0);
    EXPECT_EQ(board->HeroDeckDatas.size(), 3u);
}

TEST_F(BotTest, TheCoachStepsFirstAfterTheIntervalAndKeepsTryingUntilItHasBought) {
    bot->SetUserGameAction(GameMatchData());
    board->Gold = 0;
    // Taken just before Prepare, as the zero from which both intervals are measured.
    const double prepared = platform::Time::TimeD();
    board->Prepare();
    // The coach has trophy 0, so the chance comes from the rank for 0.
    EXPECT_FLOAT_EQ(bot->actionChance, GameConfig::Ins()->FindRankByTrophy(0)->botActionChance);
    const float interval = GameConfig::Ins()->botActionInterval;
    // The first step finds no gold: it counts, buys nothing, and the next skips the chance again.
    StepUntil([&] { return bot->actionCount > 0; }, 10);
    EXPECT_NEAR(platform::Time::TimeD() - prepared, interval, 2 * kFrame);
    EXPECT_TRUE(board->Heros.empty());
    // The flag is cleared by a purchase, not by a step, so the second step is again certain to
    // act.
    EXPECT_TRUE(bot->firstAutoAction);
    board->Gold = 1000;
    const double bought = StepUntil([&] { return !board->Heros.empty(); }, 10);
    // The second step falls two intervals after the start, with one more frame of tolerance than
    // the first.
    EXPECT_NEAR(bought - prepared, 2 * interval, 3 * kFrame);
    EXPECT_EQ(bot->actionCount, 2);
    EXPECT_FALSE(bot->firstAutoAction);
    // From here on each step acts at the rank's chance: over many steps about that share.
    const int before = bot->actionCount;
    const int steps = 1000;
    // Called without stepping the engine, so no interval lies between the calls. Gold may run out
    // on the way, but a step that buys nothing is counted too, so actionCount still measures how
    // often the chance let the bot act.
    for (int i = 0; i < steps; ++i) bot->DoAutoAction();
    const double share = static_cast<double>(bot->actionCount - before) / steps;
    // For 1000 independent draws the standard deviation of the share is at most about 0.016,
    // reached at a chance of one half.
    EXPECT_NEAR(share, bot->actionChance, 0.03);
}

TEST_F(BotTest, ABuyShortOfGoldIsRetriedEveryHalfSecondAndTheActionsBehindItWait) {
    // Both actions are due well before the 2.2 seconds stepped below, so the second can only be
    // held up by the first.
    bot->SetUserGameAction(Record({{1.0f, ActionType::BUY_HERO, 101, 3}, {1.1f, ActionType::BUY_HERO, 102, 4}}));
    board->Gold = 0;
    board->Prepare();
    Step(static_cast<int>(2.2 * 60));
    EXPECT_TRUE(board->Heros.empty());
    // The buy is tried at 1.0, 1.5 and 2.0 and finds no gold each time, which puts the next try at
    // 2.5. KeptCount is still 1: it counts the action that was kept, not its retries.
    EXPECT_FLOAT_EQ(bot->nextActionTime, 2.5f);
    EXPECT_EQ(bot->KeptCount, 1);
    board->Gold = 1000;
    // Subtracting the replay's own elapsed time from the game clock gives the moment the replay
    // began, so the purchase can be compared with 2.5 on the replay's clock.
    const double start = platform::Time::TimeD() - bot->elapsedTime;
    StepUntil([&] { return On(3) != nullptr; }, 2);
    EXPECT_NEAR(platform::Time::TimeD() - start, 2.5, 2 * kFrame);
    // Overdue since 1.1, yet it waits one more frame, because a frame carries out a single
    // recorded action.
    EXPECT_FALSE(On(4));
    Step();
    EXPECT_TRUE(On(4));
    EXPECT_EQ(bot->ReplayedCount, 2);
    EXPECT_EQ(bot->KeptCount, 1);
    EXPECT_EQ(bot->AbortedCount, 0);
}

TEST_F(BotTest, AnAbortStopsTheReplayAndOwnStepsFollowAnIntervalLater) {
    // The board is empty when the swap comes due at 0.5, so it finds no heroes to exchange and
    // aborts.
    bot->SetUserGameAction(Record({{0.5f, ActionType::SWAP_HERO, 101, 3 | 7 << 8}, {0.6f, ActionType::BUY_HERO, 101, 3}}));
    board->Prepare();
    const double aborted = StepUntil([&] { return bot->AbortedCount == 1; }, 2);
    EXPECT_EQ(bot->NextAction(), nullptr);
    EXPECT_TRUE(board->Heros.empty());
    // autoActionTime is a moment on the game clock, not a remaining delay.
    EXPECT_NEAR(bot->autoActionTime, aborted + GameConfig::Ins()->botActionInterval, 2 * kFrame);
    // The buy behind the swap is never replayed; the first own step buys the cheapest type.
    const double bought = StepUntil([&] { return !board->Heros.empty(); }, 5);
    EXPECT_NEAR(bought - aborted, GameConfig::Ins()->botActionInterval, 2 * kFrame);
    // Neither the aborted swap nor the bot's own purchase counts as replayed.
    EXPECT_EQ(bot->ReplayedCount, 0);
}

TEST_F(BotTest, TheCapStopsTheBotTheFrameAfterItIsReachedWithThatFramesActionDone) {
    std::vector<Action> buys;
    // All eight are due at once, on slots 0 to 7 with the types 101 and 102 in turn, so the number
    // of heroes equals the number of frames that acted.
    for (int32_t slot = 0; slot < 8; ++slot) buys.push_back({0, ActionType::BUY_HERO, 101 + slot % 2, slot});
    bot->SetUserGameAction(Record(buys));
    // Set after the record is loaded, because loading one puts the limit back to -1.
    bot->SetActionLimit(5);
    board->Gold = 1000;
    board->Prepare();
    // More frames than the eight buys need, so it is the cap that ends the buying and not the end
    // of the record.
    Step(20);
    // Five in five frames; the sixth frame disables the bot and still carries out its action.
    EXPECT_EQ(board->Heros.size(), 6u);
    EXPECT_FALSE(bot->Enabled());
    EXPECT_EQ(bot->actionCount, 6);
    // A new record lifts the cap until the search sets one again.
    bot->SetUserGameAction(Record(buys));
    EXPECT_EQ(bot->actionLimit, -1);
}

TEST_F(BotTest, AFullBoardMergesTheFirstPairOfTheLowestTypeAndNeverTheHighestStar) {
    bot->SetUserGameAction(GameMatchData());
    board->Prepare();
    // With the first step's exemption switched off and a chance above 1, every step acts, whatever
    // is drawn.
    bot->firstAutoAction = false;
    bot->actionChance = 1.1f;
    const int32_t top = GameConfig::Ins()->MaxStar();
    // Slots 0 and 1 get 101 at the highest star, slot 2 gets 1 + 0 = 1 star and slot 3 gets 1 + 1
    // = 2. From slot 4 on it is 102 with one star.
    for (int32_t s = 0; s < board->MaxSlot; ++s) Place(s < 4 ? 101 : 102, s, s < 2 ? top : s < 4 ? 1 + s % 2 : 1);
    // 101: two of the highest star and one each of stars 1 and 2; 102: the rest, of star 1. No gold
    // to spare for a level-up.
    board->Gold = 0;
    // 101 is looked at first, but its only equal pair is already at the highest star, so the merge
    // moves on to 102. The first pair there is in slots 4 and 5: slot 4 is emptied, slot 5 rises
    // to star 2, and the board holds one hero fewer.
    bot->DoAutoAction();
    EXPECT_EQ(On(2)->Star(), 1);
    EXPECT_EQ(On(3)->Star(), 2);
    EXPECT_EQ(On(4), nullptr);
    EXPECT_EQ(On(5)->Star(), 2);
    EXPECT_EQ(board->Heros.size(), static_cast<size_t>(board->MaxSlot - 1));
}

TEST_F(BotTest, AnOwnStepLevelsUpWithGoldToSpareElseBuysAndAFullBoardWithoutPairsLevelsUpToo) {
    bot->SetUserGameAction(GameMatchData());
    board->Prepare();
    bot->firstAutoAction = false;
    bot->actionChance = 1.1f;
    Place(102, 0);
    const int32_t price = board->FindDeckData(102)->LevelUpCost();
    // A level has to cost more than a hero, so that one gold short of twice the price is still
    // enough for a purchase and the second case really has a choice.
    ASSERT_GT(price, board->GetBuyCost(101));
    struct Case {
        const char* name;
        int32_t gold;
        int32_t level;
        size_t heroes;
    };
    // Only the types on the board level up: 101 has no hero there.
    for (const Case& c : {Case{"twice the price", 2 * price, 2, 1}, Case{"just short of twice", 2 * price - 1, 1, 2}}) {
        board->Stop();
        board->SetUp(Deck());
        Place(102, 0);
        board->Gold = c.gold;
        bot->DoAutoAction();
        EXPECT_EQ(board->FindDeckData(102)->Level, c.level) << c.name;
        EXPECT_EQ(board->FindDeckData(101)->Level, 1) << c.name;
        EXPECT_EQ(board->Heros.size(), c.heroes) << c.name;
    }
    // A full board with nothing to merge (all at the highest star): the price alone is enough, and
    // of two equal prices the first type in the map's order goes up.
    board->Stop();
    board->SetUp(Deck());
    // 102 stands on the even slots, slot 0 included, so the level-up of 101 below cannot come from
    // slot order. The gold covers exactly one level and ends at 0.
    for (int32_t s = 0; s < board->MaxSlot; ++s) Place(s % 2 ? 101 : 102, s, GameConfig::Ins()->MaxStar());
    board->Gold = price;
    bot->DoAutoAction();
    EXPECT_EQ(board->FindDeckData(101)->Level, 2);
    EXPECT_EQ(board->FindDeckData(102)->Level, 1);
    EXPECT_EQ(board->Gold, 0);
}

TEST_F(BotTest, AnOwnStepKeepsItsGoldForALevelUpOnceHeroesCostNearlyAsMuch) {
    bot->SetUserGameAction(GameMatchData());
    board->Prepare();
    bot->firstAutoAction = false;
    bot->actionChance = 1.1f;
    const int32_t price = board->FindDeckData(102)->LevelUpCost();
    // The cheapest hero at a third of the level's price, and one gold below that: from the third
    // on, a level is worth the wait.
    const int32_t worth = static_cast<int32_t>((price + BotController::kLevelWorth - 1) / BotController::kLevelWorth);
    // Keeps worth - 1 at 1 or more, so the cheap cases still have heroes that cost something.
    ASSERT_GT(worth, 1);
    struct Case {
        const char* name;
        int32_t heroPrice;
        int32_t gold;
        int32_t level;
        size_t heroes;
    };
    // With dear heroes the bare price buys the level, and one gold less makes the bot spend
    // nothing, although a hero would be affordable. With cheap heroes the level again needs twice
    // its price, so the bare price goes into a hero.
    for (const Case& c : {Case{"dear heroes, the level's price in hand", worth, price, 2, 1},
                          Case{"dear heroes, short of the level: saves", worth, price - 1, 1, 1},
                          Case{"cheap heroes: buys", worth - 1, price, 1, 2},
                          Case{"cheap heroes, twice the level's price: levels", worth - 1, 2 * price, 2, 1}}) {
        board->Stop();
        board->SetUp(Deck());
        Place(102, 0);
        // All types get the same price, so the cheapest hero costs exactly this much, whichever
        // type is chosen.
        for (auto& entry : board->HeroDeckMap) entry.second.buyCost = c.heroPrice;
        board->Gold = c.gold;
        bot->DoAutoAction();
        EXPECT_EQ(board->FindDeckData(102)->Level, c.level) << c.name;
        EXPECT_EQ(board->Heros.size(), c.heroes) << c.name;
    }
}

TEST_F(BotTest, TheLocalAutoplayActsAtEveryStepAndItsActionsAreRecordedAsAPlayersWouldBe) {
    GameManager* manager = platform::Engine::FindObjectOfType<GameManager>();
    // The player's own board of the same mode, not the opponent's board used by the other tests.
    // It gets a bot of its own here, linked to the board before SetUp and Prepare run.
    CharacterController* local = manager->pvpMode->mainCharacter.Get();
    BotController* player = local->gameObject().AddComponent<BotController>();
    local->Bot = platform::Ref<BotController>(player);
    player->SetAutoplay();
    local->IsMC = true;
    local->SetUp(Deck());
    local->PlayerName = "Me";
    local->Gold = 1000;
    local->Prepare();
    // Read after Prepare: autoplay has the full chance here, where the coach gets that of its
    // rank.
    EXPECT_FLOAT_EQ(player->actionChance, 1.0f);
    // Three and a half intervals leave room for three steps, with half an interval to spare on
    // either side, so a frame of drift cannot change the count.
    Step(static_cast<int>(GameConfig::Ins()->botActionInterval * 60 * 3.5));
    EXPECT_EQ(player->actionCount, 3);
    // Autoplay leaves the player's name alone, while a coach renames its board.
    EXPECT_EQ(local->PlayerName, "Me");
    ASSERT_TRUE(local->GameMatchData);
    // Exactly one record per step, which also makes the indexing below valid.
    ASSERT_EQ(local->GameMatchData->Actions.size(), 3u);
    // The first step buys (no hero to level up yet); with gold to spare the next ones level up.
    EXPECT_EQ(local->GameMatchData->Actions[0].Type, ActionType::BUY_HERO);
    for (const Action& action : local->GameMatchData->Actions)
        EXPECT_TRUE(action.Type == ActionType::BUY_HERO || action.Type == ActionType::LEVEL_UP_HERO) << action.ToString();
    EXPECT_TRUE(local->GameMatchData->Actions[0].Time <= local->GameMatchData->Actions[1].Time);
}

}  // namespace
}  // namespace gatehold
