#pragma once
// One item on offer in the player's shop, with the purchases left in the current offer.
#include <cstdint>

#include "framework/data/DataObject.h"
#include "progression/shops/ShopItemDetail.h"

namespace gatehold {

class ShopItem : public DataObject<ShopItemDetail> {
public:
    GATEHOLD_SAVE_CLASS(ShopItem)

    // For the save reader, which fills the members in.
    ShopItem() = default;
    // With the detail's quantity.
    explicit ShopItem(const ShopItemDetail& detail) : DataObject(detail), quantity(detail.quantity) {}
    // The same with an id drawn by the caller.
    ShopItem(const ShopItemDetail& detail, int32_t itemId) : quantity(detail.quantity) {
        id = itemId;
        detailId = detail.id;
    }

    const ShopItemDetail* GetDetail() const override;

    int32_t Quantity() const { return quantity; }
    bool Unlimited() const { return quantity == ShopItemDetail::kUnlimited; }
    bool SoldOut() const { return quantity == 0; }

    // Counts `amount` purchases. An unlimited item stays as it is. False, changing nothing, when
    // the amount is below 1 or more than is left (a sold-out item among them): the caller must
    // not deliver. Otherwise marks the block dirty and notifies the item's detail id.
    bool OnBuy(int32_t amount);
    void SetQuantity(int32_t value) { quantity = value; }

    template <class V>
    void Visit(V& v) {
        v("quantity", quantity);
        DataObject::Visit(v);
    }

private:
    int32_t quantity = 0;
};

}  // namespace gatehold
