#pragma once
// How the icons of a reward fly-in move: each request's icons spread out from this object in a
// style of the subclass's, then fly to `target`, and each arrival is reported to `onAnimDone`.
// The flying objects come from the object pool and go back by being deactivated.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/values/Range.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonRange.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"

namespace gatehold {

class AnimConfig : public platform::Component {
public:
    // The most icons stored data may ask one request to fly.
    static constexpr int32_t kMaxAmount = 1000;
    // The plain icon image flown when a request has no template (built in, made on first need).
    static constexpr const char* kIconPrefab = "UI/Common/RewardFlyIcon";

    // Settings.
    // The most icons one request flies.
    int32_t amount = 10;
    // Generate the spread points once and keep them.
    bool cachePoint = false;
    // What the icons fly to; none: they fly back to this object.
    platform::ObjectRef<platform::GameObject> target;

    // Run state.
    int32_t count = 0;
    // Offsets from this object's position.
    std::vector<platform::Vector3> Points;
    int32_t MaxCount = 0;
    SpriteRef Icon;
    TemplateRef Template;
    // (arrivals before this one, (that + 1) / MaxCount).
    std::function<void(int32_t, float)> onAnimDone;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "amount", amount, 0, kMaxAmount);
        v("cachePoint", cachePoint);
        v("target", target);
    }

    // The icons a request of `requestAmount` flies: the smaller of it and `amount`, never below 0.
    int32_t FlyCount(int32_t requestAmount) const;

    virtual void GeneratePoints() = 0;
    // Starts the icons of one request. The base step, which every style runs first, makes sure
    // there are points and resets `count` and `MaxCount`.
    virtual void Collect(int32_t requestAmount);

protected:
    void OnCreated() override;

    // Flies `object` from where it is to where `target` is now, in-sine; on arrival the object
    // is deactivated and the arrival reported.
    void FlyToTarget(platform::GameObject& object, float duration);
    // An active pooled clone of the prefab `source`, placed under this object at local zero
    // with `scale` on all three axes (stale tweens of a reused clone are killed first). None,
    // logged, when it cannot be had: the caller counts that icon lost, so that the run still ends.
    platform::GameObject* RequireClone(const TemplateRef& source, float scale);
    // As RequireClone, of an image prefab, showing `Icon` at the sprite's native size (the
    // built-in icon image is registered on first need).
    platform::GameObject* RequireIconClone(const TemplateRef& imageTemplate, float scale);
    // The clone that flies one icon of the request: of `Template` when it is set, else of
    // `imageTemplate` showing `Icon`.
    platform::GameObject* RequireRequestClone(const TemplateRef& imageTemplate, float scale);
    // Hands `object` on to FlyToTarget when `stage`, its first flight, completes, over a
    // duration drawn from `flyDuration` then; a stage killed before that reports the icon lost.
    // `flyDuration` is a setting of this config (read when the stage ends).
    void FlyToTargetAfter(platform::Tween& stage, platform::GameObject& object, const Range& flyDuration);
    // Tells `onAnimDone` of one arrival and counts it.
    void ReportArrival();
    // Counts an icon that will never arrive (nothing could be made, or its flight was cut
    // short) as arrived.
    void ReportLost();
    // A shared flag for one icon's stages: set once the icon has been handed on to its next
    // stage, so that a stage killed before that reports the icon lost.
    using Handoff = std::shared_ptr<bool>;
    void ReportLostUnlessHandedOn(const Handoff& handoff);
    // Registers the built-in icon image prefab (kIconPrefab) unless it exists: an inactive
    // rectangle with an image.
    static void EnsureIconPrefab();
};

}  // namespace gatehold
