#pragma once
// A map skin's pictures: the stage of each board, read from the item detail of a map skin.
#include <cstdint>

#include "framework/items/ItemDetail.h"
#include "framework/util/SpriteRef.h"

namespace gatehold {

class MapSkinDetail {
public:
    static constexpr const char* kDefinition = "MapSkin";

    // The map skin's detail; none when the id names no map skin.
    const ItemDetail* Detail = nullptr;

    // The skin of an item detail id: only a map skin's detail is taken, any other item gives
    // an empty skin.
    static MapSkinDetail Find(int32_t detailId);
    static bool IsMapSkin(const ItemDetail& detail);

    SpriteRef PVPMainStage() const { return Picture("PVP Main Stage"); }
    SpriteRef PVPOpponentStage() const { return Picture("PVP Opponent Stage"); }
    SpriteRef DualStage() const { return Picture("Dual Stage"); }

private:
    SpriteRef Picture(const char* attribute) const;
};

}  // namespace gatehold
