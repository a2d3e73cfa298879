#pragma once
// "Setting": the music, sound and haptics switches (the settings toggles of the layout) and the
// language, shown by its name; its control opens "Language", and the name is shown again when
// that closes, in the language then in force.
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "progression/profile/LanguageDialog.h"

namespace gatehold {

class SettingDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(SettingDialog)
public:
    static constexpr const char* kName = "Setting";

    platform::ObjectRef<platform::Text> languageText;
    // "Language", found (and loaded, left hidden) each time the settings open.
    platform::Ref<LanguageDialog> languageDialog;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("languageText", languageText);
    }

    // Opens the dialog; none when no dialog was shown.
    static SettingDialog* Show();

    void MissingParts(std::vector<std::string>& missing) const override { Need(missing, "languageText", languageText); }

    // Opens "Language"; its closing shows the language's name again.
    void ShowLanguage();

    void OnWillShow(const ViewParams& params) override;

private:
    void ShowLanguageName();
};

}  // namespace gatehold
