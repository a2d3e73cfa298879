#pragma once
// One boss of the roulette: its pictures, its mob template and its health, speed and gold.
#include <cstdint>

#include "framework/definitions/BaseData.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"

namespace gatehold {

class BossConfig : public BaseData {
public:
    SpriteRef icon;
    SpriteRef smallIcon;
    TemplateRef bossTemplate;
    int32_t baseHeal = 0;
    float multiply = 0;
    float speed = 0;
    int32_t gold = 100;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("icon", icon.path);
        v("smallIcon", smallIcon.path);
        // `template` is a keyword, so the member is named apart from its stored key.
        v("template", bossTemplate.path);
        v("baseHeal", baseHeal);
        v("multiply", multiply);
        v("speed", speed);
        v("gold", gold);
    }
};

}  // namespace gatehold
