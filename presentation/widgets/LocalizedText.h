#pragma once
// A label of a layout that shows the text of a key in the language shown: written into its Text
// (or, on a text input's node without one, into the input's placeholder) each time it is enabled
// and again whenever the language changes while it is, so a screen built before a switch reads
// in the new language. Layouts give a label a key this way wherever its words should follow the
// player's language (a plain "text" stays as written).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/LayoutTexts.h"

namespace gatehold {

class LocalizedText : public platform::Component, public LayoutParts, public LayoutTexts {
    GATEHOLD_TYPE(LocalizedText)
public:
    // The key, "TXT_..." by the texts' convention.
    std::string term;
    // The label written; none: the Text on the component's own node.
    platform::ObjectRef<platform::Text> target;

    template <class V>
    void Visit(V& v) {
        v("term", term);
        v("target", target);
    }

    // The label written: `target`, else the node's Text; none for a placeholder.
    platform::Text* Label();
    // The text input whose placeholder is written: the node's, when it has no Text.
    platform::InputField* Placeholder() const;
    // The key's text in the language shown, right-to-left languages shaped.
    std::string Translated() const;
    // Writes the text now.
    void Refresh();

    void MissingParts(std::vector<std::string>& missing) const override;
    void TextKeys(std::vector<std::string>& keys) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int listener_ = 0;
};

}  // namespace gatehold
