/*
 * Carries out what follows a grant. OnCreated hooks three static functions into RewardHandler, and
 * each of them unlocks heroes before it updates the cloud document, opens a dialog or queues the
 * fly-ins, because unlocking marks results as new and adds to the inventory. Each also opens a
 * LocalData::WriteTogether on its first line and holds it until it returns, so the saves made
 * along the way belong to one write.
 */
#include "progression/RewardCallbackReceiver.h"

#include <exception>
#include <string>

#include "framework/data/LocalData.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "matches/FireStore.h"
#include "platform/Log.h"
#include "platform/engine/EngineScopedState.h"
#include "presentation/effects/AnimRequestManager.h"
#include "progression/ChestDetail.h"
#include "progression/CurrencyFacade.h"
#include "progression/chests/ChestRewardDialog.h"
#include "progression/chests/OpenChestAnimDialog.h"
#include "progression/quests/GameActions.h"
#include "progression/quests/UserQuest.h"
#include "progression/rewards/RewardInfoDialog.h"
#include "progression/vip/CashPackageInfoDialog.h"
#include "progression/vip/VipDialogs.h"
#include "services/IAPPackage.h"
#include "services/UserStore.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

namespace {

RewardCallbackReceiver::PackageDialogs RealDialogs() {
    return {[] { VIPconfirmDialog::Show(); },
            [](const IAPPackage& package, const RewardResults& results) { CashPackageInfoDialog::Show(package, results); }};
}

// A clean start puts the real dialogs back over whatever a test put in.
struct DialogState {
    RewardCallbackReceiver::PackageDialogs dialogs = RealDialogs();
};

void SaveInventory() {
    // Without an inventory there is nothing to save, and the callers need no check of their own.
    if (UserInventory* inventory = UserInventory::Ins()) inventory->Save();
}

}  // namespace

RewardCallbackReceiver::PackageDialogs& RewardCallbackReceiver::Dialogs() {
    return platform::EngineScopedState<DialogState>().dialogs;
}

void RewardCallbackReceiver::OnCreated() {
    RewardHandler::onReceivedReward = &RewardCallbackReceiver::OnReceiveReward;
    RewardHandler::onConsumedIAPPackage = &RewardCallbackReceiver::OnConsumedIAPPackage;
    RewardHandler::onChestOpened = &RewardCallbackReceiver::OnOpenChest;
}

// Goes from the fragment through its "Hero" reference to the hero in the inventory; a gap anywhere
// on that path gives false. Only an amount of 0 passes, so a second fragment of the same hero in
// one grant finds 1 and is not new. Nothing is saved here, which is left to the caller.
bool RewardCallbackReceiver::CheckNewCard(Item& item) {
    auto* fragment = dynamic_cast<CardFragment*>(&item);
    if (!fragment) return false;
    const ReferenceDetail* reference = fragment->Reference("Hero");
    UserInventory* inventory = UserInventory::Ins();
    Hero* hero = reference && inventory ? inventory->Find<Hero>(reference->referenceId) : nullptr;
    if (!hero || hero->Amount() != 0) return false;
    hero->AddAmount(1, UnitApplyType::Single);
    return true;
}

bool RewardCallbackReceiver::CheckUnlockHero(RewardResults& rewardResults) {
    bool unlocked = false;
    for (const auto& result : rewardResults.rewards) {
        if (!result || result->Type() != RewardType::Item) continue;
        auto* itemResult = dynamic_cast<ItemRewardResult*>(result.get());
        if (!itemResult || !itemResult->Item()) continue;
        try {
            if (CheckNewCard(*itemResult->Item())) {
                // Reached only if the check did not throw, so a failed row is neither marked nor
                // counted as an unlock.
                result->SetNew(true);
                unlocked = true;
            }
        } catch (const std::exception& e) {
            // One bad row must not keep the others from their heroes.
            platform::Log::Error("RewardCallbackReceiver: the hero of " + result->Name() + " was not checked: " + e.what());
        }
    }
    // One save after the loop covers all the heroes unlocked in it, and a grant that unlocked none
    // writes nothing here.
    if (unlocked) SaveInventory();
    return unlocked;
}

void RewardCallbackReceiver::AddAnimRequests(const RewardResults& rewardResults) {
    for (const auto& result : rewardResults.rewards)
        if (result) AnimRequestManager::AddRequest(*result);
}

