#include "presentation/animation/AnimationInstancing.h"

#include <algorithm>

namespace gatehold {

void AnimationInstancing::Attach(const std::string& boneName, AnimationInstancing& model) {
    if (&model == this) return;
    Detach(model);
    attachments_.push_back({boneName, platform::Ref<AnimationInstancing>(&model)});
}

void AnimationInstancing::Detach(AnimationInstancing& model) {
    std::erase_if(attachments_, [&](const Attachment& a) { return !a.model || a.model.Get() == &model; });
}

std::vector<AnimationInstancing::Attachment> AnimationInstancing::Attachments() const {
    std::vector<Attachment> out;
    for (const auto& a : attachments_)
        if (a.model) out.push_back(a);
    return out;
}

std::string AnimationInstancing::BoneOf(const AnimationInstancing& model) const {
    for (const auto& a : attachments_)
        if (a.model && a.model.Get() == &model) return a.boneName;
    return {};
}

}  // namespace gatehold
