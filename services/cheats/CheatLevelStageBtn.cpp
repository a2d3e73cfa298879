/*
 * Reads an optional level and an optional stage from two input fields and writes them to the user
 * data on a click. ReadField separates an empty field, which is accepted without a number, from
 * bad text, which stops the action.
 */
#include "services/cheats/CheatLevelStageBtn.h"

#include <optional>

#include "framework/data/BasicUserData.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "services/cheats/CheatBtn.h"

namespace gatehold {
namespace {

// The field's number; none for an unset or empty field. False (logged) for text that is not a
// number of the range.
bool ReadField(const platform::ObjectRef<platform::InputField>& field, const char* what, std::optional<int32_t>& out) {
    // Cleared first, so a true result with no number can only mean that the field was unset or
    // empty.
    out.reset();
    if (!field || field->Text().empty()) return true;
    out = CheatBtn::ReadNumber(field->Text(), CheatLevelStageBtn::kMin, CheatLevelStageBtn::kMax);
    if (out) return true;
    platform::Log::Warning(std::string("Cheat: the ") + what + " \"" + field->Text() + "\" is no whole number from " +
                           std::to_string(CheatLevelStageBtn::kMin) + " up; nothing changed");
    return false;
}

}  // namespace

void CheatLevelStageBtn::OnCreated() {
    const bool enabled = CheatBtn::CheatsEnabled();
    gameObject().SetActive(enabled);
    // The fields are separate objects, so hiding the button alone could leave them on screen.
    if (levelInputField) levelInputField->gameObject().SetActive(enabled);
    if (stagelInputField) stagelInputField->gameObject().SetActive(enabled);
    platform::Ref<CheatLevelStageBtn> self(this);
    if (auto* button = GetComponent<platform::Button>()) button->onClick.Add([self] {
        if (self) self->CheatLevel();
    });
}

bool CheatLevelStageBtn::CheatLevel() {
    std::optional<int32_t> level;
    std::optional<int32_t> stage;
    // The level is read first and a bad one ends the check, so at most one warning is logged per
    // click.
    if (!ReadField(levelInputField, "level", level) || !ReadField(stagelInputField, "stage", stage)) return false;
    if (!level && !stage) return false;
    BasicUserData* data = BasicUserData::Ins();
    if (!data) return false;
    if (level) data->level = *level;
    if (stage)
        data->stage = *stage;
    else
        data->stage = 1;
    // The values are marked dirty and saved before anyone is told, so level listeners and then
    // onApply run with both new values in place.
    data->dirty = true;
    data->Save();
    data->Notify({BasicUserData::kLevelScope});
    onApply.Invoke();
    return true;
}

}  // namespace gatehold
