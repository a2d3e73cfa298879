/*
 * Keeps one hub subscription per widget, tracked by subscribed_, and hands a notification to
 * Redraw when its sender is a GameManager.
 */
#include "battle/views/BrokerWidget.h"

#include "battle/views/BrokerLabel.h"
#include "battle/views/WidgetParts.h"

#include "battle/match/GameManager.h"

namespace gatehold {

void BrokerWidget::OnNotify(IObservable* data, const Scopes& scopes) {
    if (auto* manager = dynamic_cast<GameManager*>(data)) Redraw(*manager, scopes);
}

void BrokerWidget::OnEnable() { Resubscribe(); }

void BrokerWidget::OnDisable() { Unsubscribe(); }

void BrokerWidget::OnDestroy() { Unsubscribe(); }

void BrokerWidget::Resubscribe() {
    Unsubscribe();
    const Scopes& scopes = ObservedScopes();
    if (scopes.empty()) return;
    // Set before the call, since the hub can notify the widget from inside it.
    subscribed_ = true;
    GameBroker::Subcribe(this, scopes);
}

// Safe to repeat: a disable followed by a destroy reaches the hub once.
void BrokerWidget::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameBroker::Unsubcribe(this);
}

platform::Text* BrokerLabel::Label() { return hud::OwnOrChild(text, gameObject()); }

}  // namespace gatehold
