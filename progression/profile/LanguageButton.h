#pragma once
// One language the player can pick in "Language": its code (a language of the texts), a
// highlight shown while it is the one picked, a button (on its node or below) and a label that
// shows the language's name by key (a LocalizedText on its node or below). The button and the
// label are found on first use.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/LayoutTexts.h"
#include "presentation/widgets/LocalizedText.h"

namespace gatehold {

class LanguageButton : public platform::Component, public LayoutParts, public LayoutTexts {
    GATEHOLD_TYPE(LanguageButton)
public:
    // A language of the texts ("English", "French").
    std::string languageCode;
    platform::ObjectRef<platform::GameObject> highlight;

    template <class V>
    void Visit(V& v) {
        v("languageCode", languageCode);
        v("highlight", highlight);
    }

    platform::Button* GetButton() const;
    LocalizedText* Label() const;
    // The key of the label; "" without one.
    std::string LanguageTerm() const;
    // The label's text in the language shown now; the code itself without a label.
    std::string LanguageText() const;

    bool Selected() const { return selected_; }
    // Shows or hides the highlight.
    void SetSelected(bool selected);

    void MissingParts(std::vector<std::string>& missing) const override;
    void OfferedLanguages(std::vector<std::string>& languages) const override;

private:
    bool selected_ = false;
    mutable bool looked_ = false;
    mutable platform::Ref<platform::Button> button_;
    mutable platform::Ref<LocalizedText> label_;
    void Look() const;
};

}  // namespace gatehold
