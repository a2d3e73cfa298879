#include "presentation/UIUserLevel.h"

#include <string>

#include "framework/BasicUserData.h"

namespace gatehold {

// The block announces level and stage changes under the one level scope.
void UIUserLevel::OnEnable() {
    subscription_.Subscribe(BasicUserData::Ins(), this, false, {BasicUserData::kLevelScope});
}

void UIUserLevel::OnDisable() { subscription_.Unsubscribe(this); }

void UIUserLevel::OnDestroy() { subscription_.Unsubscribe(this); }

void UIUserLevel::OnNotify(IObservable* data, const Scopes&) {
    const auto* block = dynamic_cast<const BasicUserData*>(data);
    if (block && levelText) levelText->SetText(std::to_string(block->level));
}

}  // namespace gatehold
