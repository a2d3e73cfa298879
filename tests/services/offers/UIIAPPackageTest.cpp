// The package card: what it shows with and without a record, its promotion counting down and
// ending on the wall clock, and taking its package.
#include "services/offers/UIIAPPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/time/TickInterval.h"
#include "progression/CurrencyFacade.h"
#include "services/InStorePackage.h"
#include "tests/services/offers/PackageCardFixture.h"
#include "tests/support/Capture.h"

namespace gatehold {
namespace {

class UIIAPPackageTest : public test::PackageCardFixture {
protected:
    // Every time in these tests falls on one fixed local date, so cases differ only by time of day
    // and a promotion's start and end can be compared directly.
    static platform::DateTime Local(int hour, int minute, int second = 0) {
        return platform::DateTime(2026, 3, 14, hour, minute, second, platform::DateTimeKind::Local);
    }
    void SetLocal(int hour, int minute, int second = 0) { clock_->Set(Local(hour, minute, second)); }
    // The component is used without a null check, so the card passed in must carry a TickInterval.
    static bool Ticking(const UIIAPPackage& card) { return card.GetComponent<TickInterval>()->Enabled(); }
};

TEST_F(UIIAPPackageTest, ACardShowsItsPackageOnlyWhileThePlayerHoldsARecordOfIt) {
    struct Case {
        int packageId;
        bool takeable;
        const char* title;
        const char* description;
        const char* icon;
        std::vector<std::string> rewards;
    };
    // An unactivated package and an undefined one must look the same to the player, since in both
    // cases the card has no record to show.
    const Case cases[] = {
        // Not activated: nothing is shown and the button cannot be pressed.
        {22, false, "", "", "", {}},
        {11, true, "Package 11", "100 diamonds", "Icons/Cash", {"x100"}},
        // A package nobody defined.
        {99, false, "", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packageId);
        UIIAPPackage* card = PlacedCard(c.packageId);
        Frame();
        EXPECT_EQ(card->Record() != nullptr, c.takeable);
        EXPECT_EQ(Takeable(*card), c.takeable);
        EXPECT_EQ(Title(*card), c.title);
        EXPECT_EQ(card->descriptionText->text, c.description);
        EXPECT_EQ(card->icon->sprite, c.icon);
        // The empty reward lists of the other two cases are not compared with anything.
        if (c.takeable) {
            EXPECT_EQ(RewardAmounts(*card), c.rewards);
        }
        EXPECT_FALSE(PromotionShown(*card)) << "the record has no promotion";
        EXPECT_FALSE(Ticking(*card));
        // The product id is fixed here rather than held in Case, so a second takeable case would
        // need its own column.
        EXPECT_EQ(card->ProductId(), c.takeable ? "gatehold.cash.small" : "");
    }
}

TEST_F(UIIAPPackageTest, APromotionCountsDownAndEndsWithinOneTickOfItsEndOnTheWallClock) {
    SetLocal(10, 0);
    // The clock is set before activation because the five hours run from that moment: 10:00 gives
    // an end at 15:00.
    InStorePackage* record = Activate(21);
    ASSERT_NE(record, nullptr);
    UIIAPPackage* card = PlacedCard(21);
    Frame();
    ASSERT_TRUE(PromotionShown(*card));
    EXPECT_EQ(Title(*card), "New rank offer");
    EXPECT_EQ(card->descriptionText->text, "Bigger, for five hours");
    EXPECT_EQ(card->promotionDescription->text, "Bigger, for five hours");
    EXPECT_EQ(card->promotionIcon->sprite, "Icons/Promo");
    EXPECT_EQ(Countdown(*card), "05:00:00");
    EXPECT_EQ(card->ProductId(), "gatehold.value.one.promo");
    EXPECT_TRUE(Ticking(*card));

    // The countdown follows the wall clock, not the frames: a jump shows at the next tick.
    SetLocal(14, 59, 58);
    // At 14:59:58 two seconds remain before 15:00:00, and with no whole hour left the text shrinks
    // from "05:00:00" to the "00:02" form.
    Frames(61);
    EXPECT_EQ(Countdown(*card), "00:02");
    EXPECT_TRUE(PromotionShown(*card));

    // The clock stands exactly on the end time, so this also pins the boundary: zero time left
    // already counts as ended.
    SetLocal(15, 0);
    Frames(61);
    EXPECT_FALSE(PromotionShown(*card)) << "ended within one tick";
    EXPECT_FALSE(card->promotionTime->gameObject().ActiveSelf());
    EXPECT_EQ(Title(*card), "Package 21");
    EXPECT_EQ(card->descriptionText->text, "A bundle");
    EXPECT_EQ(card->ProductId(), "gatehold.value.one");
    EXPECT_TRUE(Takeable(*card));
    EXPECT_FALSE(Ticking(*card)) << "no tick without a promotion";
}

TEST_F(UIIAPPackageTest, TakingAPromotedPackageGrantsItUnderThePromotionKeyAndEndsThePromotion) {
    SetLocal(11, 0);
    Activate(21);
    UIIAPPackage* card = PlacedCard(21);
    Frame();
    std::vector<UIIAPPackage*> taken;
    std::vector<double> cashWhenRaised;
    // The callback stores the balance it sees, which lets the test prove the order of grant and
    // event and not just that both happened. It captures locals by reference, so they must outlive
    // every press.
    card->onPerformPurchase = [&](UIIAPPackage& c) {
        taken.push_back(&c);
        cashWhenRaised.push_back(Cash::Value());
    };
    card->button->Press();

    EXPECT_DOUBLE_EQ(Coin::Value(), 150);
    EXPECT_DOUBLE_EQ(Cash::Value(), 5);
    EXPECT_EQ(taken, std::vector<UIIAPPackage*>{card});
    const InStorePackage* record = Store().Find(21);
    // Activated at 11:00, the promotion would have run until 16:00; taking the package pulls the
    // end back to the current time.
    EXPECT_EQ(record->promotionEndTime, Local(11, 0)) << "the promotion ended when it was taken";
    EXPECT_FALSE(PromotionShown(*card)) << "the card shows it at once";
    EXPECT_EQ(Title(*card), "Package 21");
    EXPECT_EQ(card->ProductId(), "gatehold.value.one");
    EXPECT_TRUE(Takeable(*card)) << "a package can be taken again";

    // Taken again: the normal key, the same package.
    card->button->Press();
    EXPECT_DOUBLE_EQ(Cash::Value(), 10);
    EXPECT_EQ(taken.size(), 2u);
    // Each take grants 5 cash, so an event raised ahead of its grant would have recorded 0 and 5
    // instead.
    EXPECT_EQ(cashWhenRaised, (std::vector<double>{5, 10})) << "raised after each grant";
}

TEST_F(UIIAPPackageTest, NoGrantRaisesNothing) {
    // A package whose product key leads nowhere, and a card with no record.
    WriteStore(test::StoreAsset({test::PackageRow(11, 1, "gatehold.cash.small"), test::PackageRow(13, 1, "")}));
    UIIAPPackage* broken = PlacedCard(13);
    UIIAPPackage* unbound = PlacedCard(22);
    Frame();
    // The broken card must hold a record, or both cards would be testing the same unbound case.
    ASSERT_NE(broken->Record(), nullptr);
    // The recorder starts after the cards are placed and their frame has run, so only errors from
    // the purchase attempts are counted.
    test::LogRecorder log;
    int raised = 0;
    for (UIIAPPackage* card : {broken, unbound}) {
        card->onPerformPurchase = [&](UIIAPPackage&) { ++raised; };
        // The handler is called directly because the button of a card without a record cannot be
        // pressed, which would leave the handler's own check untested.
        card->OnPurchaseClicked();
    }
    EXPECT_EQ(raised, 0);
    ASSERT_EQ(log.Count(platform::LogLevel::Error, ""), 1);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Can not find package with product id  in IAPPackageAsset"));
    EXPECT_DOUBLE_EQ(Coin::Value(), 100);
}

}  // namespace
}  // namespace gatehold
