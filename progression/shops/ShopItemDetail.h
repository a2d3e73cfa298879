#pragma once
// One item a shop can offer: what it delivers (a currency, an item or a chest, and how many), its
// price and how often it can be bought in one offer.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/definitions/BaseData.h"
#include "framework/definitions/ShopDefinition.h"
#include "framework/rewards/PriceConfig.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonTypes.h"

namespace gatehold {

struct ShopItemReport;

// In a List shop with a slot limit exactly one AlwaysOne item is offered whenever it has any.
enum class ShopItemKind : int32_t { AlwaysOne = 0, Many = 1 };

class ShopItemDetail : public BaseData {
public:
    static constexpr int32_t kUnlimited = -1;

    int32_t shopId = 0;
    SpriteRef icon;
    int32_t contentId = -1;
    int32_t contentValue = 1;
    // Purchases allowed per offer; kUnlimited: no limit.
    int32_t quantity = 1;
    // The slot number in a Slot shop; -1: none.
    int32_t slot = -1;
    TemplateRef cellTemplate;
    ShopItemKind kind = ShopItemKind::Many;
    ShopItemType type = ShopItemType::All;
    PriceConfig price;
    std::string trackingId;

    // The item's own icon, else the icon of what it delivers; none for All or a missing content.
    SpriteRef Icon() const;
    // The UI template of the delivered item (type Item only); none otherwise.
    TemplateRef ItemTemplate() const;
    // What a purchase report reads of the item: its tracking id, name, price, content value
    // and slot.
    ShopItemReport Report() const;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("shopId", shopId);
        v("icon", icon.path);
        v("contentId", contentId);
        v("contentValue", contentValue);
        v("quantity", quantity);
        v("slot", slot);
        v("cellTemplate", cellTemplate.path);
        v("kind", kind);
        v("type", type);
        v("price", price);
        v("trackingId", trackingId);
    }
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::ShopItemKind> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::ShopItemKind, const char*>, 2> kValues{
        {{gatehold::ShopItemKind::AlwaysOne, "AlwaysOne"}, {gatehold::ShopItemKind::Many, "Many"}}};
};
}  // namespace gatehold::platform
