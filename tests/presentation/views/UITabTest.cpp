/*
 * Tests a tab strip that pairs each label with a page and shows one page at a time. Selection
 * comes from a label's button, from SelectTab by index or name, from the first showing or from
 * AddTab, and is reported through onTabSelected. The fixture builds three tabs under a hidden
 * root, so a test decides when the first showing takes place. Most checks go through
 * ExpectSelected, which compares the strip, its labels and its pages together. Separate tests
 * cover a label on its own and tabs made from prefabs.
 */
#include "presentation/views/UITab.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::Color;
using platform::GameObject;
using platform::LogLevel;
using platform::Ref;
using platform::Vector3;

// A page that keeps what it was given.
struct NamedPage : UITabContent {
    GATEHOLD_TYPE(NamedPage)
public:
    // Kept as std::any so a test can read back the payload with its original type.
    std::any given;
    void SetContent(const std::any& content) override { given = content; }
};

// A label that counts its selection changes.
struct CountingLabel : UITabLabel {
    GATEHOLD_TYPE(CountingLabel)
public:
    // Records each call of the hook, including those that repeat the current state.
    std::vector<bool> changes;

protected:
    void OnSelectionChanged(bool selected) override { changes.push_back(selected); }
};

const Color kNormal{1, 1, 1, 1}, kSelected{0, 0, 1, 1}, kNormalText{0.5f, 0.5f, 0.5f, 1}, kSelectedText{1, 0, 0, 1};

// The two states differ in image colour, text colour and scale, so a label that applies just part
// of its state fails the comparison. selectScale covers x and y; z stays 1, as kSelectedLooks
// expects.
void Style(UITabLabel& label) {
    label.normalColor = kNormal;
    label.selectedColor = kSelected;
    label.normalTextColor = kNormalText;
    label.selectedTextColor = kSelectedText;
    label.selectScale = {1.2f, 1.3f};
}

// A label node: button and image on it, its text on a child.
CountingLabel* MakeLabel(const std::string& name, GameObject& parent) {
    GameObject* node = GameObject::Create(name, &parent);
    node->AddComponent<platform::Image>();
    node->AddComponent<platform::Button>();
    GameObject::Create("Text", node)->AddComponent<platform::Text>();
    return node->AddComponent<CountingLabel>([&](CountingLabel& l) {
        // The label has the same name as its node. Tests compare these names in selections_ and
        // look labels up by them.
        l.name = name;
        Style(l);
    });
}

// Everything a selection changes on a label, gathered so that one comparison covers it.
struct Looks {
    Color image;
    Color text;
    Vector3 scale;
    bool operator==(const Looks&) const = default;
};
const Looks kSelectedLooks{kSelected, kSelectedText, {1.2f, 1.3f, 1}};
const Looks kNormalLooks{kNormal, kNormalText, {1, 1, 1}};

// Needs a label with both an image and a text, since neither pointer is checked. The label without
// them is therefore tested by its scale alone.
Looks LooksOf(UITabLabel& label) {
    return {label.LabelImage()->color, label.LabelText()->color, label.gameObject().transform.LocalScale()};
}

class UITabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Built hidden, as a layout is, then shown.
        root_ = GameObject::Create("Tabs");
        // Hidden before anything is added, so the first showing happens in the test, after labels,
        // pages and the callback are all in place.
        root_->SetActive(false);
        GameObject* labels = GameObject::Create("Labels", root_);
        GameObject* contents = GameObject::Create("Contents", root_);
        for (std::string name : {"Heroes", "Decks", "Skins"}) {
            CountingLabel* label = MakeLabel(name, *labels);
            NamedPage* page = GameObject::Create(name + "Page", contents)->AddComponent<NamedPage>();
            // The label holds the link to its page. Lookups by index go by child order instead, so
            // both are built in the same order.
            label->tabContent = page;
            labels_.push_back(label);
            pages_.push_back(page);
        }
        tab_ = root_->AddComponent<UITab>();
        // Set before the strip is shown, or the selection made by the first showing would be
        // missed.
        tab_->onTabSelected = [this](UITabLabel& label) { selections_.push_back(label.name); };
    }

    // For states that ExpectSelected cannot describe, such as no page shown at all.
    std::vector<bool> PagesShown() const {
        std::vector<bool> out;
        for (NamedPage* p : pages_) out.push_back(p->gameObject().ActiveSelf());
        return out;
    }
    // Checks the chosen pair and also that every other label looks normal and every other page is
    // hidden. The index must be one of the three tabs from SetUp.
    void ExpectSelected(size_t index) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(tab_->SelectedLabel(), labels_[index]);
        EXPECT_EQ(tab_->SelectedContent(), pages_[index]);
        for (size_t i = 0; i < labels_.size(); ++i) {
            EXPECT_EQ(labels_[i]->Selected(), i == index) << i;
            EXPECT_EQ(LooksOf(*labels_[i]), i == index ? kSelectedLooks : kNormalLooks) << i;
            EXPECT_EQ(pages_[i]->gameObject().ActiveSelf(), i == index) << i;
        }
    }

    GameObject* root_ = nullptr;
    UITab* tab_ = nullptr;
    std::vector<CountingLabel*> labels_;
    std::vector<NamedPage*> pages_;
    std::vector<std::string> selections_;
};

