#pragma once
// The chests of the game, in authored order.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/boot/SingletonScriptObject.h"
#include "progression/ChestDetail.h"

namespace gatehold {

class ChestAsset : public SingletonScriptObject<ChestAsset> {
    GATEHOLD_ASSET(ChestAsset)
public:
    std::vector<ChestDetail> chests;

    // Logs every problem Validate finds; the asset stays usable.
    void Init();
    // One line per problem: file, record and field. Duplicate ids, and reward rows naming a
    // currency, item or random table that does not exist (checked against the loaded assets).
    std::vector<std::string> Validate() const;

    // The first chest with that id; none when there is none.
    const ChestDetail* Find(int32_t id) const;

    template <class V>
    void Visit(V& v) {
        v("chests", chests);
    }
};

}  // namespace gatehold
