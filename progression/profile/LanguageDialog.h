#pragma once
// "Language": one LanguageButton per language of the texts. The language in force is highlighted
// and moved to the top of the list as the dialog opens; a tap moves the highlight; the language
// changes only when the dialog closes, and only when another one was picked: the texts switch
// and the choice is saved (UserSaveData::currentLanguage). A saved language no button offers
// (a hand-edited save, a language since withdrawn) highlights the default language's button, as
// the texts show that language then.
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"
#include "presentation/widgets/EventHook.h"
#include "progression/profile/LanguageButton.h"

namespace gatehold {

class LanguageDialog : public Dialog {
    GATEHOLD_TYPE(LanguageDialog)
public:
    static constexpr const char* kName = "Language";

    // Every LanguageButton below the dialog, in layout order; collected when it is created.
    std::vector<platform::Ref<LanguageButton>> languageButtons;
    // The language in force when the dialog opened, and the one picked since.
    platform::Ref<LanguageButton> selectedButton;
    platform::Ref<LanguageButton> newLanguageButton;

    // Opens the dialog; none when no dialog was shown.
    static LanguageDialog* Show();

    // The shown name of a language: the label of its button, else that of the default
    // language's, else the default language's code. The button found becomes the one picked.
    std::string FindLanguageText(const std::string& languageCode);
    // The button of `languageCode`; without one, the default language's; none when neither.
    LanguageButton* FindButton(const std::string& languageCode) const;

    // Moves the highlight to `button`.
    void OnButtonClick(LanguageButton& button);

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;

protected:
    void OnCreated() override;

private:
    std::vector<EventHook<&platform::Button::onClick>> clicks_;
};

}  // namespace gatehold
