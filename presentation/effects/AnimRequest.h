#pragma once
// One queued reward fly-in: what flies (a template object, or else an icon) and for how much.
#include <cstdint>

#include "framework/rewards/RewardType.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"

namespace gatehold {

class AnimRequest {
public:
    AnimRequest() = default;
    AnimRequest(RewardType type, TemplateRef objectTemplate, int32_t amount);
    AnimRequest(RewardType type, SpriteRef icon, int32_t amount);
    virtual ~AnimRequest() = default;

    RewardType type = RewardType::None;
    SpriteRef icon;
    // Flown instead of the icon when set.
    TemplateRef objectTemplate;
    int32_t amount = 0;
};

}  // namespace gatehold
