#pragma once
// One shop as authored: what it sells (its definition), whether and how it rotates, and how its
// offer is drawn.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/definitions/BaseDetail.h"
#include "framework/definitions/ShopDefinition.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonTypes.h"

namespace gatehold {

// List: random picks up to maxSlot; Slot: one random item per slot number.
enum class ShopType : int32_t { List = 0, Slot = 1 };

class ShopRotateConfig {
public:
    bool enabled = false;
    // The most items a List offer holds; 0 or less: every item of the shop.
    int32_t maxSlot = 6;
    // Minutes from one rebuild to the next refresh.
    int32_t period = 1;

    template <class V>
    void Visit(V& v) {
        v("enabled", enabled);
        v("maxSlot", maxSlot);
        v("period", period);
    }
};

class ShopDetail : public BaseDetail<ShopDefinition> {
public:
    std::string displayName;
    ShopRotateConfig refreshConfig;
    ShopType type = ShopType::List;
    TemplateRef cellTemplate;
    bool activeOnLoad = true;
    // Its screen rebuilds every cell on each update.
    bool flushOnUpdate = true;

    ShopDetail() = default;
    explicit ShopDetail(const ShopDefinition& definition) : BaseDetail(definition), displayName(definition.name) {}

    // The definition's type; All when the definition is gone.
    ShopItemType ItemType() const;
    // The definition's name; "" when it is gone.
    std::string ToString() const;
    const ShopDefinition* GetDefinition(int32_t id) const override;

    template <class V>
    void Visit(V& v) {
        BaseDetail::Visit(v);
        v("displayName", displayName);
        v("refreshConfig", refreshConfig);
        v("type", type);
        v("cellTemplate", cellTemplate.path);
        v("activeOnLoad", activeOnLoad);
        v("flushOnUpdate", flushOnUpdate);
    }
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::ShopType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::ShopType, const char*>, 2> kValues{
        {{gatehold::ShopType::List, "List"}, {gatehold::ShopType::Slot, "Slot"}}};
};
}  // namespace gatehold::platform
