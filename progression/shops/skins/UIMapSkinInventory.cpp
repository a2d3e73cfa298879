/*
 * Builds the map-skin screen from the saved block, the inventory and the shop. OnNotify is the one
 * rebuild: it fills the current-skin panel, then the owned list, then the sale list, and it
 * ignores its arguments, so OnCreated, OnEnable and OnBuySkin call it directly with none. Choosing
 * a skin comes back as a notice of the saved block, while a purchase is followed by a rebuild of
 * its own.
 */
#include "progression/shops/skins/UIMapSkinInventory.h"

#include "battle/GameConfig.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/Currency.h"
#include "framework/items/ItemAsset.h"
#include "framework/items/MapSkin.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "platform/ui/LayoutGroup.h"
#include "presentation/effects/CurrencyParticle.h"
#include "presentation/widgets/UIGreyEffect.h"
#include "progression/CurrencyFacade.h"
#include "progression/CurrencyShortfall.h"
#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"
#include "progression/shops/UserShop.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {
namespace {

// The first cell of the list is the template of the others and is never bound itself.
template <class UI, class List>
void TakeTemplate(List& list, platform::GameObject* container) {
    // A template taken earlier is kept, and a container without cells leaves the list without one.
    // The cell is hidden at once, so it does not show beside its clones.
    if (!container || list.Template) return;
    const auto cells = container->GetComponentsInChildren<UI>(true);
    if (cells.empty()) return;
    list.Template = platform::Ref<UI>(cells.front());
    cells.front()->gameObject().SetActive(false);
}

// Asks for a new arrangement after the cells have changed; without a container or a LayoutGroup on
// it nothing happens.
void LayOut(platform::GameObject* container) {
    if (auto* layout = container ? container->GetComponent<platform::LayoutGroup>() : nullptr) layout->SetDirty();
}

// A record with an amount of 0 counts as not owned. OwnedSkins makes the same test on the amount,
// so a skin it lists cannot stand on sale as well.
bool Owns(int32_t itemId) {
    const UserInventory* inventory = UserInventory::Ins();
    const Item* item = inventory ? inventory->Find(itemId) : nullptr;
    return item && item->Amount() > 0;
}

// The shop item's own name stands in when the item asset has no entry for contentId. Cell names
// and the purchase report both use the result, so they agree.
std::string ContentName(const ShopItemDetail& detail) {
    const ItemAsset* items = ItemAsset::Ins();
    const ItemDetail* content = items ? items->Find(detail.contentId) : nullptr;
    return content ? content->name : detail.name;
}

}  // namespace

void UIMapSkinInventory::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "currentMapSkin", currentMapSkin);
    Need(missing, "unlockedContainer", unlockedContainer);
    Need(missing, "lockedContainer", lockedContainer);
}

void UIMapSkinInventory::OnCreated() {
    // A cell left over keeps the name of the skin it showed: gone, it cannot shadow a live one.
    unlockedSkins.destroyRedundant = true;
    lockedSkins.destroyRedundant = true;
    // The templates have to be taken before the first rebuild below, which makes its cells from
    // them.
    TakeTemplate<UIMapSkin>(unlockedSkins, unlockedContainer.Get());
    TakeTemplate<UIShopItem>(lockedSkins, lockedContainer.Get());
    // Just the saved block's skin scope is followed. A change in the inventory or the shop is not
    // heard here, which is why OnBuySkin and OnEnable rebuild on their own.
    subscription_.Subscribe(UserSaveData::Ins(), this, false, {UIMapSkin::kScope});
    OnNotify(nullptr, {});
}

// Catches up with purchases and shop changes made while the screen was hidden.
void UIMapSkinInventory::OnEnable() { OnNotify(nullptr, {}); }

void UIMapSkinInventory::OnDestroy() { subscription_.Unsubscribe(this); }

std::vector<MapSkin*> UIMapSkinInventory::OwnedSkins() {
    UserInventory* inventory = UserInventory::Ins();
    const GameConfig* config = GameConfig::Ins();
    if (!inventory) return {};
    // Without a config the id to leave out is 0, the value UIMapSkin uses for a cell with no skin.
    const int32_t defaultSkin = config ? config->defaultMapSkin : 0;
    return inventory->FindAll<MapSkin>([&](const MapSkin& skin) { return skin.Amount() > 0 && skin.DetailId() != defaultSkin; });
}

std::vector<ShopItem*> UIMapSkinInventory::SaleItems() const {
    UserShop* block = UserShop::Ins();
    if (!block || !block->FindShop(mapSkinShop)) return {};
    std::vector<ShopItem*> sale;
    for (ShopItem* item : block->FindByGroup(mapSkinShop)) {
        const ShopItemDetail* detail = item ? item->Detail() : nullptr;
        // The quantity is tested against 0 and not for being above it: 3 and -1 both stay listed,
        // 0 drops out.
        if (detail && item->Quantity() != 0 && !Owns(detail->contentId)) sale.push_back(item);
    }
    return sale;
}

