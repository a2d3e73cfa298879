#pragma once
// An instanced model of the GPU instancing renderer, which draws many copies of a baked, skinned
// model, one of which can ride on a bone of another (a weapon in a hand). Nothing is drawn; the
// component keeps what it was asked for (which models hang on which bones, the animation playing
// at what speed, whether it is shown, its alias, layer and material colours) so the game and tests
// can see it. The baked clips are data: a clip plays for its length at the play speed, and a clip
// with an event time raises the model's animation event when it passes that time.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class AnimationInstancing : public platform::Component {
    GATEHOLD_TYPE(AnimationInstancing)
public:
    struct Attachment {
        std::string boneName;
        platform::Ref<AnimationInstancing> model;
    };
    // One baked clip.
    struct Clip {
        std::string name;
        // Seconds at play speed 1.
        float length = 1;
        // Seconds into the clip at which it raises the animation event; below 0: none.
        float eventTime = -1;
        bool loop = true;

        template <class V>
        void Visit(V& v) {
            v("name", name);
            platform::VisitInRange(v, "length", length, 0.001f, 3600);
            v("eventTime", eventTime);
            v("loop", loop);
        }
    };

    std::vector<Clip> animations;

    template <class V>
    void Visit(V& v) {
        v("animations", animations);
    }

    // What the renderer is asked to show.
    int32_t PlayingIndex = -1;
    float PlaySpeed = 1;
    // Seconds into the playing clip, at play speed 1.
    float ClipTime = 0;
    // The cross-fade of the latest play (0 for a cut).
    float CrossFadeDuration = 0;
    bool Visible = true;
    bool Initialized = false;
    std::string Alias;
    // Shader colours set on every material of the model, by property name.
    std::map<std::string, platform::Color> MaterialColors;
    // The clip's event, relayed to one listener (the model's controller).
    std::function<void()> onAnimationEvent;

    void PlayAnimation(int32_t index) { CrossFade(index, 0); }
    void CrossFade(int32_t index, float duration);
    void SetPlaySpeed(float speed) { PlaySpeed = speed; }
    void Initialize() { Initialized = true; }
    void SetMaterialColor(const std::string& property, const platform::Color& color) { MaterialColors[property] = color; }

    // Hangs `model` on the bone; a model already hung on this one moves to the new bone.
    // Attaching a model to itself does nothing.
    void Attach(const std::string& boneName, AnimationInstancing& model);
    void Detach(AnimationInstancing& model);

    // The models on this one's bones that still exist, in the order they were attached.
    std::vector<Attachment> Attachments() const;
    // The bone `model` hangs on; empty when it is not attached here.
    std::string BoneOf(const AnimationInstancing& model) const;

protected:
    void Update() override;

private:
    std::vector<Attachment> attachments_;
};

}  // namespace gatehold
