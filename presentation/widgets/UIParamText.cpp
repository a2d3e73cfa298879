/*
 * Keeps a key and a list of named values, and writes the key's localized text with the values
 * filled in to a Text. Every setter stores its change and then calls Refresh, which rebuilds the
 * whole text from the stored state, so setters may come in any order. While enabled it also
 * listens for language changes and rebuilds on each.
 */
#include "presentation/widgets/UIParamText.h"

#include "framework/boot/LocalizationTable.h"
#include "framework/util/StringExt.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

std::string UIParamText::Fill(const std::string& key, const std::vector<NamedValue>& params) {
    std::string text = StringExt::ToLocalized(key);
    // Values go in one after another, so a later parameter is looked for in text that already
    // holds the earlier values.
    for (const NamedValue& p : params) text = StringExt::FillNamed(text, p.name, p.isKey ? StringExt::ToLocalized(p.value) : p.value);
    return text;
}

void UIParamText::Set(const std::string& name, const std::string& value, bool isKey) {
    bool found = false;
    for (NamedValue& p : params_)
        if (p.name == name) {
            p.value = value;
            p.isKey = isKey;
            found = true;
        }
    if (!found) params_.push_back({name, value, isKey});
    Refresh();
}

void UIParamText::SetParam(const std::string& name, const std::string& value) { Set(name, value, false); }

void UIParamText::SetParamKey(const std::string& name, const std::string& key) { Set(name, key, true); }

void UIParamText::SetTerm(const std::string& key) {
    term = key;
    Refresh();
}

std::string UIParamText::Param(const std::string& name) const {
    for (const NamedValue& p : params_)
        if (p.name == name) return p.value;
    return "";
}

platform::Text* UIParamText::Label() {
    if (!target) target = gameObject().GetComponent<platform::Text>();
    return target.Get();
}

std::string UIParamText::Translated() const { return Fill(term, params_); }

void UIParamText::Refresh() {
    if (platform::Text* label = Label()) label->SetText(Translated());
}

void UIParamText::MissingParts(std::vector<std::string>& missing) const {
    if (term.empty()) missing.emplace_back("term");
    // Looks the node's Text up without storing it, as this method is const; Label keeps what it
    // finds in target.
    if (!target && !gameObject().GetComponent<platform::Text>()) missing.emplace_back("target");
}

void UIParamText::TextKeys(std::vector<std::string>& keys) const {
    if (!term.empty()) keys.push_back(term);
}

void UIParamText::OnEnable() {
    Refresh();
    // The listener holds a Ref, so a language change after the component is gone does nothing.
    platform::Ref<UIParamText> self(this);
    listener_ = LocalizationTable::LanguageChanged().Add([self] {
        if (self) self->Refresh();
    });
}

void UIParamText::OnDisable() {
    if (listener_ != 0) LocalizationTable::LanguageChanged().Remove(listener_);
    listener_ = 0;
}

}  // namespace gatehold
