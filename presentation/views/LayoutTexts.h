#pragma once
// What a component of a screen layout shows through the texts table. A label that shows a text
// by key, or a control that offers a language, derives from this and names them; the content
// check builds every UI layout and asks that each key has a text in every language and that
// each language offered is one the texts speak, so a switch of language never shows a key.
#include <string>
#include <vector>

namespace gatehold {

class LayoutTexts {
public:
    virtual ~LayoutTexts() = default;
    // Appends each text key the component shows.
    virtual void TextKeys(std::vector<std::string>& keys) const { (void)keys; }
    // Appends each language the component offers to switch to.
    virtual void OfferedLanguages(std::vector<std::string>& languages) const { (void)languages; }
};

}  // namespace gatehold
