/*
 * Fills the request queues of AnimRequestManager and checks how they are sorted, searched, emptied
 * and announced to observers, and how its flag stack decides on animations over dialogs. The
 * manager is a single shared instance: the tests act through its static methods and read its
 * fields through Manager(). Currency requests go into one list and the other kinds into a second
 * one, so a search by type and a search by currency look at different data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/rewards/RewardResults.h"
#include "framework/items/UserCurrency.h"
#include "presentation/effects/AnimRequestManager.h"
#include "tests/support/Capture.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold {
namespace {

using test::kCash;
using test::kCoin;

// A result of any type, for the kinds whose own classes need more set-up than the queue cares
// about.
class AnyResult : public RewardResult {
public:
    // The base constructor takes no type or card, so both are written into its fields afterwards.
    // The card may be empty, which makes the result fly its icon.
    AnyResult(RewardType type, SpriteRef icon, TemplateRef card, int32_t amount) : RewardResult("Any", std::move(icon), amount) {
        type_ = type;
        template_ = std::move(card);
    }
};

// Records what it heard.
class Listener : public IObserver {
public:
    // Adds one entry per call, so the size of heard is the number of notifications so far. The
    // scopes are copied because the reference need not outlive the call.
    void OnNotify(IObservable* data, const Scopes& scopes) override { heard.push_back({data, scopes}); }
    struct Heard {
        IObservable* data;
        Scopes scopes;
    };
    std::vector<Heard> heard;
};

class AnimRequestManagerTest : public test::WidgetFixture {
protected:
    // Get's result is dereferenced unchecked, so these two helpers need both currencies to be
    // present in UserCurrency.
    static Currency& Coin() { return *UserCurrency::Ins()->Get(kCoin); }
    static Currency& Cash() { return *UserCurrency::Ins()->Get(kCash); }
    static AnimRequestManager& Manager() { return *AnimRequestManager::Ins(); }
};

// Six results go in and four requests come out: one currency request, and two items and a chest in
// the other list. The Stat and None results are dropped.
TEST_F(AnimRequestManagerTest, RewardResultsAreQueuedByTheirType) {
    const SpriteRef knight{"UI/Heroes/Knight"};
    const TemplateRef card{"UI/Cards/Knight"};
    AnimRequestManager::AddRequest(CurrencyRewardResult(Coin(), 25));
    // Has both an icon and a card, to show which one wins. The next result has only the icon.
    AnimRequestManager::AddRequest(AnyResult(RewardType::Item, knight, card, 2));
    AnimRequestManager::AddRequest(AnyResult(RewardType::Item, knight, {}, 3));
    AnimRequestManager::AddRequest(AnyResult(RewardType::Chest, {"UI/Chests/GoldKey"}, {}, 1));
    AnimRequestManager::AddRequest(AnyResult(RewardType::Stat, {"UI/Icons/Trophy"}, {}, 30));
    AnimRequestManager::AddRequest(AnyResult(RewardType::None, {}, {}, 1));

    // The sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(Manager().currencyRequests.size(), 1u);
    const CurrencyAnimRequest& coins = Manager().currencyRequests[0];
    EXPECT_EQ(coins.type, RewardType::Currency);
    EXPECT_EQ(coins.currencyId.id, kCoin);
    EXPECT_EQ(coins.icon.path, "UI/Icons/Coin");
    EXPECT_EQ(coins.amount, 25);

    ASSERT_EQ(Manager().requests.size(), 3u) << "stat and none results fly nothing";
    const auto& withCard = Manager().requests[0];
    EXPECT_EQ(withCard.type, RewardType::Item);
    EXPECT_EQ(withCard.objectTemplate, card);
    EXPECT_FALSE(withCard.icon) << "a result with a card flies the card, not its icon";
    EXPECT_EQ(withCard.amount, 2);
    const auto& iconOnly = Manager().requests[1];
    EXPECT_EQ(iconOnly.icon, knight);
    EXPECT_FALSE(iconOnly.objectTemplate);
    EXPECT_EQ(Manager().requests[2].type, RewardType::Chest);
}

// The kinds are added interleaved, so the amounts show that a search keeps the order of adding:
// items 1 and 3 around the chest's 2, coins 10 and 30 around the cash's 20.
TEST_F(AnimRequestManagerTest, FindAndRemoveWorkByTypeAndByCurrencyInOrder) {
    AnimRequestManager::AddRequest(AnimRequest(RewardType::Item, SpriteRef{"a"}, 1));
    AnimRequestManager::AddRequest(AnimRequest(RewardType::Chest, SpriteRef{"b"}, 2));
    AnimRequestManager::AddRequest(AnimRequest(RewardType::Item, SpriteRef{"c"}, 3));
    AnimRequestManager::AddRequest(CurrencyAnimRequest(Coin(), 10));
    AnimRequestManager::AddRequest(CurrencyAnimRequest(Cash(), 20));
    AnimRequestManager::AddRequest(CurrencyAnimRequest(Coin(), 30));

    auto items = AnimRequestManager::FindByType(RewardType::Item);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].amount, 1);
    EXPECT_EQ(items[1].amount, 3);
    EXPECT_TRUE(AnimRequestManager::FindByType(RewardType::Currency).empty())
        << "currency requests are kept apart from the others";
    auto coins = AnimRequestManager::FindByCurrency(kCoin);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].amount, 10);
    EXPECT_EQ(coins[1].amount, 30);

    // Each removal takes out both matching entries, first and last alike, and leaves the one
    // between them: the chest in one list, the cash in the other.
    AnimRequestManager::RemoveByType(RewardType::Item);
    AnimRequestManager::RemoveByCurrency(kCoin);
    ASSERT_EQ(Manager().requests.size(), 1u);
    EXPECT_EQ(Manager().requests[0].type, RewardType::Chest);
    ASSERT_EQ(Manager().currencyRequests.size(), 1u);
    EXPECT_EQ(Manager().currencyRequests[0].currencyId.id, kCash);
}

// Subscribing sends a notification of that type at once, to the handlers already there as well as
// to the new one. Handlers must therefore expect repeated calls with no new request behind them.
TEST_F(AnimRequestManagerTest, NotifyReachesTheObserversOfThatTypeAndSubcribeWakesThemAll) {
    Listener coinsA, coinsB, items;
    AnimRequestManager::Subcribe(&coinsA, RewardType::Currency);
    AnimRequestManager::Subcribe(&items, RewardType::Item);
    ASSERT_EQ(coinsA.heard.size(), 1u) << "subscribing notifies at once";
    EXPECT_EQ(coinsA.heard[0].data, static_cast<IObservable*>(&Manager()));
    EXPECT_EQ(coinsA.heard[0].scopes, Scopes{"Currency"});

    AnimRequestManager::Subcribe(&coinsB, RewardType::Currency);
    EXPECT_EQ(coinsA.heard.size(), 2u) << "a new handler of a type wakes every handler of that type";
    EXPECT_EQ(coinsB.heard.size(), 1u);
    EXPECT_EQ(items.heard.size(), 1u);

    // Only the Item handler moves from 1 to 2. The Currency handlers keep the counts they had
    // after subscribing.
    AnimRequestManager::Notify(RewardType::Item);
    ASSERT_EQ(items.heard.size(), 2u);
    EXPECT_EQ(items.heard[1].scopes, Scopes{"Item"});
    EXPECT_EQ(coinsA.heard.size(), 2u);

    AnimRequestManager::Unsubcribe(&coinsA);
    AnimRequestManager::Notify(RewardType::Currency);
    EXPECT_EQ(coinsA.heard.size(), 2u);
    EXPECT_EQ(coinsB.heard.size(), 2u);
    // The listeners are locals of this test while the manager is shared, so they are taken off
    // before they go out of scope. A later notification would otherwise reach a dead object.
    AnimRequestManager::Unsubcribe(&coinsB);
    AnimRequestManager::Unsubcribe(&items);
}

// Only the flag on top counts. Pushing true and then false blocks the animations, popping the
// false brings back the true below it, and an empty stack blocks them.
TEST_F(AnimRequestManagerTest, TheFlagStackAllowsFlyInsOverDialogsByItsLastFlag) {
    EXPECT_FALSE(AnimRequestManager::AllowAnimInDialog()) << "no flag pushed";
    AnimRequestManager::PushAnimFlag(true);
    EXPECT_TRUE(AnimRequestManager::AllowAnimInDialog());
    AnimRequestManager::PushAnimFlag(false);
    EXPECT_FALSE(AnimRequestManager::AllowAnimInDialog());
    AnimRequestManager::PopAnimFlag();
    EXPECT_TRUE(AnimRequestManager::AllowAnimInDialog());
    AnimRequestManager::PopAnimFlag();
    EXPECT_FALSE(AnimRequestManager::AllowAnimInDialog());
}

TEST_F(AnimRequestManagerTest, PopAnimFlagOnAnEmptyStackLogsAndChangesNothing) {
    test::LogRecorder log;
    EXPECT_NO_THROW(AnimRequestManager::PopAnimFlag());
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "List is empty!"));
    EXPECT_TRUE(Manager().animsFlags.empty());
    // The stack still works as a stack afterwards.
    AnimRequestManager::PushAnimFlag(true);
    EXPECT_TRUE(AnimRequestManager::AllowAnimInDialog());
    AnimRequestManager::PopAnimFlag();
    EXPECT_FALSE(AnimRequestManager::AllowAnimInDialog());
    // Still exactly one error: the second pop had a flag to remove, and asking an empty stack for
    // its answer does not log one.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "List is empty!"), 1);
}

TEST_F(AnimRequestManagerTest, ScopesAreTheTypesMemberNames) {
    EXPECT_EQ(AnimRequestManager::ScopeOf(RewardType::Currency), "Currency");
    EXPECT_EQ(AnimRequestManager::ScopeOf(RewardType::Item), "Item");
    EXPECT_EQ(AnimRequestManager::ScopeOf(RewardType::Chest), "Chest");
    // A value without a member name falls back to its number as text, so it still yields a scope.
    EXPECT_EQ(AnimRequestManager::ScopeOf(static_cast<RewardType>(9)), "9");
}

}  // namespace
}  // namespace gatehold
