#pragma once
namespace gatehold {
// The quest screens' components and dialogs a layout may name.
void RegisterQuestUiTypes();
}  // namespace gatehold
