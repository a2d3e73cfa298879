/*
 * Writes the translated key into a label or an input's placeholder, on enable and at each language
 * change until disable. A Text takes precedence, and the input is tried only when there is none.
 */
#include "presentation/widgets/LocalizedText.h"

#include "framework/boot/LocalizationTable.h"
#include "framework/util/StringExt.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

platform::Text* LocalizedText::Label() {
    // The Text found is stored in target, so later calls skip the lookup.
    if (!target) target = gameObject().GetComponent<platform::Text>();
    return target.Get();
}

std::string LocalizedText::Translated() const { return StringExt::ToLocalized(term); }

platform::InputField* LocalizedText::Placeholder() const {
    if (target || gameObject().GetComponent<platform::Text>()) return nullptr;
    return gameObject().GetComponent<platform::InputField>();
}

void LocalizedText::Refresh() {
    if (platform::Text* label = Label())
        label->SetText(Translated());
    else if (platform::InputField* input = Placeholder())
        input->placeholder = Translated();
}

void LocalizedText::MissingParts(std::vector<std::string>& missing) const {
    if (term.empty()) missing.emplace_back("term");
    // Repeats the lookup without Label, which would fill in target and cannot be called from a
    // const method.
    if (!target && !gameObject().GetComponent<platform::Text>() && !Placeholder()) missing.emplace_back("target");
}

void LocalizedText::TextKeys(std::vector<std::string>& keys) const {
    if (!term.empty()) keys.push_back(term);
}

void LocalizedText::OnEnable() {
    Refresh();
    platform::Ref<LocalizedText> self(this);
    listener_ = LocalizationTable::LanguageChanged().Add([self] {
        if (self) self->Refresh();
    });
}

void LocalizedText::OnDisable() {
    // Zero means no listener, so a second disable removes nothing.
    if (listener_ != 0) LocalizationTable::LanguageChanged().Remove(listener_);
    listener_ = 0;
}

}  // namespace gatehold
