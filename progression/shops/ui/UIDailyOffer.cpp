/*
 * Runs the daily offer on top of UIShop. The shop id from the layout is first exchanged for that
 * of the daily offer, and OnEnable checks it again each time the screen shows. A press goes
 * through the base's purchase; listeners on the base's events then add animations, quest progress,
 * the FireStore update and tracking, split by what was bought. Chests take a path of their own,
 * with contents made by ShopRank, and a rewarded ad can force a new offer.
 */
#include "progression/shops/ui/UIDailyOffer.h"

#include "battle/GameConfig.h"
#include "framework/data/LocalData.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "framework/rewards/RewardType.h"
#include "matches/FireStore.h"
#include "platform/engine/Resources.h"
#include "presentation/effects/AnimRequest.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/effects/CurrencyAnimRequest.h"
#include "presentation/effects/CurrencyParticle.h"
#include "progression/ChestAsset.h"
#include "progression/CurrencyFacade.h"
#include "progression/CurrencyShortfall.h"
#include "progression/RarityConfig.h"
#include "progression/RewardCallbackReceiver.h"
#include "progression/quests/GameActions.h"
#include "progression/quests/UserQuest.h"
#include "progression/shops/DailyOffer.h"
#include "progression/shops/Shop.h"
#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"
#include "progression/shops/UserShop.h"
#include "progression/shops/ShopRank.h"
#include "services/AdsManager.h"
#include "services/analytics/TrackingController.h"
#include "services/analytics/TrackingManager.h"

