/*
 * Keeps the list of models riding on this one's bones and advances the playing clip's time each
 * frame. CrossFade picks the clip and restarts its time; Update moves it on, loops or stops it,
 * and raises the event.
 */
#include "presentation/animation/AnimationInstancing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace gatehold {

void AnimationInstancing::Attach(const std::string& boneName, AnimationInstancing& model) {
    if (&model == this) return;
    // Removing first leaves one entry per model here, which BoneOf relies on; attachments held by
    // other models are not touched.
    Detach(model);
    attachments_.push_back({boneName, platform::Ref<AnimationInstancing>(&model)});
}

void AnimationInstancing::Detach(AnimationInstancing& model) {
    // Also sweeps out entries whose model no longer exists.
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

void AnimationInstancing::CrossFade(int32_t index, float duration) {
    // The index is not checked here; one outside the clip list makes Update return early.
    PlayingIndex = index;
    ClipTime = 0;
    CrossFadeDuration = duration;
}

void AnimationInstancing::Update() {
    if (PlayingIndex < 0 || static_cast<size_t>(PlayingIndex) >= animations.size()) return;
    const Clip& clip = animations[static_cast<size_t>(PlayingIndex)];
    const float before = ClipTime;
    float after = before + platform::Time::deltaTime() * PlaySpeed;
    bool passed = clip.eventTime >= 0 && before <= clip.eventTime && after > clip.eventTime;
    if (after >= clip.length) {
        if (clip.loop) {
            after = std::fmod(after, clip.length);
            // Catches an event skipped by the wrap: with length 1, event at 0.1 and a step from
            // 0.9 to 1.2, the time wraps to 0.2, which is past 0.1.
            passed = passed || (clip.eventTime >= 0 && after > clip.eventTime);
        } else {
            after = clip.length;
        }
    }
    ClipTime = after;
    // Last: the listener may start another clip.
    if (passed && onAnimationEvent) onAnimationEvent();
}

}  // namespace gatehold
