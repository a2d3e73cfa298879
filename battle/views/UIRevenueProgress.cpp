/*
 * Splits the bar's work in two: Redraw empties it and notes the start time and the interval, and
 * Update turns the time since then into a fill. Update stops itself through running_ once the bar
 * is full.
 */
#include "battle/views/UIRevenueProgress.h"

#include "battle/GameConfig.h"
#include "battle/views/WidgetParts.h"
#include "platform/engine/Time.h"

namespace gatehold {

const Scopes& UIRevenueProgress::ObservedScopes() const {
    static const Scopes kScopes{"Revenue"};
    return kScopes;
}

void UIRevenueProgress::OnCreated() {
    if (platform::Image* fill = hud::OwnOrChild(image, gameObject())) fill->SetFillAmount(0);
}

void UIRevenueProgress::Redraw(GameManager& manager, const Scopes&) {
    platform::Image* fill = hud::OwnOrChild(image, gameObject());
    if (fill) fill->SetFillAmount(0);
    CharacterController* board = hud::LocalBoard(manager);
    const GameConfig* config = GameConfig::Ins();
    running_ = board && config && board->IncomeTicking();
    from_ = platform::Time::time();
    interval_ = config ? config->revenueInterval : 0;
}

void UIRevenueProgress::Update() {
    if (!running_) return;
    // OwnOrChild has already stored what it found in image, so no frame repeats the search.
    platform::Image* fill = image.Get();
    if (!fill) return;
    // An interval of nothing is a full bar at once.
    const float share = interval_ > 0 ? (platform::Time::time() - from_) / interval_ : 1.0f;
    // With an interval of 5, 2 seconds give 0.4; a late frame at 6 is capped at 1.
    fill->SetFillAmount(share >= 1 ? 1.0f : share);
    if (share >= 1) running_ = false;
}

}  // namespace gatehold
