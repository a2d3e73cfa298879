/*
 * Checks the hero page against save data: which cells it lists, when the tab's dot lights, what a
 * tap opens and which heroes stand for the chosen deck. The fixture registers the page's prefab
 * and makes the UI root, and each test then calls BuildPage itself, so it can change heroes or
 * fragments before the page first reads them. After that the tests change items, the save or
 * buttons and read the widgets back, often without running a frame, so those updates have to
 * arrive within the call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/UserSaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progression/cards/UIHero3D.h"
#include "progression/decks/UICard.h"
#include "progression/decks/UICardInventory.h"
#include "progression/decks/UIDeck3D.h"
#include "progression/decks/UIDecks.h"
#include "progression/decks/UIHeroTabLabel.h"
#include "progression/decks/UILockedCard.h"
#include "presentation/widgets/UIParamText.h"
#include "tests/progression/decks/DeckFixture.h"

namespace gatehold::test {
namespace {

// The shipped hero page under a canvas, with the hero tab's label beside it, made first as the
// main view's labels are.
class HeroPageTest : public DeckFixture {
protected:
    void SetUp() override {
        DeckFixture::SetUp();
        RegisterPrefabFile("UI/Pages/HeroPage", ShippedConfig() / "Prefabs/UI/Pages/HeroPage.json");
        BuildUiRoot();
    }

    // Everything is assembled under an inactive holder, so the page and the label become active
    // together, only once the label has its collection and its dot.
    void BuildPage() {
        platform::GameObject* holder = platform::GameObject::Create("Holder", platform::Canvas::Master() ? &platform::Canvas::Master()->gameObject() : nullptr);
        holder->SetActive(false);
        page = platform::Resources::Instantiate("UI/Pages/HeroPage", holder);
        ASSERT_NE(page, nullptr);
        collection = page->GetComponentInChildren<UICardInventory>(true);
        platform::GameObject* tabNode = platform::GameObject::Create("Tab", holder);
        tabNode->AddComponent<platform::Image>();
        tabNode->AddComponent<platform::Button>();
        dot = platform::GameObject::Create("Dot", tabNode);
        dot->SetActive(false);
        tab = tabNode->AddComponent<UIHeroTabLabel>([this](UIHeroTabLabel& label) {
            label.cardInventory = collection;
            label.notify = dot;
        });
        // Moves the tab ahead of the page, which was instantiated first, so that it comes first
        // among the holder's children when they are activated.
        tabNode->SetSiblingIndex(0);
        holder->SetActive(true);
        Frame();
    }

    // Hidden cells are skipped and the rest keep their cell order. Each becomes name, fragment
    // text and class label, as in "Knight 1/2 Class 1".
    static std::vector<std::string> Shown(const std::vector<UICard*>& cells) {
        std::vector<std::string> out;
        for (UICard* cell : cells)
            if (cell->gameObject().ActiveSelf())
                out.push_back(cell->Hero()->Name() + " " + cell->amountText->text + " " + cell->levelText->Label()->text);
        return out;
    }
    static std::vector<std::string> Shown(const std::vector<UILockedCard*>& cells) {
        std::vector<std::string> out;
        for (UILockedCard* cell : cells)
            if (cell->gameObject().ActiveSelf()) out.push_back(cell->Hero()->Name() + " " + cell->rarityText->text);
        return out;
    }

    // These stay null until BuildPage has run; dot is the same object the label holds as its
    // notify.
    platform::GameObject* page = nullptr;
    UICardInventory* collection = nullptr;
    UIHeroTabLabel* tab = nullptr;
    platform::GameObject* dot = nullptr;
};

TEST_F(HeroPageTest, OneCellPerHeroInFragmentOrderUntilAFragmentWithoutAHero) {
    FragmentItem(kKnightId + 100).AddAmount(1, UnitApplyType::Single);
    HeroItem(kMageId).SetClass(2);
    BuildPage();
    // The Late hero's fragment comes after the one naming no hero: the collection ends before it.
    ASSERT_EQ(collection->UnlockedCards().size(), 5u);
    // Archer has one of the five cells but is missing here because its cell is inactive while the
    // hero is locked. Knight holds the 1 fragment added above out of 2, and Mage, already at class
    // 2, has 0 out of 4.
    EXPECT_EQ(Shown(collection->UnlockedCards()),
              (std::vector<std::string>{"Knight 1/2 Class 1", "Mage 0/4 Class 2", "Rogue 0 Class 1", "Cleric 0 Class 1"}))
        << "a rarity without upgrade steps shows the fragments alone";
    EXPECT_EQ(Shown(collection->LockedCards()), (std::vector<std::string>{"Archer Legend"}));
    EXPECT_TRUE(collection->lockedNode->ActiveSelf());
    EXPECT_FALSE(dot->ActiveSelf());
}

TEST_F(HeroPageTest, AHeroUnlockedWhileTheCollectionShowsTurnsItsLockedCellIntoANewCard) {
    BuildPage();
    // Cells follow the fragments, Knight then Archer, so Archer is at index 1 even while locked.
    UICard* archer = collection->UnlockedCards()[1];
    ASSERT_EQ(archer->Hero(), &HeroItem(kArcherId));
    EXPECT_FALSE(archer->gameObject().ActiveSelf());
    ASSERT_EQ(Shown(collection->LockedCards()).size(), 1u);

    HeroItem(kArcherId).AddAmount(1, UnitApplyType::Single);
    EXPECT_TRUE(archer->gameObject().ActiveSelf());
    EXPECT_TRUE(archer->NewCard());
    EXPECT_TRUE(archer->newCardNode->ActiveSelf());
    EXPECT_TRUE(Shown(collection->LockedCards()).empty());
    EXPECT_TRUE(dot->ActiveSelf()) << "a new card lights the tab";
    // Shown again with nothing locked, the locked section is hidden.
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_FALSE(collection->lockedNode->ActiveSelf());
}

TEST_F(HeroPageTest, TheRedDotFollowsTheCardsThatCanTakeTheirNextClassStep) {
    BuildPage();
    EXPECT_FALSE(dot->ActiveSelf());
    CardFragment& knight = FragmentItem(kKnightId + 100);
    knight.AddAmount(2, UnitApplyType::Single);
    EXPECT_TRUE(dot->ActiveSelf());
    EXPECT_TRUE(collection->UnlockedCards()[0]->notify->ActiveSelf());
    // The step taken: the next one needs more.
    HeroItem(kKnightId).SetClass(2);
    // Takes back the 2 fragments the step costs: 2/2 at class 1 becomes 0/4 at class 2, so neither
    // the cell nor the tab has anything to signal.
    knight.AddAmount(-2, UnitApplyType::Single);
    EXPECT_FALSE(dot->ActiveSelf());
    EXPECT_FALSE(collection->UnlockedCards()[0]->notify->ActiveSelf());
    EXPECT_EQ(collection->UnlockedCards()[0]->amountText->text, "0/4");
}

TEST_F(HeroPageTest, ACellTapOpensTheHeroDialogWithTheHeroAndItsFragments) {
    BuildPage();
    HeroItem(kArcherId).AddAmount(1, UnitApplyType::Single);
    ASSERT_TRUE(dot->ActiveSelf());
    UICard* archer = collection->UnlockedCards()[1];
    archer->selectButton->Press();
    Frame();
    auto* dialog = DialogManager::Ins()->FindDialog<HeroDialogProbe>("Hero");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->hero, &HeroItem(kArcherId));
    EXPECT_EQ(dialog->fragment, &FragmentItem(kArcherId + 100));
    EXPECT_FALSE(archer->NewCard());
    EXPECT_FALSE(archer->newCardNode->ActiveSelf());
    EXPECT_FALSE(dot->ActiveSelf()) << "nothing new and nothing to upgrade";
    // A locked hero's cell opens the same dialog.
    HeroItem(kArcherId).SetAmount(0);
    // Hidden first so that the next tap has to show it again; the same dialog object then counts
    // its second show.
    dialog->Hide(true);
    UILockedCard* locked = collection->LockedCards()[0];
    ASSERT_TRUE(locked->gameObject().ActiveSelf());
    locked->selectButton->Press();
    EXPECT_EQ(dialog->shows, 2);
    EXPECT_EQ(dialog->hero, &HeroItem(kArcherId));
}

TEST_F(HeroPageTest, TheStandsShowTheDeckInUseAndTheDeckTabsChooseIt) {
    BuildPage();
    // Reads the stands afresh on each call, so one helper serves before and after every change.
    const auto stands = [this] {
        std::vector<std::string> out;
        for (UIHero3D* stand : page->GetComponentInChildren<UIDeck3D>(true)->UIHero3Ds()) out.push_back(stand->Describe());
        return out;
    };
    EXPECT_EQ(stands(), (std::vector<std::string>{"Knight, class 1", "Mage, class 1", "Rogue, class 1"}));
    UITab* tabs = page->GetComponentInChildren<UIDecks>(true)->GetComponent<UITab>();
    // Tab indexes start at zero, so this picks the third deck: Cleric, Knight, Mage.
    tabs->GetTabLabel(2)->LabelButton()->Press();
    EXPECT_EQ(UserSaveData::Ins()->usingDeckIdx, 2);
    EXPECT_EQ(stands(), (std::vector<std::string>{"Cleric, class 1", "Knight, class 1", "Mage, class 1"}));
    // Rogue comes in and Mage goes out, with Rogue taking Mage's place at the end of the deck in
    // use.
    UserSaveData::Ins()->DoSwapHero(kRogueId, kMageId);
    EXPECT_EQ(stands(), (std::vector<std::string>{"Cleric, class 1", "Knight, class 1", "Rogue, class 1"}));
}

}  // namespace
}  // namespace gatehold::test
