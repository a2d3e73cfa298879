#include "presentation/UIUserStage.h"

#include <string>

#include "framework/BasicUserData.h"

namespace gatehold {

// The block announces level and stage changes under the one level scope.
void UIUserStage::OnEnable() {
    subscription_.Subscribe(BasicUserData::Ins(), this, false, {BasicUserData::kLevelScope});
}

void UIUserStage::OnDisable() { subscription_.Unsubscribe(this); }

void UIUserStage::OnDestroy() { subscription_.Unsubscribe(this); }

void UIUserStage::OnNotify(IObservable* data, const Scopes&) {
    const auto* block = dynamic_cast<const BasicUserData*>(data);
    if (block && stageText) stageText->SetText(std::to_string(block->stage));
}

}  // namespace gatehold
