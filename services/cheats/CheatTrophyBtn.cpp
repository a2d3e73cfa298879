/*
 * Parses a trophy count from the input field and, once it is accepted and user data exists,
 * updates the current and highest trophies, then saves.
 */
#include "services/cheats/CheatTrophyBtn.h"

#include <algorithm>
#include <optional>

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace gatehold {

void CheatTrophyBtn::OnCreated() {
    // The base call sets the visibility, so it must stay in this override.
    CheatBtn::OnCreated();
    platform::Ref<CheatTrophyBtn> self(this);
    if (auto* button = GetComponent<platform::Button>()) button->onClick.Add([self] {
        if (self) self->OnClicked();
    });
}

bool CheatTrophyBtn::OnClicked() {
    if (!inputField) return false;
    const std::optional<int32_t> trophies = ReadNumber(inputField->Text(), kMin, kMax);
    if (!trophies) {
        platform::Log::Warning("Cheat: the trophies \"" + inputField->Text() + "\" are no whole number from 0 up; nothing changed");
        return false;
    }
    UserData* data = UserData::Ins();
    if (!data) return false;
    UserProperty::SetTrophy(StatValue(*trophies));
    // The maximum never drops: with 300 stored, entering 120 keeps 300 and entering 500 raises it
    // to 500.
    UserProperty::SetMaxTrophy(StatValue(std::max(UserProperty::MaxTrophy().AsInt(), *trophies)));
    data->Save();
    // Reached only on success, so refused text stays in the field for correction.
    inputField->SetText("");
    return true;
}

}  // namespace gatehold
