/*
 * Finds the button and the label once, on first use, and answers for the language's key, shown
 * name and highlight. Both accessors go through Look, so no set-up call has to come first.
 */
#include "progression/profile/LanguageButton.h"

namespace gatehold {

void LanguageButton::Look() const {
    if (looked_) return;
    // Set whatever the search finds: a button or label added to the node later is not picked up.
    looked_ = true;
    // The node's own first, then the first below it.
    button_ = platform::Ref<platform::Button>(gameObject().GetComponentInChildren<platform::Button>(true));
    label_ = platform::Ref<LocalizedText>(gameObject().GetComponentInChildren<LocalizedText>(true));
}

platform::Button* LanguageButton::GetButton() const {
    Look();
    return button_.Get();
}

LocalizedText* LanguageButton::Label() const {
    Look();
    return label_.Get();
}

std::string LanguageButton::LanguageTerm() const {
    const LocalizedText* label = Label();
    return label ? label->term : std::string();
}

std::string LanguageButton::LanguageText() const {
    const LocalizedText* label = Label();
    return label ? label->Translated() : languageCode;
}

void LanguageButton::SetSelected(bool selected) {
    // Kept even without a highlight object, so Selected() still answers correctly.
    selected_ = selected;
    if (platform::GameObject* shown = highlight.Get()) shown->SetActive(selected);
}

void LanguageButton::MissingParts(std::vector<std::string>& missing) const {
    if (languageCode.empty()) missing.emplace_back("languageCode");
    Need(missing, "highlight", highlight);
    if (!GetButton()) missing.emplace_back("button");
    if (!Label()) missing.emplace_back("label");
}

void LanguageButton::OfferedLanguages(std::vector<std::string>& languages) const {
    // An empty code is not offered; MissingParts reports it instead.
    if (!languageCode.empty()) languages.push_back(languageCode);
}

}  // namespace gatehold