namespace gatehold {
namespace {

// Slot 2 gives "DO_Slot_2", the place both TrackingDailyOffer calls report.
std::string SlotName(const ShopItemDetail& detail) { return "DO_Slot_" + std::to_string(detail.slot); }

// The hero a card fragment is of; none for any other item.
Hero* HeroOfCard(Item& item) {
    // The cast sorts out items that are no fragment. The fragment's "Hero" reference gives an id
    // that is looked up in the inventory, so a hero with no record there gives none as well.
    auto* fragment = dynamic_cast<CardFragment*>(&item);
    const ReferenceDetail* reference = fragment ? fragment->Reference("Hero") : nullptr;
    UserInventory* inventory = UserInventory::Ins();
    return reference && inventory ? inventory->Find<Hero>(reference->referenceId) : nullptr;
}

}  // namespace

void UIDailyOffer::OnCreated() {
    // The id is exchanged before the base's OnCreated, so that whatever the base sets up is for
    // the daily offer's shop and not for the one named in the layout.
    dailyOfferShopId = ShopRank::DailyOfferShopId(shopId);
    shopId = dailyOfferShopId;
    DailyOffer::Take(shopId);
    UIShop::OnCreated();
    // The listeners hold a Ref and test it, so an event raised after the screen is gone does
    // nothing.
    platform::Ref<UIDailyOffer> self(this);
    onShopItemSelected.Add([self](UIShopItem& cell) {
        if (self) self->OnShopItemSelected(cell);
    });
    onBuyShopItem.Add([self](UIShopItem& cell) {
        if (self) self->OnBuyShopItem(cell);
    });
    onBuyItem.Add([self](ShopItem& shopItem, Item& item) {
        if (self) self->OnBoughtItem(shopItem, item);
    });
    onBuyCurrency.Add([self](ShopItem& shopItem, Currency& currency) {
        if (self) self->OnBoughtCurrency(shopItem, currency);
    });
}

void UIDailyOffer::OnEnable() {
    if (UserShop* block = UserShop::Ins()) {
        // The old id and whether its offer was empty are noted before Follow, as the outcome is
        // compared with them. A change from shop 7 to 8 rebuilds the cells, and so does an offer
        // that was empty; the same id with items already in place does not.
        const int32_t before = shopId;
        const bool wasEmpty = block->FindByGroup(before).empty();
        shopId = DailyOffer::Follow(before);
        dailyOfferShopId = shopId;
        if (shopId.id != before || wasEmpty) UpdateShopItems();
    }
    // The base comes last, so it is enabled with the id just settled.
    UIShop::OnEnable();
}

// Walks from the offer to a cell prefab: the content item, the player's record of that card, the
// hero it refers to, the hero's rarity and the prefab the rarity names. The hero is reached
// through the inventory, so a card without a record there has no special cell. A break anywhere in
// the chain gives null, which leaves the shop's own cell in use.
UIShopItem* UIDailyOffer::GetCustomTemplate(const ShopItem& item) {
    const ShopItemDetail* detail = item.Detail();
    if (!detail || detail->type != ShopItemType::Item) return nullptr;
    const ItemAsset* items = ItemAsset::Ins();
    const ItemDetail* content = items ? items->Find(detail->contentId) : nullptr;
    if (!content || content->definitionId != cardItemId.id) return nullptr;
    UserInventory* inventory = UserInventory::Ins();
    Item* card = inventory ? inventory->Find(detail->contentId) : nullptr;
    const Hero* hero = card ? HeroOfCard(*card) : nullptr;
    const GameConfig* config = GameConfig::Ins();
    const RarityConfig* rarity = hero && config ? config->FindRarity(hero->Rarity()) : nullptr;
    if (!rarity || !rarity->cardShopItem) return nullptr;
    // A rarity without a cell of its own keeps the shop's cell, quietly.
    if (!platform::Resources::HasPrefab(rarity->cardShopItem.path)) return nullptr;
    platform::GameObject* prefab = platform::Resources::LoadPrefab(rarity->cardShopItem.path);
    return prefab ? prefab->GetComponent<UIShopItem>() : nullptr;
}

void UIDailyOffer::OnBuyItem(UIShopItem& cell) {
    // Stays in scope for the whole of the base's handling, so saves made during it belong to the
    // same group as the purchase.
    LocalData::WriteTogether together;
    UIShop::OnBuyItem(cell);
}

void UIDailyOffer::OnShopItemSelected(UIShopItem& cell) {
    const ShopItemDetail* detail = cell.Detail();
    // An offer the player can pay is left to the purchase; this listener answers a shortfall
    // alone.
    if (!detail || cell.UserCanPay()) return;
    UserCurrency* currencies = UserCurrency::Ins();
    OfferShortfall(currencies ? currencies->Get(detail->price.currencyId) : nullptr, static_cast<double>(detail->price.value));
}

void UIDailyOffer::OnBuyShopItem(UIShopItem& cell) {
    const ShopItemDetail* detail = cell.Detail();
    if (!detail) return;
    std::string label = "Diamond";
    const Currency* coin = Coin::Currency();
    const bool particles = CurrencyParticle::Exists();
    // Price 0 is tested before the currency, so a free offer is not credited to the currency its
    // price names. It gets no burst and no purchase report. A price of 200 in coins gives "Coin",
    // and any other priced offer keeps "Diamond".
    if (detail->price.value == 0) {
        label = "Free";
    } else if (coin && coin->Id() == detail->price.currencyId) {
        label = "Coin";
        if (particles) CurrencyParticle::PlayCoin(cell.gameObject().transform);
    } else if (particles) {
        CurrencyParticle::PlayCash(cell.gameObject().transform);
    }
    // Free claims count for the quest too, unlike the purchase tracking below.
    UserQuest::DoAction(GameActions::ClaimOrPurchaseDaillyOffer(), 1);
    if (const ShopItem* item = cell.GetShopItem()) FireStore::UpdateDailyOfferShopItem(*item);
    if (label != "Free") TrackingController::TrakingBuyDailyOffer(label, detail->Report());
}

// The shop item must carry its detail. When the asset does not know the content, the animation is
// still requested, with an empty template; the tracking, in contrast, needs a card whose hero is
// found.
void UIDailyOffer::OnBoughtItem(ShopItem& shopItem, Item& item) {
    const ShopItemDetail& detail = *shopItem.Detail();
    if (RewardCallbackReceiver::CheckNewCard(item))
        if (UserInventory* inventory = UserInventory::Ins()) inventory->Save();
    const ItemAsset* items = ItemAsset::Ins();
    const ItemDetail* content = items ? items->Find(detail.contentId) : nullptr;
    AnimRequestManager::AddRequest(AnimRequest(RewardType::Item, content ? content->uiTemplate : TemplateRef{}, detail.contentValue));
    AnimRequestManager::Notify(RewardType::Item);
    if (const Hero* hero = HeroOfCard(item))
        TrackingController::TrackingDailyOffer("Hero_Card_" + hero->Name(), detail.contentValue, "Shop_DO", SlotName(detail));
}

// The counterpart of OnBoughtItem for a currency: the amount animated and the amount tracked are
// both the offer's contentValue.
void UIDailyOffer::OnBoughtCurrency(ShopItem& shopItem, Currency& currency) {
    const ShopItemDetail& detail = *shopItem.Detail();
    AnimRequestManager::AddRequest(CurrencyAnimRequest(currency, detail.contentValue));
    AnimRequestManager::Notify(RewardType::Currency);
    TrackingController::TrackingDailyOffer(currency.ToString(), detail.contentValue, "Shop_DO", SlotName(detail));
}

// Buys a chest with contents adjusted by ShopRank in place of the asset's own. A chest the asset
// lacks fails before anything is spent. The adjusted copy lives on this stack frame, so a listener
// of onBuyChest must not keep its address.
bool UIDailyOffer::ApplyBuyChest(ShopItem& item) {
    const ShopItemDetail& detail = *item.Detail();
    const ChestAsset* chests = ChestAsset::Ins();
    const ChestDetail* chest = chests ? chests->Find(detail.contentId) : nullptr;
    if (!chest) return false;
    const ChestDetail contents = ShopRank::ChestForRank(*chest);
    // The opening reports its contents as the daily offer's.
    TrackingManager::chestDO = true;
    // The flag has to be up before Buy, because Buy opens the chest within the same call. A
    // refused purchase takes it down again, so it does not stay up for a chest that was never
    // opened here.
    if (UserShop::Buy(detail.id, &contents) != ShopPurchase::Done) {
        TrackingManager::chestDO = false;
        return false;
    }
    onBuyChest.Invoke(item, contents);
    return true;
}

void UIDailyOffer::RefreshShop() {
    AdsManager* ads = AdsManager::Ins();
    if (!ads) return;
    platform::Ref<UIDailyOffer> self(this);
    ads->ShowRewardedAds([self](bool rewarded, AdsManager::AdError) {
        // The answer comes through a callback, by which time the screen may be gone. In that case,
        // or without a reward, the offer stays as it is.
        if (!rewarded || !self) return;
        UserShop* block = UserShop::Ins();
        // Forcing draws a new offer before the old one is due and restarts its period, so the
        // cells and the shown refresh time both have to be renewed. An id the asset has no shop
        // for ends here, with nothing tracked.
        if (!block || !block->ActiveShop(self->shopId, true)) return;
        self->UpdateShopItems();
        self->WriteRefreshTime();
        TrackingController::TrackingResetDO();
    });
}

}  // namespace gatehold