TEST_F(UITabTest, NothingIsSelectedUntilTheStripIsFirstShownThenTheFirstTab) {
    EXPECT_EQ(tab_->SelectedLabel(), nullptr);
    root_->SetActive(true);
    ExpectSelected(0);
    EXPECT_EQ(selections_, (std::vector<std::string>{"Heroes"}));
}

TEST_F(UITabTest, ClickingALabelSwitchesLooksAndPage) {
    root_->SetActive(true);
    labels_[2]->LabelButton()->Press();
    ExpectSelected(2);
    labels_[1]->LabelButton()->Press();
    ExpectSelected(1);
    EXPECT_EQ(selections_, (std::vector<std::string>{"Heroes", "Skins", "Decks"}));
    // Every selection change reaches the hook: deselect at show, select, then the switches.
    EXPECT_EQ(labels_[2]->changes, (std::vector<bool>{false, false, true, false}));
}

TEST_F(UITabTest, SelectTabByIndexIgnoresIndicesOutsideTheStrip) {
    root_->SetActive(true);
    // One below the range, one just past the last index 2, and one further out.
    for (int index : {-1, 3, 5}) {
        tab_->SelectTab(index);
        ExpectSelected(0);
    }
    tab_->SelectTab(2);
    ExpectSelected(2);
    // Heroes from the first showing and Skins from the valid index. The three refused calls
    // reported nothing.
    EXPECT_EQ(selections_.size(), 2u);
}

TEST_F(UITabTest, SelectTabByNameTakesTheFirstLabelOfThatNameAndIgnoresUnknownNames) {
    root_->SetActive(true);
    // The std::string selects the lookup by name, next to the one by index.
    tab_->SelectTab(std::string("Skins"));
    ExpectSelected(2);
    tab_->SelectTab(std::string("Nothing"));
    ExpectSelected(2);
    EXPECT_EQ(tab_->GetTabLabel(std::string("Decks")), labels_[1]);
    EXPECT_EQ(tab_->GetTabLabel(std::string("Nothing")), nullptr);
}

TEST_F(UITabTest, ShowingTheStripAgainKeepsItsSelection) {
    root_->SetActive(true);
    tab_->SelectTab(1);
    root_->SetActive(false);
    root_->SetActive(true);
    // The first showing picks tab 0, but later ones must not, or each reopening would lose the
    // user's place.
    ExpectSelected(1);
}

TEST_F(UITabTest, ATabSelectedBeforeTheStripIsShownStaysSelected) {
    tab_->SelectTab(2);
    root_->SetActive(true);
    EXPECT_EQ(tab_->SelectedLabel(), labels_[2]);
    EXPECT_EQ(LooksOf(*labels_[2]), kSelectedLooks);
    EXPECT_TRUE(pages_[2]->gameObject().ActiveSelf());
    // Selecting on the hidden strip is reported once. Showing it then neither falls back to Heroes
    // nor repeats the report.
    EXPECT_EQ(selections_, (std::vector<std::string>{"Skins"}));
}

