// The deck bar and its hero cards: which buttons can be pressed at the edges of the rules, the
// level-up button's rest, and a deck shorter than the bar.
#include <gtest/gtest.h>

#include <string>

#include "battle/GameConfig.h"
#include "battle/HeroData.h"
#include "battle/hub/GameBroker.h"
#include "battle/views/UIInGameDeck.h"
#include "battle/views/UIIngameHero.h"
#include "framework/data/UserSaveData.h"
#include "platform/Localization.h"
#include "platform/ui/Button.h"
#include "tests/battle/views/MatchViewFixture.h"
#include "tests/support/ShippedTexts.h"

namespace gatehold::test {
namespace {

// Colours of a price: red when the gold falls short, white when it is enough, yellow at the
// highest level.
const platform::Color kRed{1, 0, 0, 1};
const platform::Color kWhite = platform::Color::White();
const platform::Color kYellow{1, 0.92f, 0.016f, 1};

// A card as the view's layout makes it: the buy button first, then the level-up button.
class DeckBarTest : public MatchViewFixture {
protected:
    // Plain pointers into the scene, which owns the objects: they must not be used once the card's
    // root is destroyed.
    struct Card {
        UIIngameHero* widget = nullptr;
        platform::Button* buy = nullptr;
        platform::Button* levelUp = nullptr;
        platform::Text* buyCost = nullptr;
        platform::Text* level = nullptr;
        platform::Text* levelUpCost = nullptr;
    };
    // Builds the buttons and texts first and adds the widget last, when everything it is given
    // exists. The widget is handed its three texts and the level-up button but not the buy button,
    // so the order the class comment names has to be kept.
    Card MakeCard(platform::GameObject* parent, const std::string& name) {
        Card card;
        platform::GameObject* root = platform::GameObject::Create(name, parent);
        platform::RectTransform::Of(*root);
        platform::GameObject* buy = platform::GameObject::Create("Buy", root);
        card.buy = buy->AddComponent<platform::Button>();
        card.buyCost = platform::GameObject::Create("Cost", buy)->AddComponent<platform::Text>();
        card.level = platform::GameObject::Create("Level", buy)->AddComponent<platform::Text>();
        platform::GameObject* levelUp = platform::GameObject::Create("LevelUp", root);
        card.levelUp = levelUp->AddComponent<platform::Button>();
        card.levelUpCost = platform::GameObject::Create("Cost", levelUp)->AddComponent<platform::Text>();
        card.widget = root->AddComponent<UIIngameHero>([&](UIIngameHero& w) {
            w.buyCostText = card.buyCost;
            w.levelText = card.level;
            w.levelUpCostText = card.levelUpCost;
            w.levelUpButton = card.levelUp;
        });
        return card;
    }
    // Steps whole frames of 1/60 s, so 90 frames make the 1.5 s of a level-up rest.
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) platform::Engine::Step(1.0 / 60.0);
    }
};

