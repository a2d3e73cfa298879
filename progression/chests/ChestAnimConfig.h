#pragma once
// The pictures of one chest in the opening dialog: closed, then open.
#include "framework/util/SpriteRef.h"
#include "progression/ChestId.h"

namespace gatehold {

struct ChestAnimConfig {
    ChestId chestId;
    SpriteRef closeImage;
    SpriteRef openImage;

    template <class V>
    void Visit(V& v) {
        v("chestId", chestId);
        v("closeImage", closeImage.path);
        v("openImage", openImage.path);
    }
};

}  // namespace gatehold
