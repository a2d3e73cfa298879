/*
 * Passes each property on to UserData under its name; nothing is stored here, so values, dirty
 * marking and notifying all stay with the block.
 */
#include "framework/data/UserProperty.h"

#include "framework/data/UserData.h"

namespace gatehold {

StatValue UserProperty::Get(const char* statName) { return UserData::GetStatValue(std::string(statName)); }

void UserProperty::Set(const char* statName, const StatValue& value) {
    // The result is dropped, so a write to a missing stat passes silently.
    UserData::SetStatValue(std::string(statName), value);
}

SpriteRef UserProperty::Avatar() { return UserData::AttrValue(kAvatar).AsSprite(); }
void UserProperty::SetAvatar(const SpriteRef& sprite) { UserData::SetAttrValue(std::string(kAvatar), sprite); }

std::string UserProperty::PlayerName() { return UserData::AttrValue(kPlayerName).AsString(); }
void UserProperty::SetPlayerName(const std::string& text) { UserData::SetAttrValue(std::string(kPlayerName), text); }

bool UserProperty::FirstLoginDay() {
    // Unlike the static accessors, these are calls on the block, so null is handled here.
    const UserData* block = UserData::Ins();
    return block && block->FirstLoginDay();
}

int32_t UserProperty::OfflineDay() {
    const UserData* block = UserData::Ins();
    return block ? block->OfflineDay() : 0;
}

}  // namespace gatehold
