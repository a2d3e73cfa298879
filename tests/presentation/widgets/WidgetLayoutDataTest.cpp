// The tab, pager, fitter and glimmer widgets as a layout stores them: by type name, with their
// values and references to other objects of the same tree.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "presentation/widgets/GlimmerUI.h"
#include "presentation/views/UIPageSwiper.h"
#include "presentation/views/UIPages.h"
#include "presentation/views/UITab.h"
#include "presentation/views/UITabContent.h"
#include "presentation/views/UITabLabel.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

using platform::GameObject;

// Types are registered before the text is built, since components are found by their type name.
// Every test here comes through this call, so registering must bear repetition within one process.
// Malformed text makes parse throw, which fails the calling test.
GameObject* BuildLayout(const char* text) {
    RegisterGameTypes();
    return platform::BuildObjectFromData(nlohmann::json::parse(text), nullptr, "test");
}

TEST(WidgetLayoutDataTest, APagerScreenReadsItsValuesAndReferences) {
    // Reference paths start below the root, not at the object holding the component: the label on
    // Labels/Shop writes Contents/Panel/Page, and the component on Shine still writes
    // Shine/Stripe. Some point ahead to objects that stand later in the text, so a reference
    // cannot depend on its object being built first.
    GameObject* root = BuildLayout(R"({"name": "Menu",
        "components": [{"type": "UIPages", "pageSwiper": "Contents/Panel", "autoFocus": true}],
        "children": [
            {"name": "Labels", "children": [
                {"name": "Shop", "components": [
                    {"type": "UITabLabel", "name": "SHOP", "tabContent": "Contents/Panel/Page",
                     "normalColor": [1, 1, 1, 0.5], "selectedColor": [0, 1, 0],
                     "normalTextColor": [0.2, 0.2, 0.2, 1], "selectedTextColor": [1, 0, 0, 1],
                     "normalScale": [1, 1], "selectScale": [1.1, 1.2], "selected": true}]}]},
            {"name": "Contents", "children": [
                {"name": "Panel", "components": [
                    {"type": "UIPageSwiper", "percentThreshold": 0.3, "easing": 0.25, "totalPages": 1,
                     "currentPage": 0, "scrollEndSfx": "Swipe"}],
                 "children": [{"name": "Page", "components": [{"type": "UITabContent"}]}]}]},
            {"name": "Shine", "components": [{"type": "GlimmerUI", "glimmer": "Shine/Stripe", "frequency": 3}],
             "children": [{"name": "Stripe", "components": [{"type": "RectTransform"}]}]}]})");
    ASSERT_NE(root, nullptr);
    auto* pages = root->GetComponent<UIPages>();
    auto* pager = root->Find("Contents/Panel")->GetComponent<UIPageSwiper>();
    auto* label = root->Find("Labels/Shop")->GetComponent<UITabLabel>();
    auto* glimmer = root->Find("Shine")->GetComponent<GlimmerUI>();
    ASSERT_TRUE(pages && pager && label && glimmer);
    EXPECT_EQ(pages->pageSwiper.Get(), pager);
    EXPECT_TRUE(pages->autoFocus);
    EXPECT_FLOAT_EQ(pager->percentThreshold, 0.3f);
    EXPECT_FLOAT_EQ(pager->easing, 0.25f);
    EXPECT_EQ(pager->scrollEndSfx, "Swipe");
    EXPECT_EQ(label->name, "SHOP");
    EXPECT_EQ(label->tabContent.Get(), root->Find("Contents/Panel/Page")->GetComponent<UITabContent>());
    // The text gives three numbers for this colour and four for the others; a missing alpha reads
    // as 1.
    EXPECT_EQ(label->selectedColor, (platform::Color{0, 1, 0, 1}));
    EXPECT_EQ(label->selectScale, (platform::Vector2{1.1f, 1.2f}));
    EXPECT_TRUE(label->Selected());
    // The path names an object, while the reference yields the component of the wanted type on it.
    // That is why Stripe carries a RectTransform in the text.
    EXPECT_EQ(glimmer->glimmer.Get(), root->Find("Shine/Stripe")->GetComponent<platform::RectTransform>());
    EXPECT_FLOAT_EQ(glimmer->frequency, 3);
}

TEST(WidgetLayoutDataTest, ATabStripNamesItsPrefabs) {
    GameObject* root = BuildLayout(R"({"name": "Decks", "components": [
        {"type": "UITab", "tabLabelPrefab": "UI/Tabs/Label", "tabContentPrefab": "UI/Tabs/Page", "dynamic": true}]})");
    auto* tab = root->GetComponent<UITab>();
    ASSERT_NE(tab, nullptr);
    // Only the stored path is compared, so the test does not depend on what a prefab at that path
    // contains.
    EXPECT_EQ(tab->tabLabelPrefab.path, "UI/Tabs/Label");
    EXPECT_EQ(tab->tabContentPrefab.path, "UI/Tabs/Page");
    EXPECT_TRUE(tab->dynamic);
}

TEST(WidgetLayoutDataTest, AValueTheWidgetDoesNotHaveIsReportedAndTheWidgetLeftOut) {
    // The recorder has to exist before the build, because the error is logged while the text is
    // read.
    test::LogRecorder log;
    GameObject* root = BuildLayout(R"({"name": "Panel", "components": [{"type": "UIPageSwiper", "speed": 2}]})");
    // One bad component does not cost the object: Panel is still built, just without its pager.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<UIPageSwiper>(), nullptr);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "speed: unknown member"));
}

}  // namespace
}  // namespace gatehold
