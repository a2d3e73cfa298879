/*
 * Follows the player's basic data and writes the number a subclass picks; a notification from
 * another kind of block, or a missing label, changes nothing.
 */
#include "presentation/widgets/UIBasicUserNumber.h"

#include <string>

namespace gatehold {

BaseUserData* UIBasicUserNumber::ObservedBlock() const { return BasicUserData::Ins(); }

void UIBasicUserNumber::OnNotify(IObservable* data, const Scopes&) {
    const auto* block = dynamic_cast<const BasicUserData*>(data);
    platform::Text* text = NumberText();
    if (block && text) text->SetText(std::to_string(Number(*block)));
}

}  // namespace gatehold
