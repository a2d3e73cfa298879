/*
 * Shows a long strip of boss cards with a small fixed set of card views. The scroll place,
 * position_, is counted in items and may be fractional; Layout works out from it which item each
 * view shows and where. Scrolling only changes position_ and lays out again, at once or through a
 * tween. Start sets the item count to which both scroll methods clamp.
 */
#include "battle/dialogs/UIBossRoller.h"

#include <cmath>

#include "battle/GameConfig.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace gatehold {

void UICardBoss::SetData(const BossConfig& bossConfig) {
    if (nameText) nameText->text = bossConfig.name;
    if (icon) icon->sprite = bossConfig.icon.path;
}

void UIBossRoller::Start() {
    const GameConfig* config = GameConfig::Ins();
    const auto rows = static_cast<int64_t>(config ? config->bossConfigs.size() : 0);
    ResetItems(rows * maxSize);
    initialized_ = true;
}

void UIBossRoller::OnDestroy() {
    if (glide_) glide_->Kill(false);
}

void UIBossRoller::ResetItems(int64_t count) {
    itemCount_ = std::max<int64_t>(0, count);
    MakeViews();
    Layout();
}

void UIBossRoller::MakeViews() {
    // Views are made once; a later reset changes only the item count and reuses them.
    if (!views_.empty()) return;
    platform::GameObject* parent = content ? &content->gameObject() : &gameObject();
    platform::GameObject* prefab = cardTemplate ? platform::Resources::LoadPrefab(cardTemplate.path) : nullptr;
    if (!prefab || !prefab->GetComponent<UICardBoss>()) {
        platform::Log::Error("UIBossRoller: no boss card template at \"" + cardTemplate.path + "\"");
        return;
    }
    for (int32_t i = 0; i < visibleItems; ++i)
        if (platform::GameObject* card = platform::Resources::Instantiate(prefab, parent))
            views_.emplace_back(card->GetComponent<UICardBoss>());
}

void UIBossRoller::ScrollTo(int64_t index) {
    // The old glide must end first, or its next step would overwrite the new position.
    if (glide_) glide_->Kill(false);
    glide_.reset();
    // The inner max keeps the upper bound at 0 for an empty strip, as clamp needs bounds in order.
    position_ = static_cast<double>(std::clamp<int64_t>(index, 0, std::max<int64_t>(0, itemCount_ - 1)));
    Layout();
}

void UIBossRoller::SmoothScrollTo(int64_t index, float seconds, std::function<bool(float)> onProgress) {
    if (glide_) glide_->Kill(false);
    const double from = position_;
    const double to = static_cast<double>(std::clamp<int64_t>(index, 0, std::max<int64_t>(0, itemCount_ - 1)));
    platform::Ref<UIBossRoller> self(this);
    // Shared, so the callbacks below use one handler with one state instead of separate copies.
    auto progress = std::make_shared<std::function<bool(float)>>(std::move(onProgress));
    glide_ = platform::Tweens::Value(0, 1, seconds, [self, from, to, progress](float t) {
        if (!self) return;
        // The last step takes the target itself, leaving no rounding remainder.
        self->position_ = t >= 1 ? to : from + (to - from) * static_cast<double>(t);
        self->Layout();
    });
    glide_->SetEase(platform::Ease::OutCubic)->SetUpdate(true)->SetTarget(&gameObject());
    // The share of time done, reported after each step; a handler that answers false stops it.
    glide_->OnUpdate([self, progress, seconds] {
        if (!self || !self->glide_ || !*progress) return;
        // Time, not eased distance: 0.5 s into a 2 s glide reports 0.25, though the cubic ease has
        // covered about 0.58 of the way.
        const double elapsed = self->glide_->Elapsed();
        const float share = seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f;
        // A full share is left to the completion handler, so 1 is reported from one place.
        if (share < 1 && !(*progress)(share)) self->glide_->Kill(false);
    });
    glide_->OnComplete([self, progress] {
        // Released before the handler runs, so a new scroll begun there isn't dropped.
        if (self) self->glide_.reset();
        if (*progress) (*progress)(1);
    });
}

void UIBossRoller::Layout() {
    const GameConfig* config = GameConfig::Ins();
    const size_t rows = config ? config->bossConfigs.size() : 0;
    const auto count = static_cast<int64_t>(views_.size());
    // Centres the views on the position: five views at 10.4 show items 8 to 12.
    const auto first = static_cast<int64_t>(std::floor(position_)) - count / 2;
    for (int64_t k = 0; k < count; ++k) {
        UICardBoss* card = views_[static_cast<size_t>(k)].Get();
        if (!card) continue;
        const int64_t item = first + k;
        // Near the strip's ends some views fall outside it and are hidden.
        const bool shown = rows > 0 && item >= 0 && item < itemCount_;
        card->gameObject().SetActive(shown);
        if (!shown) continue;
        card->SetData(config->bossConfigs[RowOf(item, rows)]);
        // At position 10.4 with an itemSize of 200, item 10 sits at -80 and item 11 at 120.
        if (auto* rect = card->GetComponent<platform::RectTransform>())
            rect->SetAnchoredPosition({static_cast<float>((static_cast<double>(item) - position_) * itemSize), 0});
    }
}

}  // namespace gatehold