// The strip stays hidden throughout, so the lookups cannot depend on it having been shown.
TEST_F(UITabTest, LookupsByIndexFollowTheChildrenOfLabelsAndContents) {
    EXPECT_EQ(tab_->GetTabLabel(1), labels_[1]);
    EXPECT_EQ(tab_->GetTabContent(2), pages_[2]);
    EXPECT_EQ(tab_->GetTabLabel(3), nullptr);
    EXPECT_EQ(tab_->GetTabContent(-1), nullptr);
    EXPECT_EQ(tab_->TabLabels(), (std::vector<UITabLabel*>{labels_[0], labels_[1], labels_[2]}));
}

TEST_F(UITabTest, AStripWithoutPagesSelectsNothing) {
    GameObject* bare = GameObject::Create("Bare");
    bare->SetActive(false);
    GameObject* labels = GameObject::Create("Labels", bare);
    MakeLabel("Only", *labels);
    // The holder exists but is empty. A label alone is not enough for the first showing to select
    // something.
    GameObject::Create("Contents", bare);
    UITab* tab = bare->AddComponent<UITab>();
    bare->SetActive(true);
    EXPECT_EQ(tab->SelectedLabel(), nullptr);
}

TEST_F(UITabTest, ALabelWithoutItsPageIsReportedAndStillSelected) {
    // Tab 1 loses its page while tab 0 keeps its own, so the first showing still works normally.
    labels_[1]->tabContent = nullptr;
    root_->SetActive(true);
    // Created after the showing, so the error it finds comes from the press.
    test::LogRecorder log;
    labels_[1]->LabelButton()->Press();
    EXPECT_TRUE(log.Has(LogLevel::Error, "label 'Decks' on 'Tabs' has no tab content"));
    EXPECT_EQ(tab_->SelectedLabel(), labels_[1]);
    EXPECT_EQ(tab_->SelectedContent(), nullptr);
    // The page of the previous tab is hidden even though there is none to take its place.
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, false, false}));
    labels_[2]->LabelButton()->Press();
    // A missing page does not leave the strip stuck: the next press gives a complete pair again.
    ExpectSelected(2);
}

TEST_F(UITabTest, NeitherADisabledLabelNorADisabledOrGoneStripActsOnClicks) {
    root_->SetActive(true);
    labels_[1]->SetEnabled(false);
    // The button itself is still enabled and pressed; it is the disabled label that ignores it.
    labels_[1]->LabelButton()->Press();
    ExpectSelected(0);
    labels_[1]->SetEnabled(true);
    labels_[1]->LabelButton()->Press();
    ExpectSelected(1);

    tab_->SetEnabled(false);
    labels_[2]->LabelButton()->Press();
    ExpectSelected(1);
    tab_->SetEnabled(true);

    platform::Engine::Destroy(tab_);
    platform::Engine::Step(1.0 / 60);
    labels_[2]->LabelButton()->Press();  // the label's hook still points at the gone strip
    // Heroes and Decks, nothing more. tab_ is gone by now, which rules out ExpectSelected and
    // leaves the recorded selections to check.
    EXPECT_EQ(selections_.size(), 2u);
}

TEST(UITabLabelTest, SetTextWritesTheFirstTextAndEnablingReappliesTheStoredState) {
    GameObject* node = GameObject::Create("Label");
    node->SetActive(false);
    node->AddComponent<platform::Image>();
    platform::Text* text = GameObject::Create("Caption", node)->AddComponent<platform::Text>();
    // A second text, so that the label has to settle on the first one found.
    GameObject::Create("Second", node)->AddComponent<platform::Text>();
    UITabLabel* label = node->AddComponent<UITabLabel>([](UITabLabel& l) { Style(l); });
    label->SetText("Shop");
    EXPECT_EQ(text->text, "Shop");
    // The node is hidden, so the state is stored now and has to be applied again when the label is
    // enabled.
    label->SetSelected(true);
    // Something else repaints the label while it is hidden; showing it restores its state.
    text->color = Color::Black();
    label->LabelImage()->color = Color::Black();
    node->SetActive(true);
    EXPECT_EQ(LooksOf(*label), kSelectedLooks);
}

