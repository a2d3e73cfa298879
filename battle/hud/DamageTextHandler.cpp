#include "battle/hud/DamageTextHandler.h"

#include <string>

#include "battle/hub/GameBroker.h"
#include "framework/util/PoolSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICamera.h"

namespace gatehold {

void DamageTextHandler::OnCreated() {
    rising_.reserve(64);
    // The last handler made takes the hooks; a hook outliving its handler does nothing.
    platform::Ref<DamageTextHandler> self(this);
    GameBroker::onMobDamaged = [self](const platform::Vector3& at, int32_t damage, bool critical) {
        if (DamageTextHandler* handler = self.Get()) handler->OnMobDamaged(at, damage, critical);
    };
    GameBroker::onMobBlockDamaged = [self](const platform::Vector3& at, int32_t blocked) {
        if (DamageTextHandler* handler = self.Get()) handler->OnMobBlockDamaged(at, blocked);
    };
}

void DamageTextHandler::OnMobDamaged(const platform::Vector3& target, int32_t damage, bool critical) {
    Show(target, damage, critical ? criticalColor : normalColor);
}

void DamageTextHandler::OnMobBlockDamaged(const platform::Vector3& target, int32_t blocked) { Show(target, blocked, shieldColor); }

void DamageTextHandler::Show(const platform::Vector3& target, int32_t amount, const platform::Color& color) {
    if (!gameObject().ActiveInHierarchy()) return;
    LookUp();
    const platform::Camera* camera = platform::Camera::Main();
    platform::GameObject* prefab = prefab_.Get();
    if (!camera || !prefab) return;
    const platform::Vector3 screen = camera->WorldToScreenPoint(target);
    platform::Vector2 p;
    if (!toRect_.Map({screen.x, screen.y}, p)) return;
    platform::GameObject* clone = PoolSystem::RequireObject(prefab);
    if (!clone) return;
    clone->SetParent(&gameObject(), false);
    clone->transform.SetLocalScale({1, 1, 1});
    platform::RectTransform& rect = platform::RectTransform::Of(*clone);
    rect.SetAnchoredPosition(p + startOffset);
    if (auto* text = clone->GetComponent<platform::Text>()) {
        text->SetText(std::to_string(amount));
        text->color = color;
    }
    rising_.push_back({platform::Ref<platform::GameObject>(clone), p + startOffset, p + endOffset, platform::Time::TimeD(),
                       platform::Ref<platform::RectTransform>(&rect)});
}

void DamageTextHandler::LookUp() {
    if (looked_) return;
    looked_ = true;
    prefab_ = platform::Ref<platform::GameObject>(textTemplate ? platform::Resources::LoadPrefab(textTemplate.path) : nullptr);
    toRect_.Bind(gameObject().GetComponent<platform::RectTransform>());
}

void DamageTextHandler::LateUpdate() {
    if (head_ == rising_.size()) return;
    const double now = platform::Time::TimeD();
    platform::DestructionMark pass;
    pass.Mark();
    size_t kept = head_;
    for (size_t i = head_; i < rising_.size(); ++i) {
        Rising& r = rising_[i];
        // Each number was alive when last seen (or shown); a hook run below may destroy things.
        const bool alive = aliveAt_.Quiet();
        platform::GameObject* text = alive ? r.text.Raw() : r.text.Get();
        // A text someone else took back (its pool, a scene change) is not moved any more.
        bool done = !text || !text->ActiveSelf();
        if (!done) {
            // A rectangle taken off the text meanwhile is made afresh, as the first one was.
            platform::RectTransform* rect = alive ? r.rect.Raw() : r.rect.Get();
            if (!rect) {
                rect = &platform::RectTransform::Of(*text);
                r.rect = platform::Ref<platform::RectTransform>(rect);
            }
            const double t = duration > 0 ? (now - r.start) / duration : 1.0;
            if (t >= 1) {
                rect->SetAnchoredPosition(r.to);
                text->SetActive(false);
                done = true;
            } else {
                const float e = platform::Evaluate(ease, static_cast<float>(t));
                rect->SetAnchoredPosition(r.from + (r.to - r.from) * e);
            }
        }
        if (done) {
            // Nothing kept before it: the front moves on past it.
            if (kept == head_) kept = head_ = i + 1;
            continue;
        }
        if (kept != i) rising_[kept] = std::move(r);
        ++kept;
    }
    rising_.resize(kept);
    // Those left were all seen alive in this pass, unless something was destroyed during it.
    aliveAt_ = pass;
    if (!pass.Quiet()) aliveAt_.Forget();
    // The finished front goes once it is as long as what still rises.
    if (head_ * 2 >= rising_.size()) {
        rising_.erase(rising_.begin(), rising_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
}

}  // namespace gatehold
