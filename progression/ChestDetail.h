#pragma once
// One chest: a named bundle of currency and item rows that the player opens, with the icons of
// the chest and of its key.
#include <string>
#include <utility>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/rewards/RewardDetail.h"
#include "framework/util/SpriteRef.h"
#include "platform/JsonTypes.h"

namespace gatehold {

class ChestDetail : public BaseData {
public:
    std::string displayName;
    SpriteRef icon;
    // Shown in price widgets while a key of the chest is held.
    SpriteRef keyIcon;
    std::vector<CurrencyReward> currencies;
    std::vector<ItemReward> items;
    // The chest's analytics id.
    std::string trackingId;

    ChestDetail() = default;
    // The display name starts as the chest's name.
    explicit ChestDetail(std::string chestName);

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("displayName", displayName);
        v("icon", icon.path);
        v("keyIcon", keyIcon.path);
        v("currencies", currencies);
        v("items", items);
        v("trackingId", trackingId);
    }
};

}  // namespace gatehold
