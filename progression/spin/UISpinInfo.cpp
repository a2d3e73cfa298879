/*
 * Builds a wheel's prize list by copying a template row once per prize, and turns each prize's
 * chance into the text its row shows. A rebuild clears the old rows, finds the wheel in the
 * settings by id and hands each prize to the row component of a fresh copy. Without a template,
 * settings or a wheel of that id, the list ends up empty.
 */
#include "progression/spin/UISpinInfo.h"

#include <cmath>
#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "progression/spin/SpinSetting.h"

namespace gatehold {

std::string UISpinInfo::FormatPercent(double fraction, bool decimals) {
    if (!std::isfinite(fraction)) return "--%";
    const double percent = fraction * 100;
    // Rounded in hundredths (or units) first, so that 0.125 shows 12.50% and not a float's 12.49%.
    const double scale = decimals ? 100 : 1;
    // The 1e-9 lifts a product that floating point left just under a half, so it still rounds up.
    // Working on the absolute value gives negatives the same treatment.
    const double rounded = std::round(std::fabs(percent) * scale + 1e-9) / scale;
    // A negative that rounds to zero loses its sign: -0.00001 gives "00.00%".
    const char* sign = percent < 0 && rounded > 0 ? "-" : "";
    if (decimals) return fmt::format("{}{:05.2f}%", sign, rounded);
    return fmt::format("{}{:02.0f}%", sign, rounded);
}

void UISpinInfo::SetData(const SpinItemConfig& prize) {
    if (platform::Image* image = icon.Get()) image->sprite = prize.icon.path;
    if (platform::Text* text = nameText.Get()) text->SetText(prize.name);
    if (platform::Text* text = descriptionText.Get()) text->SetText(prize.description);
    if (platform::Text* text = percentText.Get()) text->SetText(FormatPercent(prize.ratioPercent, showDecimal));
}

void UISpinInfoContainer::OnCreated() {
    if (updateRuntime) UpdateChildren();
}

void UISpinInfoContainer::UpdateChildren() {
    UISpinInfo* row = infoTemplate.Get();
    platform::GameObject* keep = row ? &row->gameObject() : nullptr;
    for (platform::GameObject* child : gameObject().Children()) {
        if (child == keep) continue;
        // Gone from the list at once, though the engine frees it at the end of the frame.
        child->SetActive(false);
        platform::Engine::Destroy(child);
    }
    if (!row) return;
    keep->SetActive(false);
    const SpinSetting* setting = SpinSetting::Ins();
    const SpinConfig* wheel = setting ? setting->Find(spinId) : nullptr;
    if (!wheel) return;
    for (const SpinItemConfig& prize : wheel->spinItems) {
        platform::GameObject* made = platform::Resources::Instantiate(keep, &gameObject());
        if (!made) continue;
        made->SetName(keep->Name());
        // The copy comes from a template that was just switched off, so it is switched on by
        // itself.
        made->SetActive(true);
        if (UISpinInfo* info = made->GetComponent<UISpinInfo>()) info->SetData(prize);
    }
}

}  // namespace gatehold