TEST_F(DeckBarTest, TheButtonsCanBePressedExactlyWhenTheRulesAllowAtTheirEdges) {
    // Fixed prices: a hero at 50, every level at 40.
    for (HeroLevelConfig& row : GameConfig::Ins()->heroLevels) row.cost = 40;
    // The save block sets the language it holds.
    ASSERT_NE(UserSaveData::Ins(), nullptr);
    test::UseShippedTexts();
    local->HeroDeckMap[kEmber].buyCost = 50;
    const int32_t buy = 50;
    // A reference into the board's own deck, so the level set for a case is the one the board
    // holds too.
    HeroData& ember = local->HeroDeckDatas[0];
    struct Case {
        const char* name;
        int32_t gold;
        int usedSlots;
        bool atMax;
        bool buyOn;
        platform::Color buyColour;
        bool levelUpOn;
        std::string levelText;
        platform::Color levelUpColour;
    };
    // The rows sit on both sides of each limit: 50 and 49 gold for buying, 40 and 39 for levelling
    // up, one free slot and none. With no free slot the buy button is off but its price stays
    // white, since the colour follows the gold alone; levelling up needs no slot and stays on.
    const Case cases[] = {
        {"gold equal to the buy price", 50, 0, false, true, kWhite, true, "Lvl. 1", kWhite},
        {"one gold short of the buy price", 49, 0, false, false, kRed, true, "Lvl. 1", kWhite},
        {"gold equal to the level-up price", 40, 0, false, false, kRed, true, "Lvl. 1", kWhite},
        {"one gold short of the level-up price", 39, 0, false, false, kRed, false, "Lvl. 1", kRed},
        {"no free slot", 100, 10, false, false, kWhite, true, "Lvl. 1", kWhite},
        {"the last free slot", 100, 9, false, true, kWhite, true, "Lvl. 1", kWhite},
        {"the highest level, gold to spare", 100, 0, true, true, kWhite, false, "MAX", kYellow},
    };
    for (const Case& c : cases) {
        // Every case gets a new card, so no colour or button state carries over from the one
        // before.
        Card card = MakeCard(ui, c.name);
        ember.Level = c.atMax ? ember.MaxLevel() : 1;
        // The list is filled from Slots before it is cut, because growing it from a shorter one
        // would add blank entries: after "no free slot" it is empty, and the next row needs one
        // real slot.
        local->FreeSlots = local->Slots;
        local->FreeSlots.resize(static_cast<size_t>(10 - c.usedSlots));
        local->Gold = c.gold;
        // SetData draws the card, and no notice follows, so level, slots and gold have to be set
        // before it.
        card.widget->SetData(ember);
        EXPECT_EQ(card.buy->interactable, c.buyOn) << c.name;
        EXPECT_EQ(card.buyCost->text, std::to_string(buy)) << c.name;
        EXPECT_EQ(card.buyCost->color, c.buyColour) << c.name;
        EXPECT_EQ(card.levelUp->interactable, c.levelUpOn) << c.name;
        EXPECT_EQ(card.level->text, c.levelText) << c.name;
        EXPECT_EQ(card.levelUpCost->color, c.levelUpColour) << c.name;
        // At the highest level there is no price left to show, so the level-up text reads "MAX" as
        // well.
        if (c.atMax) {
            EXPECT_EQ(card.levelUpCost->text, "MAX") << c.name;
        }
        platform::Engine::Destroy(&card.widget->gameObject());
        Step(1);
    }
}

TEST_F(DeckBarTest, FortyFiveGoldAgainstABuyOfFiftyAndALevelUpOfForty) {
    for (HeroLevelConfig& row : GameConfig::Ins()->heroLevels) row.cost = 40;
    local->HeroDeckMap[kEmber].buyCost = 50;
    // 45 lies between the two prices, so one card has to show both answers: 5 short for the
    // purchase, 5 to spare for the level-up.
    local->Gold = 45;
    Card card = MakeCard(ui, "Card");
    card.widget->SetData(local->HeroDeckDatas[0]);
    EXPECT_FALSE(card.buy->interactable);
    EXPECT_EQ(card.buyCost->text, "50");
    EXPECT_EQ(card.buyCost->color, kRed);
    EXPECT_TRUE(card.levelUp->interactable);
    EXPECT_EQ(card.levelUpCost->text, "40");
    EXPECT_EQ(card.levelUpCost->color, kWhite);
}

