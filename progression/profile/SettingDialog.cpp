/*
 * Keeps the language name on the settings screen current. Each opening looks the language dialog
 * up first, because both the name's lookup and the control that opens that dialog go through the
 * reference stored then.
 */
#include "progression/profile/SettingDialog.h"

#include "framework/data/UserSaveData.h"
#include "platform/Localization.h"
#include "presentation/views/DialogManager.h"

namespace gatehold {

SettingDialog* SettingDialog::Show() {
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<SettingDialog*>(manager->Show(kName)) : nullptr;
}

void SettingDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    DialogManager* manager = DialogManager::Ins();
    languageDialog = platform::Ref<LanguageDialog>(manager ? manager->FindDialog<LanguageDialog>(LanguageDialog::kName) : nullptr);
    ShowLanguageName();
}

void SettingDialog::ShowLanguageName() {
    platform::Text* label = languageText.Get();
    if (!label) return;
    const UserSaveData* save = UserSaveData::Ins();
    const std::string language = save ? save->currentLanguage : std::string(platform::Localization::kDefaultLanguage);
    LanguageDialog* dialog = languageDialog.Get();
    // Without the language dialog there is no name to look up, so the stored language value itself
    // is shown.
    label->SetText(dialog ? dialog->FindLanguageText(language) : language);
}

void SettingDialog::ShowLanguage() {
    LanguageDialog* dialog = languageDialog.Get();
    DialogManager* manager = DialogManager::Ins();
    if (!dialog || !manager) return;
    platform::Ref<SettingDialog> self(this);
    // Set before the dialog is shown, so the handler is in place however soon it closes; each
    // opening assigns it afresh.
    dialog->onClosed = [self] {
        if (self) self->ShowLanguageName();
    };
    manager->Show(LanguageDialog::kName);
}

}  // namespace gatehold
