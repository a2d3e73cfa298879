#pragma once
// One rank's replacement of a chest's contents.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/Cloneable.h"
#include "framework/rewards/RewardDetail.h"
#include "platform/JsonTypes.h"

namespace gatehold {

class ChestOverrideConfig : public Cloneable {
public:
    std::string name;
    int32_t chestId = 0;
    // Replace the chest's own rows as a whole.
    std::vector<CurrencyReward> currencies;
    std::vector<ItemReward> items;

    std::unique_ptr<Cloneable> Clone() const override { return std::make_unique<ChestOverrideConfig>(*this); }

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("chestId", chestId);
        v("currencies", currencies);
        v("items", items);
    }
};

}  // namespace gatehold
