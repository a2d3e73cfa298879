#pragma once
// One rarity's card frames, deck-power weight and class-upgrade steps.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/Rarity.h"
#include "framework/data/Cloneable.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonTypes.h"

namespace gatehold {

// One class-upgrade step.
struct UpClassConfig {
    // The class the step reaches.
    int32_t clazz = 2;
    int32_t cardRequired = 2;
    int32_t cost = 2;
    // Percentage points added to "Crit Dmg".
    int32_t addCrit = 1;

    template <class V>
    void Visit(V& v) {
        v("clazz", clazz);
        v("cardRequired", cardRequired);
        v("cost", cost);
        v("addCrit", addCrit);
    }
};

class RarityConfig : public Cloneable {
public:
    Rarity rarity = Rarity::Common;
    SpriteRef border;
    SpriteRef onDeckBorder;
    TemplateRef cardShopItem;
    float powerFactor = 1;
    std::vector<UpClassConfig> upClassConfig;

    std::unique_ptr<Cloneable> Clone() const override { return std::make_unique<RarityConfig>(*this); }

    // The first step reaching `clazz`; past the table the last step applies again. None only
    // when the rarity has no steps.
    const UpClassConfig* FindHeroClass(int32_t clazz) const;
    // The class of the last step; none when the rarity has no steps.
    std::optional<int32_t> MaxCLass() const;

    template <class V>
    void Visit(V& v) {
        v("rarity", rarity);
        v("border", border.path);
        v("onDeckBorder", onDeckBorder.path);
        v("cardShopItem", cardShopItem.path);
        v("powerFactor", powerFactor);
        v("upClassConfig", upClassConfig);
    }
};

}  // namespace gatehold
