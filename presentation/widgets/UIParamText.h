#pragma once
// A label showing a key's text with named parameters filled in: "Class {class}" with "class" = 3
// reads "Class 3". A parameter's value is either shown as given or is itself a key, translated
// when the label is written (a rarity's name, for instance). The label is written each time it
// is enabled, whenever a parameter changes and again when the language changes while it is
// enabled, so it always reads in the language shown. A parameter the text lacks a marker for is
// appended after a space, so a translation that lost a marker still shows the value.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/LayoutTexts.h"

namespace gatehold {

class UIParamText : public platform::Component, public LayoutParts, public LayoutTexts {
    GATEHOLD_TYPE(UIParamText)
public:
    // The key of the text, "TXT_..." by the texts' convention; its markers are "{name}".
    std::string term;
    // The label written; none: the Text on the component's own node.
    platform::ObjectRef<platform::Text> target;

    template <class V>
    void Visit(V& v) {
        v("term", term);
        v("target", target);
    }

    // Sets (or replaces) a parameter shown as given, and rewrites the label.
    void SetParam(const std::string& name, const std::string& value);
    void SetParam(const std::string& name, int64_t value) { SetParam(name, std::to_string(value)); }
    void SetParam(const std::string& name, int32_t value) { SetParam(name, std::to_string(value)); }
    // Sets a parameter whose value is a key: the key's text in the language shown fills it.
    void SetParamKey(const std::string& name, const std::string& key);
    // Another key for the label's text, the parameters kept.
    void SetTerm(const std::string& key);
    // The value given for a parameter ("" when it has none; a key parameter gives its key).
    std::string Param(const std::string& name) const;

    // The label written: `target`, else the node's Text.
    platform::Text* Label();
    // The text as it reads now: the key's text with every parameter filled, in the order set.
    std::string Translated() const;
    // Writes the text now.
    void Refresh();

    // A key's text with named parameters filled, for callers that write a label of their own.
    struct NamedValue {
        std::string name;
        std::string value;
        bool isKey = false;
    };
    static std::string Fill(const std::string& key, const std::vector<NamedValue>& params);

    void MissingParts(std::vector<std::string>& missing) const override;
    void TextKeys(std::vector<std::string>& keys) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(const std::string& name, const std::string& value, bool isKey);

    std::vector<NamedValue> params_;
    int listener_ = 0;
};

}  // namespace gatehold
