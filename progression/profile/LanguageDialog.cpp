/*
 * Lets the player move a highlight among the language buttons and applies the choice only on
 * closing. OnCreated collects the buttons and hooks their clicks, OnWillShow points both
 * selectedButton and newLanguageButton at the language in force, a click moves only
 * newLanguageButton, and OnWillHide compares the two to decide whether to switch and save.
 */
#include "progression/profile/LanguageDialog.h"

#include "framework/boot/LocalizationTable.h"
#include "framework/data/UserSaveData.h"
#include "platform/Localization.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

LanguageDialog* LanguageDialog::Show() {
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<LanguageDialog*>(manager->Show(kName)) : nullptr;
}

void LanguageDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<LanguageDialog> self(this);
    for (LanguageButton* button : gameObject().GetComponentsInChildren<LanguageButton>(true)) {
        button->SetSelected(false);
        platform::Ref<LanguageButton> ref(button);
        // Listed before the check for a control, so a language without one can still be found and
        // highlighted, though not tapped.
        languageButtons.push_back(ref);
        platform::Button* control = button->GetButton();
        if (!control) continue;
        clicks_.emplace_back();
        clicks_.back().Hook(*control, [self, ref] {
            if (self && ref) self->OnButtonClick(*ref);
        });
    }
}

LanguageButton* LanguageDialog::FindButton(const std::string& languageCode) const {
    LanguageButton* fallback = nullptr;
    for (const auto& button : languageButtons) {
        if (!button) continue;
        if (button->languageCode == languageCode) return button.Get();
        // Only remembered here, since an exact match may still follow later in the list.
        if (!fallback && button->languageCode == platform::Localization::kDefaultLanguage) fallback = button.Get();
    }
    return fallback;
}

std::string LanguageDialog::FindLanguageText(const std::string& languageCode) {
    LanguageButton* button = FindButton(languageCode);
    // As this also sets the pick, a hide afterwards switches to that language if its button is not
    // selectedButton. FindButton looks a button up without that effect.
    newLanguageButton = platform::Ref<LanguageButton>(button);
    return button ? button->LanguageText() : std::string(platform::Localization::kDefaultLanguage);
}

void LanguageDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    for (const auto& button : languageButtons)
        if (button) button->SetSelected(false);
    const UserSaveData* save = UserSaveData::Ins();
    LanguageButton* current = FindButton(save ? save->currentLanguage : std::string(platform::Localization::kDefaultLanguage));
    selectedButton = platform::Ref<LanguageButton>(current);
    // Starting out equal makes a close without a tap change nothing.
    newLanguageButton = selectedButton;
    if (!current) return;
    current->SetSelected(true);
    current->gameObject().SetAsFirstSibling();
}

void LanguageDialog::OnButtonClick(LanguageButton& button) {
    if (LanguageButton* picked = newLanguageButton.Get()) picked->SetSelected(false);
    newLanguageButton = platform::Ref<LanguageButton>(&button);
    button.SetSelected(true);
}

void LanguageDialog::OnWillHide() {
    Dialog::OnWillHide();
    LanguageButton* picked = newLanguageButton.Get();
    if (picked) picked->SetSelected(false);
    // With English in force, a tap on French and then on English again ends here: both refs name
    // the same button, so nothing is switched or saved.
    if (!picked || picked == selectedButton.Get()) return;
    const std::string language = picked->languageCode;
    // The pick becomes the language in force, so another hide without a new tap does not switch
    // again.
    selectedButton = newLanguageButton;
    LocalizationTable::UseLanguage(language);
    if (UserSaveData* save = UserSaveData::Ins()) {
        save->currentLanguage = language;
        save->dirty = true;
        // Written at once: the player sees the switch, and the next start must show it too.
        save->Save();
    }
}

}  // namespace gatehold