TEST(UITabLabelTest, ALabelWithNeitherTextNorImageOnlyScales) {
    UITabLabel* label = GameObject::Create("Plain")->AddComponent<UITabLabel>([](UITabLabel& l) { Style(l); });
    // Must do nothing without failing, as there is no text to write to.
    label->SetText("ignored");
    label->SetSelected(true);
    EXPECT_EQ(label->gameObject().transform.LocalScale(), (Vector3{1.2f, 1.3f, 1}));
    EXPECT_EQ(label->LabelButton(), nullptr);
}

class UITabAddTest : public UITabTest {
protected:
    // The base class creates tab_ and must run first. The strip is then shown, so each test starts
    // with Heroes selected.
    void SetUp() override {
        UITabTest::SetUp();
        platform::Resources::RegisterPrefab("Test/TabLabel", [](GameObject& root) {
            // Same build as MakeLabel: image and button on the root, text on a child. The link to
            // a page is absent, because AddTab has to make it.
            root.AddComponent<platform::Image>();
            root.AddComponent<platform::Button>();
            GameObject::Create("Text", &root)->AddComponent<platform::Text>();
            root.AddComponent<UITabLabel>([](UITabLabel& l) { Style(l); });
        });
        platform::Resources::RegisterPrefab("Test/TabPage", [](GameObject& root) { root.AddComponent<NamedPage>(); });
        tab_->tabLabelPrefab = {"Test/TabLabel"};
        tab_->tabContentPrefab = {"Test/TabPage"};
        root_->SetActive(true);
    }
    // Looks the label up through the strip, which also shows that the new tab became a child of
    // Labels.
    UITabLabel* Added(size_t index) { return tab_->GetTabLabel(static_cast<int>(index)); }
};

TEST_F(UITabAddTest, ASelectedNewTabBecomesTheSelectedPairAndTheOldOneKeepsItsLooks) {
    int index = tab_->AddTab("Extra", std::string("payload"), true);
    // The new tab goes to the end: after 0, 1 and 2 it gets index 3.
    EXPECT_EQ(index, 3);
    UITabLabel* label = Added(3);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->LabelText()->text, "Extra");
    // The page is reached through the label's link, so this checks the pairing as well as the type
    // made by the prefab.
    auto* page = dynamic_cast<NamedPage*>(label->tabContent.Get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(page->given), "payload");
    EXPECT_EQ(tab_->SelectedLabel(), label);
    EXPECT_EQ(tab_->SelectedContent(), page);
    EXPECT_TRUE(page->gameObject().ActiveSelf());
    EXPECT_EQ(LooksOf(*label), kSelectedLooks);
    // Adding selects without a click: the earlier pair is left as it was.
    EXPECT_EQ(LooksOf(*labels_[0]), kSelectedLooks);
    EXPECT_TRUE(pages_[0]->gameObject().ActiveSelf());
    EXPECT_EQ(tab_->TabLabels().size(), 4u);
}

TEST_F(UITabAddTest, AnUnselectedNewTabIsHiddenAndWorksWhenClicked) {
    EXPECT_EQ(tab_->AddTab("Later", 7, false), 3);
    UITabLabel* label = Added(3);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->tabContent->gameObject().ActiveSelf());
    EXPECT_EQ(LooksOf(*label), kNormalLooks);
    ExpectSelected(0);
    label->LabelButton()->Press();
    EXPECT_EQ(tab_->SelectedLabel(), label);
    EXPECT_TRUE(label->tabContent->gameObject().ActiveSelf());
    // Unlike adding, a click does put the earlier tab away.
    EXPECT_FALSE(pages_[0]->gameObject().ActiveSelf());
    tab_->SelectTab(3);
    // Selecting the tab that is already selected leaves it selected.
    EXPECT_EQ(tab_->SelectedLabel(), label);
}

TEST_F(UITabAddTest, AMissingPrefabAddsNothing) {
    // The label prefab can still be found, so the failure comes from the page half of the pair.
    tab_->tabContentPrefab = {"Test/Nowhere"};
    test::LogRecorder log;
    EXPECT_EQ(tab_->AddTab("Broken", {}, true), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "cannot add tab 'Broken'"));
    // A step passes before counting, so that a label removed by a deferred Destroy is gone from
    // Labels.
    platform::Engine::Step(1.0 / 60);
    EXPECT_EQ(root_->Find("Labels")->ChildCount(), 3u);
    ExpectSelected(0);
}

}  // namespace
}  // namespace gatehold
