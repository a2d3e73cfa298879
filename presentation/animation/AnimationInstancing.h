#pragma once
// The attach point of an instanced model: the GPU instancing renderer draws many copies of a
// baked, skinned model, and one instanced model can ride on a bone of another (a weapon in a
// hand). Nothing is drawn; the component keeps which models hang on which of its bones, so the
// game and tests can see what was asked for.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace gatehold {

class AnimationInstancing : public platform::Component {
    GATEHOLD_TYPE(AnimationInstancing)
public:
    struct Attachment {
        std::string boneName;
        platform::Ref<AnimationInstancing> model;
    };

    // Hangs `model` on the bone; a model already hung on this one moves to the new bone.
    // Attaching a model to itself does nothing.
    void Attach(const std::string& boneName, AnimationInstancing& model);
    void Detach(AnimationInstancing& model);

    // The models on this one's bones that still exist, in the order they were attached.
    std::vector<Attachment> Attachments() const;
    // The bone `model` hangs on; empty when it is not attached here.
    std::string BoneOf(const AnimationInstancing& model) const;

private:
    std::vector<Attachment> attachments_;
};

}  // namespace gatehold
