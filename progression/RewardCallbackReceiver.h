#pragma once
// The game's one listener of what the reward handler grants, whoever granted it: the first
// fragment of a hero the player lacks unlocks the hero, the cloud document gets the new cash,
// cards and keys, the player is shown what came in and every result flies to its counter. A
// granted package also removes ads, shows its own dialog and mirrors the package fields; an
// opened chest counts for the quests, plays its opening and then shows its contents.
//
// Each handler's changes (an unlocked hero, the ad removal, the quest count) go out in one write
// with whatever the caller writes around the grant.
#include <cstdint>
#include <functional>

#include "framework/rewards/RewardHandler.h"
#include "framework/rewards/RewardResults.h"
#include "platform/engine/Component.h"

namespace gatehold {

class ChestDetail;
class IAPPackage;
class Item;

class RewardCallbackReceiver : public platform::Component {
    GATEHOLD_TYPE(RewardCallbackReceiver)
public:
    // The package dialogs of the VIP and shop screens, called through here so that a test can
    // see which were asked for. A clean start puts the real ones back.
    struct PackageDialogs {
        std::function<void()> showVipConfirm;
        std::function<void(const IAPPackage&, const RewardResults&)> showCashPackageInfo;
    };
    static PackageDialogs& Dialogs();

    static void OnReceiveReward(RewardResults& rewardResults);
    static void OnOpenChest(const ChestDetail& chest, RewardResults& rewardResults,
                            RewardHandler::CompletedCallback onCompleted);
    static void OnConsumedIAPPackage(const IAPPackage& iapPackage, RewardResults& rewardResults);

    // Marks New every item result whose fragment unlocked its hero; a result that fails is
    // left as it is. True when a hero was unlocked.
    static bool CheckUnlockHero(RewardResults& rewardResults);
    // When the item is a card fragment of a hero the player does not own (amount 0): the hero
    // card's amount becomes 1. True then.
    static bool CheckNewCard(Item& item);
    // Every result, in order, as a fly-in request.
    static void AddAnimRequests(const RewardResults& rewardResults);

protected:
    // Takes the three events over from whatever listened before.
    void OnCreated() override;
};

}  // namespace gatehold
