// The VIP badge, the ad-removal card's widget and the value-pack pager, each following the data
// it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/UserProperty.h"
#include "presentation/views/UIPageSwiper.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "progression/vip/UIRemoveAdsPackage.h"
#include "progression/vip/UIValuePackGroup.h"
#include "progression/vip/UIVip.h"
#include "services/InStorePackage.h"
#include "tests/services/offers/PackageCardFixture.h"

namespace gatehold {
namespace {

// Builds the widgets by hand on bare nodes, without a shipped page around them, so each test
// controls which card, list or container the widget gets.
class VipWidgetsTest : public test::PackageCardFixture {
protected:
    void SetUp() override {
        PackageCardFixture::SetUp();
        BuildUiRoot();
    }
    // The card for package 31 is placed on the node before the widget is added, and one frame runs
    // before the widget is handed to the test.
    static UIRemoveAdsPackage* RemoveAdsWidget() {
        platform::GameObject* node = platform::GameObject::Create("Remove Ads");
        PlacedCard(31, node);
        auto* widget = node->AddComponent<UIRemoveAdsPackage>();
        Frame();
        return widget;
    }
};

TEST_F(VipWidgetsTest, TheBadgeShowsExactlyWhileVipIsOne) {
    UIVip* badge = platform::GameObject::Create("Vip")->AddComponent<UIVip>();
    EXPECT_FALSE(Shown(badge)) << "a new player is no member";
    struct Step {
        int vip;
        bool shown;
    };
    // Hidden, it still hears the stat come on.
    for (const Step& s : {Step{1, true}, Step{2, false}, Step{1, true}, Step{0, false}}) {
        SCOPED_TRACE(s.vip);
        UserProperty::SetVip(StatValue(s.vip));
        EXPECT_EQ(Shown(badge), s.shown);
    }
    UserProperty::SetVip(StatValue(1));
    EXPECT_TRUE(Shown(platform::GameObject::Create("Vip")->AddComponent<UIVip>())) << "a member's badge shows at once";
}

TEST_F(VipWidgetsTest, TheAdRemovalCardWaitsForItsTriggerAndGoesForGoodOnceAdsAreRemoved) {
    UIRemoveAdsPackage* widget = RemoveAdsWidget();
    EXPECT_FALSE(Shown(widget)) << "not active yet";
    ASSERT_TRUE(TriggerManager::IsRegistered(TriggerHandler::kActiveRemoveAdsPack));

    // The trigger is switched on first, then invoked; the invocation activates package 31, and the
    // card follows from the new record.
    TriggerManager::On(TriggerHandler::kActiveRemoveAdsPack);
    EXPECT_TRUE(TriggerManager::Invoke(TriggerHandler::kActiveRemoveAdsPack, true));
    EXPECT_TRUE(Store().Contains(31));
    EXPECT_TRUE(Shown(widget));
    Frame();
    UIIAPPackage* card = widget->Card();
    EXPECT_EQ(Title(*card), "Package 31");
    EXPECT_TRUE(Takeable(*card));

    // Whatever granted package removed the ads (here the stat set as the grant would).
    UserProperty::SetRemoveAds(StatValue(1));
    EXPECT_FALSE(Shown(widget));
    UserProperty::SetRemoveAds(StatValue(0));
    // The stat is back at 0 and package 31 is still in the store, so a widget that still listened
    // would show the card again on this notice.
    Store().Notify({"31"});
    EXPECT_FALSE(Shown(widget)) << "hidden for good: it no longer listens";
}

TEST_F(VipWidgetsTest, TakingTheAdRemovalPackageHidesItsCard) {
    UIRemoveAdsPackage* widget = RemoveAdsWidget();
    // Activates the package directly, without going through the trigger, so the test covers only
    // the taking.
    UIRemoveAdsPackage::ActivatePackage(31);
    Frame();
    ASSERT_TRUE(Shown(widget));
    widget->Card()->button->Press();
    EXPECT_EQ(UserProperty::RemoveAds().AsInt(), 1);
    EXPECT_FALSE(Shown(widget));
}

TEST_F(VipWidgetsTest, AWidgetMadeAfterAdsWereRemovedHidesAndRegistersNothing) {
    UserProperty::SetRemoveAds(StatValue(1));
    UIRemoveAdsPackage* widget = RemoveAdsWidget();
    EXPECT_FALSE(Shown(widget));
    EXPECT_FALSE(TriggerManager::IsRegistered(TriggerHandler::kActiveRemoveAdsPack));
    // Even a direct activation of the package must not bring the card back once the ads are
    // removed.
    UIRemoveAdsPackage::ActivatePackage(31);
    EXPECT_FALSE(Shown(widget));
}

TEST_F(VipWidgetsTest, TheValuePackPagerHasAPagePerRecordAndShowsOnlyWithOne) {
    platform::GameObject* section = platform::GameObject::Create("Value Packs");
    platform::GameObject* pages = platform::GameObject::Create("Pages", section);
    pages->AddComponent<platform::RectTransform>();
    platform::Resources::Instantiate("Test/Card", pages)->SetName("Template");
    auto* swiper = pages->AddComponent<UIPageSwiper>();
    // The container is the whole section, the parent of the pages node, so an empty list hides the
    // section and not just its pages.
    auto* list = pages->AddComponent<UIValuePackGroup>([&](UIValuePackGroup& l) {
        l.groupId = 2;
        l.containerNode = section;
    });
    Frame();
    struct Step {
        int activate;  // 0: none
        int pages;
        bool shown;
    };
    // Activations add up over the steps: none gives 0 pages, 22 gives 1, and 21 after it gives 2.
    // The section shows from the first page on.
    for (const Step& s : {Step{0, 0, false}, Step{22, 1, true}, Step{21, 2, true}}) {
        SCOPED_TRACE(s.activate);
        if (s.activate) Activate(s.activate);
        EXPECT_EQ(swiper->totalPages, s.pages);
        EXPECT_EQ(list->Cards().size(), static_cast<size_t>(s.pages));
        EXPECT_EQ(section->ActiveSelf(), s.shown);
    }
    const float width = swiper->PageWidth();
    // Needed for the next check to mean anything: with a page width of 0, a content width of 0
    // would equal two pages as well.
    ASSERT_GT(width, 0);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(*pages).Width(), 2 * width) << "laid out for both pages";
}

}  // namespace
}  // namespace gatehold