TEST_F(DeckBarTest, ALevelUpPressRestsTheButtonForASecondAndAHalfUnlessTheCardIsBoundAgain) {
    Card card = MakeCard(ui, "Card");
    HeroData& ember = local->HeroDeckDatas[0];
    local->Gold = 1000;
    card.widget->SetData(ember);
    ASSERT_TRUE(card.levelUp->interactable);
    card.levelUp->Press();
    EXPECT_EQ(ember.Level, 2);
    EXPECT_FALSE(card.levelUp->interactable) << "resting";
    GameBroker::Notify(GameBroker::Scope::Gold);
    EXPECT_FALSE(card.levelUp->interactable) << "a redraw does not end the rest";
    // 80 frames are about 1.33 s, still inside the rest; the 12 after them make 92 frames, about
    // 1.53 s, just past its end.
    Step(80);
    EXPECT_FALSE(card.levelUp->interactable);
    Step(12);
    EXPECT_TRUE(card.levelUp->interactable) << "back on after 1.5 s with gold to spare";

    card.levelUp->Press();
    EXPECT_FALSE(card.levelUp->interactable);
    // A new binding (the next match's deck) cancels the rest: the card draws by the rules at once.
    local->Gold = 0;
    card.widget->SetData(ember);
    // Off because there is no gold, which by itself does not show whether the rest was cancelled;
    // the refill below does.
    EXPECT_FALSE(card.levelUp->interactable);
    local->Gold = 1000;
    GameBroker::Notify(GameBroker::Scope::Gold);
    // No frame has been stepped since the press, so a rest still running would keep the button off
    // here.
    EXPECT_TRUE(card.levelUp->interactable);
    card.levelUp->Press();
    local->Gold = 0;
    GameBroker::Notify(GameBroker::Scope::Gold);
    EXPECT_FALSE(card.levelUp->interactable) << "still resting";
    // 120 frames are 2 s, well past the rest, so it is the empty purse that keeps the button off
    // at the end.
    Step(120);
    EXPECT_FALSE(card.levelUp->interactable) << "the rest ends with too little gold: the button stays off";
}

TEST_F(DeckBarTest, TheMatchsEndCancelsALevelUpRest) {
    platform::GameObject* bar = platform::GameObject::Create("Deck", ui);
    Card card = MakeCard(bar, "Card0");
    // The bar is added once its card exists, and the SetUp notice then binds the first deck entry
    // to it.
    auto* deck = bar->AddComponent<UIInGameDeck>();
    local->Gold = 1000;
    GameBroker::Notify(GameBroker::Scope::SetUp);
    ASSERT_EQ(card.widget->HeroDetailId(), kEmber);
    card.levelUp->Press();
    // The match ends while the button rests. The gold was set high, so a rest left to run out
    // would turn the button on within the 2 s stepped below.
    GameBroker::Notify(GameBroker::Scope::GameEnd);
    Step(120);
    EXPECT_FALSE(card.levelUp->interactable) << "nothing comes back on after the match";
    (void)deck;
}

TEST_F(DeckBarTest, ADeckShorterThanTheBarBindsItsEntriesAndHidesTheRest) {
    platform::GameObject* bar = platform::GameObject::Create("Deck", ui);
    std::vector<Card> cards;
    // Ten cards against a deck of three entries leave seven that have to be hidden.
    for (int i = 0; i < 10; ++i) cards.push_back(MakeCard(bar, "Hero" + std::to_string(i)));
    bar->AddComponent<UIInGameDeck>();
    ASSERT_EQ(local->HeroDeckDatas.size(), 3u);
    GameBroker::Notify(GameBroker::Scope::SetUp);
    for (int i = 0; i < 10; ++i) {
        const bool bound = i < 3;
        EXPECT_EQ(cards[static_cast<size_t>(i)].widget->gameObject().ActiveSelf(), bound) << i;
        // A card without an entry reports id 0, and a bound one the id of the entry at its own
        // place in the deck.
        EXPECT_EQ(cards[static_cast<size_t>(i)].widget->HeroDetailId(), bound ? local->HeroDeckDatas[static_cast<size_t>(i)].DetailId() : 0)
            << i;
    }
    // A tap on a card buys its hero onto the board.
    local->Gold = 1000;
    // Card 1 holds the second deck entry, kFrost; the press has to reach the board through the
    // card's own button.
    cards[1].buy->Press();
    EXPECT_EQ(local->HeroCount(kFrost), 1u);
}

}  // namespace
}  // namespace gatehold::test
