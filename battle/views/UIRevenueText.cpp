/*
 * Shows an income as a short animation: Redraw sets the text and, for a positive income, starts
 * the rise; Update moves the widget and hides the label at the end. OnDisable cuts a rise short
 * and puts everything back.
 */
#include "battle/views/UIRevenueText.h"

#include <string>

#include "battle/views/WidgetParts.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace gatehold {

const Scopes& UIRevenueText::ObservedScopes() const {
    static const Scopes kScopes{"Revenue"};
    return kScopes;
}

void UIRevenueText::OnCreated() {
    // Taken once, before any rise has moved the widget, so that repeated rises do not climb
    // further and further.
    StartPos = platform::RectTransform::Of(gameObject()).AnchoredPosition();
    if (platform::Text* label = hud::OwnOrChild(text, gameObject())) label->SetEnabled(false);
}

void UIRevenueText::OnDisable() {
    BrokerWidget::OnDisable();
    rising_ = false;
    Place(0);
    if (platform::Text* label = text.Get()) label->SetEnabled(false);
}

void UIRevenueText::Place(float share) {
    // A share of 0.25 is 25 units above StartPos; x never changes.
    platform::RectTransform::Of(gameObject()).SetAnchoredPosition({StartPos.x, StartPos.y + kRise * share});
}

void UIRevenueText::Redraw(GameManager& manager, const Scopes&) {
    CharacterController* board = hud::LocalBoard(manager);
    platform::Text* label = hud::OwnOrChild(text, gameObject());
    if (!board || !label) return;
    // Appended rather than "+" + text: GCC 12's overflow check misreads the concatenation in -O3.
    std::string text = "+";
    text += std::to_string(board->Revenue);
    label->SetText(text);
    if (board->Revenue <= 0) return;
    label->SetEnabled(true);
    // An income that comes during a rise starts it again from the bottom.
    Place(0);
    rising_ = true;
    from_ = platform::Time::time();
    if (SfxPlayer* sound = sfxPlayer.Get()) sound->Play();
}

void UIRevenueText::Update() {
    if (!rising_) return;
    const float share = (platform::Time::time() - from_) / kSeconds;
    if (share < 1) {
        Place(share);
        return;
    }
    rising_ = false;
    Place(1);
    if (platform::Text* label = text.Get()) label->SetEnabled(false);
}

}  // namespace gatehold
