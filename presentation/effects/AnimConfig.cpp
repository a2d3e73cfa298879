/*
 * Runs the steps shared by the fly-in styles. Collect readies the points and the counters, a style
 * takes a pooled clone for each icon and starts its first tween, and FlyToTargetAfter chains that
 * tween to FlyToTarget. Landed or lost, an icon ends in ReportArrival while this config lives, so
 * a listener waiting for the last one is not left hanging. The tween callbacks hold Refs and test
 * them first, since this config or the clone may be gone when they run.
 */
#include "presentation/effects/AnimConfig.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "framework/util/PoolSystem.h"
#include "platform/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

using platform::GameObject;
using platform::Ref;

int32_t AnimConfig::FlyCount(int32_t requestAmount) const { return std::max(0, std::min(requestAmount, amount)); }

void AnimConfig::OnCreated() {
    if (cachePoint) GeneratePoints();
}

void AnimConfig::Collect(int32_t requestAmount) {
    // Cached points made for a smaller `amount` than the config has now would run out.
    if (!cachePoint || Points.empty() || Points.size() < static_cast<size_t>(FlyCount(requestAmount))) GeneratePoints();
    // Icons still in the air from an earlier request count against these new numbers too; during a
    // run AnimRequestHandler goes by totals of its own instead.
    count = 0;
    MaxCount = FlyCount(requestAmount);
}

void AnimConfig::FlyToTarget(GameObject& object, float duration) {
    // Read once at take-off: a target that moves during the flight is not followed.
    const platform::Vector3 to = target ? target->transform.Position() : transform().Position();
    Ref<AnimConfig> self(this);
    Ref<GameObject> flying(&object);
    auto arrived = std::make_shared<bool>(false);
    platform::Tweens::Move(object.transform, to, duration)
        ->SetEase(platform::Ease::InSine)
        ->OnComplete([self, flying, arrived] {
            *arrived = true;
            // The flag is already set, so a kill during or after this step does not count the icon
            // twice.
            if (flying) flying->SetActive(false);
            if (self) self->ReportArrival();
        })
        ->OnKill([self, arrived] {
            if (self) self->ReportLostUnlessHandedOn(arrived);
        });
}

void AnimConfig::ReportArrival() {
    if (onAnimDone) {
        // With MaxCount 4 the first arrival reports (0, 0.25) and the last (3, 1).
        const float percent = MaxCount > 0 ? static_cast<float>(count + 1) / static_cast<float>(MaxCount) : 1.0f;
        onAnimDone(count, percent);
    }
    count += 1;
}

void AnimConfig::ReportLost() { ReportArrival(); }

void AnimConfig::ReportLostUnlessHandedOn(const Handoff& handoff) {
    if (*handoff) return;
    *handoff = true;
    ReportLost();
}

GameObject* AnimConfig::RequireClone(const TemplateRef& source, float scale) {
    GameObject* prefab = source ? platform::Resources::LoadPrefab(source.path) : nullptr;
    if (!prefab) {
        platform::Log::Error("AnimConfig on '" + gameObject().Name() + "': no template to fly at \"" + source.path + "\"");
        return nullptr;
    }
    GameObject* object = nullptr;
    // An exception let through would end the style's loop with its remaining icons neither started
    // nor counted; a null makes the caller report just this one lost.
    try {
        object = PoolSystem::RequireObject(prefab);
    } catch (const std::exception& e) {
        platform::Log::Error("AnimConfig on '" + gameObject().Name() + "': " + e.what());
        return nullptr;
    }
    if (!object) return nullptr;
    // A clone its last user deactivated in mid-flight may still have that flight's tweens; they
    // must not move or hide it now that it flies for this request.
    platform::Tweens::KillAll(object);
    object->SetParent(&gameObject(), false);
    object->transform.SetLocalPosition(platform::Vector3::Zero());
    object->transform.SetLocalScale(platform::Vector3(scale, scale, scale));
    return object;
}

GameObject* AnimConfig::RequireIconClone(const TemplateRef& imageTemplate, float scale) {
    // RequireClone loads by path, so the built-in prefab has to be registered before it.
    if (imageTemplate.path == kIconPrefab) EnsureIconPrefab();
    GameObject* object = RequireClone(imageTemplate, scale);
    if (!object) return nullptr;
    if (auto* image = object->GetComponent<platform::Image>()) {
        image->sprite = Icon.path;
        image->SetNativeSize();
    }
    return object;
}

GameObject* AnimConfig::RequireRequestClone(const TemplateRef& imageTemplate, float scale) {
    return Template ? RequireClone(Template, scale) : RequireIconClone(imageTemplate, scale);
}

void AnimConfig::FlyToTargetAfter(platform::Tween& stage, GameObject& object, const Range& flyDuration) {
    Ref<AnimConfig> self(this);
    Ref<GameObject> flying(&object);
    // Points into this config, so it is read only after `self` has been found alive.
    const Range* duration = &flyDuration;
    auto handedOn = std::make_shared<bool>(false);
    stage
        .OnComplete([self, flying, duration, handedOn] {
            // Leaving with the flag unset lets the kill callback count this icon as lost; once it
            // is set, FlyToTarget's own flag answers for the icon.
            if (!self || !flying) return;
            *handedOn = true;
            self->FlyToTarget(*flying, duration->Random());
        })
        ->OnKill([self, handedOn] {
            if (self) self->ReportLostUnlessHandedOn(handedOn);
        });
}

void AnimConfig::EnsureIconPrefab() {
    if (platform::Resources::HasPrefab(kIconPrefab)) return;
    platform::Resources::RegisterPrefab(kIconPrefab, [](GameObject& root) {
        root.AddComponent<platform::RectTransform>();
        // Icons only show the reward: they must not take taps meant for the screen below.
        root.AddComponent<platform::Image>([](platform::Image& image) { image.raycastTarget = false; });
        root.SetActive(false);
    });
}

}  // namespace gatehold
