/*
 * Builds a shop's offer from the authored items, holds it as player data and sells from it.
 * ActiveShop does the rebuild: it clears the shop's items, adds what DrawOffer picks, moves the
 * refresh time on and tells listeners. OnLoad runs it at a first launch, and callers such as
 * DailyOffer can force it. Buy leaves the checks to CanBuy, then takes stock, payment and delivery
 * in that order.
 */
#include "progression/shops/UserShop.h"

#include <limits>
#include <map>
#include <utility>

#include "framework/boot/GlobalConfig.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "framework/rewards/RewardHandler.h"
#include "framework/util/NullReferenceError.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "progression/ChestAsset.h"
#include "progression/shops/ShopAsset.h"

namespace gatehold {
namespace {

bool Verbose() {
    const GlobalConfig* config = GlobalConfig::Ins();
    return config && config->verboseLog;
}

// The draws have a stream of their own: an offer drawn at the boot or on a screen must not change
// what the next match draws. It is seeded by the run's seed, a salt, and the instant of the
// draw, so the same run draws the same offers and each rotation draws anew.
platform::Random OwnStream(uint64_t salt) {
    const auto now = static_cast<uint64_t>(platform::WallClock::Current()->UtcNow().Ticks());
    // Multiplying by large odd constants spreads neighbouring salts and instants over the high
    // bits, and unsigned overflow just wraps. Two draws with the same salt at the same tick start
    // from the same seed.
    return platform::Random(platform::Random::Default().SeedValue() ^ (salt * 0x9E3779B97F4A7C15ULL) ^ (now * 0xBF58476D1CE4E5B9ULL));
}

// Salts above every shop id.
constexpr uint64_t kItemIdSalt = 1ULL << 40;

// The list must not be empty, since the index has to name an element. The pick is erased from the
// list, so repeated calls on it draw without repeats.
template <class T>
const T* PopRandom(std::vector<const T*>& list, platform::Random& stream) {
    const auto index = static_cast<size_t>(stream.Range(0, static_cast<int32_t>(list.size())));
    const T* picked = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return picked;
}

}  // namespace

void UserShop::OnInit() {
    BaseUserDataGroup::OnInit();
    firstLaunch = true;
}

void UserShop::OnLoad() {
    BaseUserDataGroup::OnLoad();
    // Existing offers stay as loaded when firstLaunch is unset or the shop asset is unavailable.
    if (!MissingAssets().empty() || !firstLaunch) return;
    for (const ShopDetail* shop : GroupDetails())
        if (shop && shop->activeOnLoad) ActiveShop(shop, false);
}

std::vector<std::string> UserShop::MissingAssets() const { return UnavailableAssets<ShopAsset>(); }

std::vector<const ShopItemDetail*> UserShop::DrawOffer(const ShopDetail& shop) const {
    // Going through uint32_t keeps a negative id out of the upper 32 bits: -1 becomes 4294967295,
    // still below kItemIdSalt.
    platform::Random stream = OwnStream(static_cast<uint64_t>(static_cast<uint32_t>(shop.id)));
    std::vector<const ShopItemDetail*> pool = DetailsByGroup(shop.id);
    std::erase(pool, nullptr);
    if (shop.type == ShopType::Slot) {
        // Groups in order of each slot number's first appearance.
        std::vector<int32_t> order;
        std::map<int32_t, std::vector<const ShopItemDetail*>> bySlot;
        // Items with slots 2, 1, 2 form two groups, and the offer holds one item of slot 2 and
        // then one of slot 1; the map alone would put slot 1 first. Items without a slot share the
        // group -1. A group exists only once it has a member, as PopRandom needs.
        for (const ShopItemDetail* item : pool) {
            auto& members = bySlot[item->slot];
            if (members.empty()) order.push_back(item->slot);
            members.push_back(item);
        }
        std::vector<const ShopItemDetail*> offer;
        for (int32_t slot : order) offer.push_back(PopRandom(bySlot[slot], stream));
        return offer;
    }
    const int32_t maxSlot = shop.refreshConfig.maxSlot;
    // The whole pool is offered in its own order, with no random draw.
    if (maxSlot <= 0) return pool;
    std::vector<const ShopItemDetail*> always;
    std::vector<const ShopItemDetail*> rest;
    for (const ShopItemDetail* item : pool) (item->kind == ShopItemKind::AlwaysOne ? always : rest).push_back(item);
    std::vector<const ShopItemDetail*> offer;
    // With maxSlot 3, two AlwaysOne and five Many items, one AlwaysOne comes first and two Many
    // follow. The offer stays shorter than maxSlot when `rest` runs out.
    if (!always.empty()) offer.push_back(PopRandom(always, stream));
    while (offer.size() < static_cast<size_t>(maxSlot) && !rest.empty()) offer.push_back(PopRandom(rest, stream));
    return offer;
}

void UserShop::ActiveShop(const ShopDetail* shopDetail, bool force) {
    if (!shopDetail) throw NullReferenceError("Shop Detail is Null in Active Shop!");
    Shop& shop = GetOrCreate(*shopDetail);
    // A permanent shop never passes CanRefresh, so only `force` draws its items; its record exists
    // after GetOrCreate either way.
    if (!shop.CanRefresh() && !force) return;
    RemoveByGroup(shopDetail->id);
    for (const ShopItemDetail* item : DrawOffer(*shopDetail)) Add(CreateNew(*item));
    // Moved on before listeners run, so they read the new refresh time.
    shop.UpdateRefreshTime();
    Notify({std::to_string(shopDetail->id)});
    if (onShopRefresh) onShopRefresh(shop);
    dirty = true;
}

bool UserShop::ActiveShop(int32_t shopId, bool force) {
    const ShopDetail* detail = FindGroupDetail(shopId);
    if (!detail) {
        if (Verbose()) platform::Log::Warning("ActiveShop: Can not find shop detail id " + std::to_string(shopId));
        return false;
    }
    ActiveShop(detail, force);
    // Set even when the shop was not due, as the call above may still have created its record.
    dirty = true;
    return true;
}

bool UserShop::DeactiveShop(int32_t shopId) {
    // Looks for the player's record and not the authored detail, so a shop that was never
    // activated gives false.
    if (!FindShop(shopId)) {
        if (Verbose()) platform::Log::Warning("DeactiveShop: Can not find shop detail id " + std::to_string(shopId));
        return false;
    }
    // The refresh time is left alone, so an unforced activation before it is due does not refill
    // the shop.
    RemoveByGroup(shopId);
    dirty = true;
    return true;
}

int32_t UserShop::NewItemId() {
    // Seeded once, so later ids advance one stream. Seeding on each call would repeat an id within
    // the same clock tick.
    if (!idStreamSeeded_) {
        idStream_ = OwnStream(kItemIdSalt);
        idStreamSeeded_ = true;
    }
    return idStream_.Range(0, std::numeric_limits<int32_t>::max());
}

ShopItem* UserShop::AddShopItem(std::unique_ptr<ShopItem> item) { return Add(std::move(item)); }

Shop* UserShop::FindShop(int32_t shopId) const {
    auto it = groups.find(shopId);
    return it == groups.end() ? nullptr : it->second.get();
}

// The first failing check decides: an item both sold out and too expensive is SoldOut. Buy
// dereferences the same lookups without null checks, so a lookup added there needs its check here.
ShopPurchase UserShop::CanBuy(int32_t itemDetailId) {
    UserShop* block = Ins();
    ShopItem* item = block ? block->Find(itemDetailId) : nullptr;
    const ShopItemDetail* detail = item ? item->Detail() : nullptr;
    // Covers a missing block, an item outside the current offer and an offered item whose authored
    // detail is gone.
    if (!detail) return ShopPurchase::NotOnOffer;
    if (item->SoldOut()) return ShopPurchase::SoldOut;
    switch (detail->type) {
        case ShopItemType::Currency: {
            UserCurrency* currencies = UserCurrency::Ins();
            if (!currencies || !currencies->Get(detail->contentId)) return ShopPurchase::NoContent;
            break;
        }
        case ShopItemType::Item: {
            UserInventory* inventory = UserInventory::Ins();
            // Searches the player's inventory and not ItemAsset, so an authored item without an
            // entry there is refused.
            if (!inventory || !inventory->Find(detail->contentId)) return ShopPurchase::NoContent;
            break;
        }
        case ShopItemType::Chest: {
            const ChestAsset* chests = ChestAsset::Ins();
            if (!chests || !chests->Find(detail->contentId)) return ShopPurchase::NoContent;
            break;
        }
        default:
            return ShopPurchase::NoContent;
    }
    // A free item needs no wallet. Otherwise the exact price is enough: a balance of 100 buys at
    // 100.
    if (detail->price.value > 0) {
        UserCurrency* currencies = UserCurrency::Ins();
        Currency* wallet = currencies ? currencies->Get(detail->price.currencyId) : nullptr;
        if (!wallet) return ShopPurchase::NoCurrency;
        if (wallet->Value() < static_cast<double>(detail->price.value)) return ShopPurchase::TooExpensive;
    }
    return ShopPurchase::Done;
}

ShopPurchase UserShop::Buy(int32_t itemDetailId, const ChestDetail* chest) {
    const ShopPurchase verdict = CanBuy(itemDetailId);
    if (verdict != ShopPurchase::Done) return verdict;
    UserShop* block = Ins();
    ShopItem* item = block->Find(itemDetailId);
    const ShopItemDetail& detail = *item->Detail();
    const int32_t shopId = detail.shopId;

    LocalData::WriteTogether together;
    // Stock is taken first, so a refusal here leaves the balance and the content untouched.
    if (!item->OnBuy(1)) return ShopPurchase::SoldOut;
    if (detail.price.value > 0)
        UserCurrency::Ins()->Get(detail.price.currencyId)->AddValue(-static_cast<double>(detail.price.value), true,
                                                                 UnitApplyType::Single);
    switch (detail.type) {
        case ShopItemType::Currency:
            UserCurrency::Ins()->Get(detail.contentId)->AddValue(detail.contentValue, true, UnitApplyType::Single);
            break;
        case ShopItemType::Item: {
            UserInventory* inventory = UserInventory::Ins();
            inventory->AddAmount(detail.contentId, detail.contentValue, UnitApplyType::Single);
            inventory->Save();
            break;
        }
        case ShopItemType::Chest:
            // A chest passed in replaces the authored one, for example with a rank's contents, but
            // CanBuy still requires the authored chest to exist.
            RewardHandler::OpenChest(chest ? *chest : *ChestAsset::Ins()->Find(detail.contentId), detail.contentValue, nullptr);
            break;
        default:
            break;
    }
    // OnBuy has already notified the item's detail id; this tells those listening for the shop's
    // id.
    block->Notify({std::to_string(shopId)});
    block->Save();
    return ShopPurchase::Done;
}

// This and the lookups below read the shared ShopAsset and give null or an empty list without it,
// so DrawOffer then works on an empty pool.
const ShopItemDetail* UserShop::FindDetail(int32_t detailId) const {
    const ShopAsset* asset = ShopAsset::Ins();
    return asset ? asset->FindItem(detailId) : nullptr;
}

std::vector<const ShopItemDetail*> UserShop::Details() const {
    const ShopAsset* asset = ShopAsset::Ins();
    return asset ? asset->Datas() : std::vector<const ShopItemDetail*>{};
}

std::vector<const ShopItemDetail*> UserShop::DetailsByGroup(int32_t shopId) const {
    const ShopAsset* asset = ShopAsset::Ins();
    return asset ? asset->FindByGroup(shopId) : std::vector<const ShopItemDetail*>{};
}

const ShopDetail* UserShop::FindGroupDetail(int32_t shopId) const {
    const ShopAsset* asset = ShopAsset::Ins();
    return asset ? asset->FindShop(shopId) : nullptr;
}

const ShopDetail* UserShop::FindGroupDetail(const ShopItemDetail& item) const { return FindGroupDetail(item.shopId); }

std::vector<const ShopDetail*> UserShop::GroupDetails() const {
    const ShopAsset* asset = ShopAsset::Ins();
    return asset ? asset->Groups() : std::vector<const ShopDetail*>{};
}

}  // namespace gatehold
