/*
 * Shows one offer and keeps it current. SetData stores just the offer's id, then Subscribe follows
 * the price's currency and that offer in UserShop and draws at once; later notifications end in
 * UpdateUI. Disabling drops both subscriptions, and enabling takes them up again for the stored id
 * and redraws, so a cell that was switched off catches up on what it missed.
 */
#include "progression/shops/ui/UIShopItem.h"

#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/util/NumberExt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "progression/shops/ShopItem.h"
#include "progression/shops/ShopItemDetail.h"
#include "progression/shops/UserShop.h"

namespace gatehold {

void UIShopItem::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "nameText", nameText);
    Need(missing, "price", price);
    Need(missing, "buyButton", buyButton);
}

ShopItem* UIShopItem::GetShopItem() const {
    // The offer is looked up by id on each call, not held as a pointer, so once a rebuild drops it
    // callers get null instead of a dead record.
    if (detailId_ == 0) return nullptr;
    UserShop* shop = UserShop::Ins();
    return shop ? shop->Find(detailId_) : nullptr;
}

const ShopItemDetail* UIShopItem::Detail() const {
    const ShopItem* item = GetShopItem();
    return item ? item->Detail() : nullptr;
}

bool UIShopItem::OutStock() const {
    const ShopItem* item = GetShopItem();
    return item && item->SoldOut();
}

bool UIShopItem::UserCanPay() const {
    const UIPrice* tag = price.Get();
    return tag && tag->UserCanPay();
}

void UIShopItem::OnCreated() {
    if (platform::Button* button = buyButton.Get()) {
        platform::Ref<UIShopItem> self(this);
        // onBuyClick is read at the moment of the press, so the shop may set or replace it long
        // after this hook is made.
        click_.Hook(*button, [self] {
            if (self && self->onBuyClick) self->onBuyClick(*self);
        });
    }
}

void UIShopItem::OnEnable() { Subscribe(); }

void UIShopItem::OnDisable() { Unsubscribe(); }

void UIShopItem::OnDestroy() {
    Unsubscribe();
    click_.Unhook();
}

void UIShopItem::SetData(const ShopItem& shopItem) {
    // Compared before detailId_ is overwritten: UpdateUI builds a picture only when itemView_ is
    // empty, so another offer's picture would otherwise stay. Rebinding the same id keeps the
    // view.
    if (shopItem.DetailId() != detailId_ && itemView_) {
        platform::Engine::Destroy(itemView_.Get());
        itemView_.Reset();
    }
    detailId_ = shopItem.DetailId();
    Subscribe();
}

void UIShopItem::Subscribe() {
    const ShopItemDetail* detail = Detail();
    if (!detail) return;
    UserCurrency* currencies = UserCurrency::Ins();
    const Currency* currency = currencies ? currencies->Get(detail->price.currencyId) : nullptr;
    if (currency) currencySub_.Subscribe(currencies, this, false, {currency->Name()});
    shopSub_.Subscribe(UserShop::Ins(), this, false, {std::to_string(detailId_)});
    UpdateUI();
}

void UIShopItem::Unsubscribe() {
    currencySub_.Unsubscribe(this);
    shopSub_.Unsubscribe(this);
}

void UIShopItem::OnNotify(IObservable*, const Scopes&) { UpdateUI(); }

void UIShopItem::UpdateUI() {
    const ShopItem* item = GetShopItem();
    const ShopItemDetail* detail = item ? item->Detail() : nullptr;
    if (!detail) return;
    const TemplateRef itemTemplate = detail->ItemTemplate();
    if (itemTemplate && itemViewContainer) {
        if (!itemView_) {
            platform::GameObject* view = platform::Resources::Instantiate(itemTemplate.path, itemViewContainer.Get());
            if (view) {
                view->transform.SetLocalPosition({0, 0, 0});
                itemView_ = platform::Ref<platform::GameObject>(view);
            }
        }
    } else if (platform::Image* image = icon.Get()) {
        image->sprite = detail->Icon().path;
        if (nativeSize) image->SetNativeSize();
    }
    if (platform::Text* value = valueText.Get()) {
        // With alwaysShowValue off, an amount of 1 hides the text while 5 shows it.
        value->gameObject().SetActive(alwaysShowValue || detail->contentValue > 1);
        value->SetText(NumberExt::ToShortString(detail->contentValue, 6));
    }
    if (platform::Text* name = nameText.Get()) name->SetText(detail->name);
    // The price goes in before the button is set, because UserCanPay asks this same widget;
    // without a price widget only a selectable cell can be pressed.
    if (UIPrice* tag = price.Get()) tag->SetPrice(detail->price);
    if (platform::GameObject* soldOut = outStockNode.Get()) soldOut->SetActive(item->SoldOut());
    if (platform::Button* button = buyButton.Get())
        button->interactable = selectable || (UserCanPay() && !item->SoldOut());
}

}  // namespace gatehold