void UIMapSkinInventory::OnNotify(IObservable*, const Scopes&) {
    UserInventory* inventory = UserInventory::Ins();
    const UserSaveData* save = UserSaveData::Ins();
    const GameConfig* config = GameConfig::Ins();
    // The saved id goes through the config's GetMapSkinId before the lookup. With a block or the
    // config missing the panel gets null and shows no skin.
    if (UICurrentMapSkin* current = currentMapSkin.Get())
        current->SetData(inventory && save && config ? inventory->Find<MapSkin>(config->GetMapSkinId(save->currentMapSKin)) : nullptr);

    const std::vector<MapSkin*> owned = OwnedSkins();
    if (platform::GameObject* node = unlockedNode.Get()) node->SetActive(!owned.empty());
    if (platform::GameObject* list = unlockedContainer.Get()) {
        list->SetActive(!owned.empty());
        unlockedSkins.SetList(list, owned, UIListContainer<MapSkin*, UIMapSkin>::OnUpdate([](MapSkin* const& skin, UIMapSkin& cell) {
                                  cell.SetData(*skin);
                                  if (const ItemDetail* detail = skin->Detail()) cell.gameObject().SetName(detail->name);
                              }));
        LayOut(list);
    }

    const std::vector<ShopItem*> sale = SaleItems();
    if (platform::GameObject* node = lockedNode.Get()) node->SetActive(!sale.empty());
    if (platform::GameObject* list = lockedContainer.Get()) {
        list->SetActive(!sale.empty());
        // The cells keep their press handler after this rebuild has ended, so it holds a Ref to
        // the screen and tests it before use.
        platform::Ref<UIMapSkinInventory> self(this);
        lockedSkins.SetList(list, sale, UIListContainer<ShopItem*, UIShopItem>::OnUpdate([self](ShopItem* const& item, UIShopItem& cell) {
                                cell.SetData(*item);
                                if (const ShopItemDetail* detail = item->Detail()) cell.gameObject().SetName(ContentName(*detail));
                                // The greyed look of a skin the player cannot buy yet.
                                const platform::Button* buy = cell.buyButton.Get();
                                // Runs after SetData, so the look follows the button as it stands
                                // for this offer. It is set both ways: a cell greyed in one
                                // rebuild regains its colour in a later one when its button is
                                // pressable.
                                if (buy)
                                    for (UIGreyEffect* grey : buy->gameObject().GetComponentsInChildren<UIGreyEffect>(true))
                                        grey->SetOn(!buy->interactable);
                                cell.onBuyClick = [self](UIShopItem& pressed) {
                                    if (self) self->OnBuySkin(pressed);
                                };
                            }));
        LayOut(list);
    }
}

// Goes from checks to effects: ownership first, then the verdict of CanBuy, then the purchase, and
// after it the report, the rebuild and the burst. A return before Buy leaves the player's goods
// untouched.
void UIMapSkinInventory::OnBuySkin(UIShopItem& cell) {
    const ShopItemDetail* detail = cell.Detail();
    // A skin owned already is not sold again: nothing is taken.
    if (!detail || Owns(detail->contentId)) return;
    const ShopPurchase verdict = UserShop::CanBuy(detail->id);
    const Currency* coin = Coin::Currency();
    const Currency* cash = Cash::Currency();
    const bool inCoins = coin && coin->Id() == detail->price.currencyId;
    const bool inCash = cash && cash->Id() == detail->price.currencyId;
    const double price = static_cast<double>(detail->price.value);
    // A price out of reach is the one refusal answered with an offer. The others, such as SoldOut,
    // pass this branch and end quietly at the test in front of Buy.
    if (verdict == ShopPurchase::TooExpensive) {
        OfferShortfall(UserCurrency::Ins()->Get(detail->price.currencyId), price);
        return;
    }
    // Report and currency id are copied before the purchase, so the tracking call after it does
    // not read the offer again. The report carries the skin's name where the item asset has one.
    ShopItemReport report = detail->Report();
    report.definitionName = ContentName(*detail);
    const int32_t currencyId = detail->price.currencyId;
    // CanBuy takes nothing, and the result of Buy still decides: tracking and effects follow a
    // Done from both.
    if (verdict != ShopPurchase::Done || UserShop::Buy(detail->id) != ShopPurchase::Done) return;
    TrackingController::TrackingBuySkinMap(report, currencyId);
    platform::Transform& at = cell.buyButton ? cell.buyButton->gameObject().transform : cell.gameObject().transform;
    OnNotify(nullptr, {});
    if (CurrencyParticle::Exists()) {
        if (inCoins) CurrencyParticle::PlayCoin(at);
        if (inCash) CurrencyParticle::PlayCash(at);
    }
}

}  // namespace gatehold
