/*
 * Turns one shop's current offer into cells and a cell's press into a purchase. Creation picks a
 * default template, then UpdateShopItems binds the cells and routes their presses back to the
 * virtual OnBuyItem. While the screen is enabled, a rotating shop with a countdown text is driven
 * by the tick, which rewrites the time and rebuilds the cells once a new offer is drawn. The
 * shop's record is looked up again by id when needed, not kept across calls.
 */
#include "progression/shops/ui/UIShop.h"

#include "framework/items/Item.h"
#include "framework/items/UserCurrency.h"
#include "framework/items/UserInventory.h"
#include "framework/util/Helper.h"
#include "framework/util/NullReferenceError.h"
#include "platform/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "progression/ChestAsset.h"
#include "progression/shops/Shop.h"
#include "progression/shops/ShopDetail.h"
#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"
#include "progression/shops/UserShop.h"

namespace gatehold {
namespace {

// The cell of a cell prefab; none (logged) for a path that builds no cell.
UIShopItem* CellOfPrefab(const TemplateRef& cellTemplate) {
    // An empty template is normal and stays silent. The result is the prefab's own component, to
    // be cloned and not bound to an offer.
    if (!cellTemplate) return nullptr;
    platform::GameObject* prefab = platform::Resources::LoadPrefab(cellTemplate.path);
    UIShopItem* cell = prefab ? prefab->GetComponent<UIShopItem>() : nullptr;
    if (!cell) platform::Log::Error("UIShop: the cell template \"" + cellTemplate.path + "\" is not a prefab with a shop cell");
    return cell;
}

}  // namespace

UIShopItem* UIShop::ShopItemContainer::GetTemplate(ShopItem* const& item) {
    // The most specific template wins: the subclass's choice, the offer's own prefab, the
    // shop-wide default, then the base container's. An own prefab that gives no cell falls through
    // to the default.
    if (item) {
        if (UIShopItem* custom = shop_.GetCustomTemplate(*item)) return custom;
        if (const ShopItemDetail* detail = item->Detail())
            if (UIShopItem* own = CellOfPrefab(detail->cellTemplate)) return own;
    }
    if (defaultTemplate) return defaultTemplate.Get();
    return UIListContainer::GetTemplate(item);
}

void UIShop::MissingParts(std::vector<std::string>&) const {}

Shop* UIShop::GetShop() const {
    UserShop* block = UserShop::Ins();
    return block ? block->FindShop(shopId) : nullptr;
}

std::vector<UIShopItem*> UIShop::UIShopItems() const {
    std::vector<UIShopItem*> cells;
    for (const auto& cell : items_.uiList)
        if (cell && cell->gameObject().ActiveSelf()) cells.push_back(cell.Get());
    return cells;
}

void UIShop::OnCreated() {
    // A cell left over keeps its "Cell N" name: gone, it cannot shadow the next offer's cell.
    items_.destroyRedundant = true;
    platform::GameObject* parent = container ? container.Get() : &gameObject();
    // The default template has to be settled before UpdateShopItems runs at the end, since
    // GetTemplate falls back on it for the cells.
    const Shop* shop = GetShop();
    const ShopDetail* detail = shop ? shop->Detail() : nullptr;
    if (detail) items_.defaultTemplate = platform::Ref<UIShopItem>(CellOfPrefab(detail->cellTemplate));
    if (!items_.defaultTemplate) {
        // The layout's first cell is the template of the others and never shows an offer itself.
        const auto cells = parent->GetComponentsInChildren<UIShopItem>(true);
        if (!cells.empty()) {
            items_.defaultTemplate = platform::Ref<UIShopItem>(cells.front());
            cells.front()->gameObject().SetActive(false);
        }
    }
    UpdateShopItems();
}

void UIShop::UpdateShopItems() {
    platform::GameObject* parent = container ? container.Get() : &gameObject();
    UserShop* block = UserShop::Ins();
    std::vector<ShopItem*> offer;
    if (block && block->FindShop(shopId)) offer = block->FindByGroup(shopId);
    offer = SortShopItems(std::move(offer));
    const Shop* shop = GetShop();
    const ShopDetail* detail = shop ? shop->Detail() : nullptr;
    items_.ReplaceNewTemplate = detail && detail->flushOnUpdate;
    int index = 0;
    // The press handler outlives this call, so it holds a Ref and tests it before use; index is
    // captured by reference and is valid only while this call is running.
    platform::Ref<UIShop> self(this);
    items_.SetList(parent, offer, ShopItemContainer::OnUpdate([&index, self](ShopItem* const& item, UIShopItem& cell) {
                       cell.gameObject().SetName("Cell " + std::to_string(++index));
                       cell.onBuyClick = [self](UIShopItem& pressed) {
                           if (self) self->OnBuyItem(pressed);
                       };
                       if (item) cell.SetData(*item);
                   }));
    // A layout group lays out again only when told: cells come and go without its noticing.
    if (auto* layout = parent->GetComponent<platform::LayoutGroup>()) layout->SetDirty();
}

void UIShop::OnEnable() {
    const Shop* shop = GetShop();
    // The same tick drives the countdown and the rebuild, so a shop without a countdown text gets
    // neither from here.
    if (shop && shop->RefreshEnabled() && refreshTimeText) {
        tick_.Hook(*this, [this] { OnTick(); });
        WriteRefreshTime();
    }
}

void UIShop::OnDisable() { tick_.Unhook(); }

void UIShop::OnDestroy() { tick_.Unhook(); }

void UIShop::WriteRefreshTime() {
    const Shop* shop = GetShop();
    if (platform::Text* text = refreshTimeText.Get(); text && shop) text->SetText(Helper::ToHourFormat(shop->LastSeconds()));
}

void UIShop::OnTick() {
    WriteRefreshTime();
    Shop* shop = GetShop();
    // Due means strictly past: at the very instant the offer is not rebuilt yet.
    if (!shop || !shop->CanRefresh()) return;
    // GetShop has just found the record, so the block exists here. When ActiveShop returns false
    // the cells stay as they are; otherwise they are rebound, and the countdown written above for
    // the old offer is written again.
    if (!UserShop::Ins()->ActiveShop(shopId, false)) return;
    UpdateShopItems();
    WriteRefreshTime();
}

void UIShop::OnBuyItem(UIShopItem& cell) { Purchase(cell); }

bool UIShop::Purchase(UIShopItem& cell) {
    // Listeners hear of the press even when nothing can be bought, and the offer is read only
    // after they have run, so the checks below see a change they make.
    onShopItemSelected.Invoke(cell);
    ShopItem* item = cell.GetShopItem();
    const ShopItemDetail* detail = item ? item->Detail() : nullptr;
    // Sold out, short of the price, or delivering nothing: the selection was all.
    if (!detail || UserShop::CanBuy(detail->id) != ShopPurchase::Done) return false;
    bool bought = false;
    switch (detail->type) {
        case ShopItemType::Currency:
            bought = ApplyBuyCurrency(*item);
            break;
        case ShopItemType::Chest:
            bought = ApplyBuyChest(*item);
            break;
        case ShopItemType::Item:
            bought = ApplyBuyItem(*item);
            break;
        default:
            break;
    }
    if (bought) onBuyShopItem.Invoke(cell);
    return bought;
}

bool UIShop::ApplyBuyItem(ShopItem& item) {
    const ShopItemDetail& detail = *item.Detail();
    // A refusal by Buy raises no event. The item is looked up only after the delivery, when a
    // first purchase can be found too. If the lookup finds none, the event is skipped but the
    // result is still true, because the purchase went through.
    if (UserShop::Buy(detail.id) != ShopPurchase::Done) return false;
    if (Item* bought = UserInventory::Ins()->Find(detail.contentId)) onBuyItem.Invoke(item, *bought);
    return true;
}

bool UIShop::ApplyBuyCurrency(ShopItem& item) {
    const ShopItemDetail& detail = *item.Detail();
    if (UserShop::Buy(detail.id) != ShopPurchase::Done) return false;
    if (Currency* bought = UserCurrency::Ins()->Get(detail.contentId)) onBuyCurrency.Invoke(item, *bought);
    return true;
}

bool UIShop::ApplyBuyChest(ShopItem& item) {
    const ShopItemDetail& detail = *item.Detail();
    if (UserShop::Buy(detail.id) != ShopPurchase::Done) return false;
    if (const ChestDetail* chest = ChestAsset::Ins()->Find(detail.contentId)) onBuyChest.Invoke(item, *chest);
    return true;
}

}  // namespace gatehold
