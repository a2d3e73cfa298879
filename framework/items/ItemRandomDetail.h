#pragma once
// A random item table that item rewards draw one entry from, by weight.
#include <string>
#include <vector>

#include "framework/definitions/BaseData.h"
#include "framework/items/ItemFilter.h"
#include "framework/items/RandomDetail.h"
#include "framework/util/SpriteRef.h"
#include "platform/Random.h"

namespace gatehold {

class ItemRandomDetail : public BaseData {
public:
    // Shown for a reward that draws from the table.
    std::string displayName;
    SpriteRef icon;
    std::vector<RandomDetail> randoms;
    // Not saved: authoring only.
    ItemFilter itemFilter;

    ItemRandomDetail() = default;
    explicit ItemRandomDetail(std::string tableName);

    // One entry of `randoms`, drawn by weight (one draw from `rng`); none when the table is
    // empty. Negative weights count as 0.
    const RandomDetail* DoRandom(platform::Random& rng = platform::Random::Default()) const;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("displayName", displayName);
        v("icon", icon.path);
        v("randoms", randoms);
    }
};

}  // namespace gatehold