void RewardCallbackReceiver::OnReceiveReward(RewardResults& rewardResults) {
    LocalData::WriteTogether together;
    CheckUnlockHero(rewardResults);
    FireStore::UpdateRewards();
    // A single stat result is enough to keep the dialog closed, even when currencies or items came
    // with it. The fly-ins below are queued either way.
    if (!rewardResults.Contains(RewardType::Stat)) RewardInfoDialog::ShowRewards(rewardResults);
    AddAnimRequests(rewardResults);
    if (TrackingController::isOpenCardBattlePass) TrackingController::TrackingBattlePassOpenCard(rewardResults);
}

void RewardCallbackReceiver::OnOpenChest(const ChestDetail& chest, RewardResults& rewardResults,
                                         RewardHandler::CompletedCallback onCompleted) {
    LocalData::WriteTogether together;
    // Counted inside the joint write, so the quest progress goes out together with any hero the
    // chest unlocks.
    UserQuest::DoAction(GameActions::OpenChest(chest.id), 1);
    CheckUnlockHero(rewardResults);
    FireStore::UpdateRewards();

    // The rows are shown after the opening, by which time another grant may have refilled the
    // handler's list: the continuation keeps a copy made now.
    auto reveal = [results = rewardResults.Copy(), onCompleted = std::move(onCompleted)]() mutable {
        // A caller that passed a callback receives the copied results and decides what to show;
        // the reward dialog opens only when there is none.
        if (onCompleted)
            onCompleted(results);
        else
            ChestRewardDialog::ShowReward(results);
    };
    // When no opening dialog comes up there is no close to wait for, so the contents are revealed
    // at once in the other branch.
    if (OpenChestAnimDialog* opening = OpenChestAnimDialog::Show(chest)) {
        platform::Ref<OpenChestAnimDialog> self(opening);
        opening->onClosed = [self, reveal = std::move(reveal)]() mutable {
            // Once: a later close of the same dialog belongs to a later opening.
            auto run = std::move(reveal);
            // Clearing the handler can destroy the very closure that is running, captures
            // included. That is why the continuation was moved into a local first and nothing
            // captured is used after this line.
            if (self) self->onClosed = nullptr;
            run();
        };
    } else {
        reveal();
    }

    // Not part of the continuation: the requests are queued now, while the opening may still be on
    // screen.
    AddAnimRequests(rewardResults);
    TrackingController::TrackingOpenChest(chest, rewardResults);
}

void RewardCallbackReceiver::OnConsumedIAPPackage(const IAPPackage& iapPackage, RewardResults& rewardResults) {
    LocalData::WriteTogether together;
    CheckUnlockHero(rewardResults);

    // A substring test that minds upper and lower case: an id such as "pack.cash.small" takes this
    // branch, "pack.Cash" the other.
    if (iapPackage.productId.find("cash") != std::string::npos) {
        // Tested first because calling an empty std::function throws, which would skip the rest of
        // the handler.
        if (Dialogs().showCashPackageInfo) Dialogs().showCashPackageInfo(iapPackage, rewardResults);
        if (const Currency* cash = Cash::Currency()) FireStore::UpdateCurrency(*cash);
    } else {
        // A VIP membership has a confirmation of its own; the reward dialog lists whatever else
        // came and does not open for stats alone.
        const auto stats = rewardResults.FindAll(RewardType::Stat);
        // Only the first stat result is examined, so the VIP stat has to lead the stats for the
        // confirmation to open.
        const auto* first = stats.empty() ? nullptr : dynamic_cast<const StatRewardResult*>(stats.front().get());
        if (first && UserData::GetStatName(first->StatId()) == UserProperty::kVip && Dialogs().showVipConfirm)
            Dialogs().showVipConfirm();
        RewardInfoDialog::ShowRewards(rewardResults);
    }

    FireStore::UpdateRewards();
    // Any package removes the ads, whichever branch it took above. The stat is set and saved only
    // while it is 0, so later purchases skip the write.
    if (UserProperty::RemoveAds().AsInt() == 0) {
        UserProperty::SetRemoveAds(StatValue(1));
        if (UserData* stats = UserData::Ins()) stats->Save();
    }
    AddAnimRequests(rewardResults);
    FireStore::UpdatePaidIAP();
    if (!iapPackage.activeOnLoad) {
        const UserStore* store = UserStore::Ins();
        // No store or no record for this package means there is no end time to mirror, and the
        // update is left out.
        if (const InStorePackage* record = store ? store->Find(iapPackage.id) : nullptr)
            FireStore::UpdateActiveIAPPackage(record->DetailId(), record->promotionEndTime);
    }
    TrackingController::TrackingShopIAP(iapPackage, rewardResults);
}

}  // namespace gatehold
