/*
 * Each constructor fills one of the two things that can fly, template or icon, and leaves the
 * other at its default.
 */
#include "presentation/effects/AnimRequest.h"

#include <utility>

namespace gatehold {

AnimRequest::AnimRequest(RewardType type, TemplateRef objectTemplate, int32_t amount)
    : type(type), objectTemplate(std::move(objectTemplate)), amount(amount) {}

AnimRequest::AnimRequest(RewardType type, SpriteRef icon, int32_t amount)
    : type(type), icon(std::move(icon)), amount(amount) {}

}  // namespace gatehold
