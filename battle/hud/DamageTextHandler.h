#pragma once
// The rising damage numbers: hooked to the battle hub's two damage hooks, it shows each hit on a
// mob (white, a critical one in its own colour) and each amount a shield took as a pooled text
// that rises from the mob's screen point and is put back when it has risen.
#include <cstdint>
#include <span>
#include <vector>

#include "framework/util/TemplateRef.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/ui/RectTransform.h"
#include "battle/hud/ScreenToRect.h"

namespace gatehold {

class DamageTextHandler : public platform::Component {
    GATEHOLD_TYPE(DamageTextHandler)
public:
    // The text's prefab ("textTemplate" in the data).
    TemplateRef textTemplate;
    platform::Vector2 startOffset{0, 40};
    platform::Vector2 endOffset{0, 120};
    platform::Ease ease = platform::Ease::OutQuad;
    float duration = 0.6f;
    platform::Color normalColor = platform::Color::White();
    platform::Color criticalColor{1, 0.85f, 0.1f, 1};
    platform::Color shieldColor{0.4f, 0.7f, 1, 1};

    template <class V>
    void Visit(V& v) {
        v("textTemplate", textTemplate.path);
        v("startOffset", startOffset);
        v("endOffset", endOffset);
        v("ease", ease);
        v("duration", duration);
        v("normalColor", normalColor);
        v("criticalColor", criticalColor);
        v("shieldColor", shieldColor);
    }

    // A hit of `damage` on the mob whose centre is at `target`.
    void OnMobDamaged(const platform::Vector3& target, int32_t damage, bool critical);
    void OnMobBlockDamaged(const platform::Vector3& target, int32_t blocked);
    // Shows `amount` rising from the screen point of `target` in `color`.
    void Show(const platform::Vector3& target, int32_t amount, const platform::Color& color);

    // The numbers rising now, in the order they started.
    struct Rising {
        platform::Ref<platform::GameObject> text;
        platform::Vector2 from{0, 0};
        platform::Vector2 to{0, 0};
        double start = 0;
        // The text's rectangle, moved every frame while it rises.
        platform::Ref<platform::RectTransform> rect;
    };
    std::span<const Rising> RisingNow() const { return {rising_.data() + head_, rising_.size() - head_}; }

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    // Found once: a hit never looks a thing up by name or walks the tree.
    void LookUp();
    bool looked_ = false;
    platform::Ref<platform::GameObject> prefab_;
    ScreenToRect toRect_;
    // The numbers from head_ on are rising; those before it have finished. All rise for as long,
    // so they finish in the order they started: from the front, where leaving moves nothing.
    std::vector<Rising> rising_;
    size_t head_ = 0;
    // When every number here was last seen with its text and rectangle alive: while it is quiet,
    // none of them can be gone, and their lives are not looked at.
    platform::DestructionMark aliveAt_;
};

}  // namespace gatehold
