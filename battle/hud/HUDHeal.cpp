/*
 * Drives a health bar through the UIHPBar and Image found on the HUD element. OnEnable takes both
 * once the base class has obtained the element, then applies the remembered visibility to them;
 * OnDisable lets them go. Between the two, the setters skip whatever part is absent.
 */
#include "battle/hud/HUDHeal.h"

#include <cmath>

#include "platform/Math.h"

namespace gatehold {

namespace {
// NaN is tested first because every ordered comparison with it is false, so a clamp cannot be
// relied on to remove it.
float Fill(float fraction) { return std::isnan(fraction) ? 0.0f : platform::math::Clamp01(fraction); }
}  // namespace

float HUDHeal::Share(int64_t health, int64_t maximum) {
    if (maximum <= 0) return 0;
    // Divided as doubles, since integer division would lose the fraction: 30 of 120 gives 0.25,
    // while 150 of 120 gives 1.25 and is clamped to 1.
    return Fill(static_cast<float>(static_cast<double>(health) / static_cast<double>(maximum)));
}

void HUDHeal::OnEnable() {
    HUDObject::OnEnable();
    platform::GameObject* element = Element();
    _uiHPBar = platform::Ref<UIHPBar>(element ? element->GetComponent<UIHPBar>() : nullptr);
    _image = platform::Ref<platform::Image>(element ? element->GetComponent<platform::Image>() : nullptr);
    SetShow(shown_);
}

void HUDHeal::OnDisable() {
    HUDObject::OnDisable();
    // The element is another object's once it is back in its pool.
    _uiHPBar.Reset();
    _image.Reset();
}

void HUDHeal::SetIsMC(bool isMC) {
    isMC_ = isMC;
    if (UIHPBar* bar = _uiHPBar.Get()) SetHealBarSprite(isMC ? bar->blueTeamHealBar : bar->redTeamHealBar);
}

void HUDHeal::SetHealBarSprite(const std::string& sprite) {
    if (UIHPBar* bar = _uiHPBar.Get())
        if (platform::Image* fill = bar->healBar.Get()) fill->sprite = sprite;
}

void HUDHeal::SetShieldPercent(float fraction) {
    if (UIHPBar* bar = _uiHPBar.Get())
        if (platform::Image* fill = bar->shield.Get()) fill->SetFillAmount(Fill(fraction));
}

void HUDHeal::SetHeal(int64_t health, float fraction) {
    UIHPBar* bar = _uiHPBar.Get();
    if (!bar) return;
    if (platform::Text* text = bar->healText.Get()) text->SetText(std::to_string(health));
    if (platform::Image* fill = bar->healBar.Get()) fill->SetFillAmount(Fill(fraction));
}

void HUDHeal::SetShow(bool show) {
    // Recorded before the bar is looked for, so a call made without an element takes effect at the
    // next OnEnable.
    shown_ = show;
    if (platform::Image* background = _image.Get()) background->SetEnabled(show);
    UIHPBar* bar = _uiHPBar.Get();
    if (!bar) return;
    bar->SetEnabled(show);
    if (platform::Image* fill = bar->shield.Get()) fill->SetEnabled(show);
    if (platform::Image* fill = bar->healBar.Get()) fill->SetEnabled(show);
}

}  // namespace gatehold
