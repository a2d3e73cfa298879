#pragma once
// One rank's replacement of a chest's contents.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Cloneable.h"
#include "platform/JsonVisit.h"

namespace gatehold {

class ChestOverrideConfig : public Cloneable {
public:
    std::string name;
    int32_t chestId = 0;
    // Reward rows kept as authored: they are read into the chest's own row types when a chest
    // takes them, so this record loads before the reward rows have a type of their own.
    std::vector<nlohmann::json> currencies;
    std::vector<nlohmann::json> items;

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
