#pragma once
// A text label. Inline colour tags such as <color=#FF0000>…</color> stay in the text as written;
// measuring for layouts leaves them out. The preferred size is an estimate from the font size
// (half an em per character, 1.2 em per line), since nothing is rendered.
#include <string>

#include "platform/ui/Graphic.h"

namespace gatehold::platform {

class Text : public Graphic {
    GATEHOLD_TYPE(Text)
public:
    std::string text;
    int fontSize = 40;

    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        v("text", text);
        v("fontSize", fontSize);
    }

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }

    // The text without markup tags (<color=…>, </color>, <b>, <i>, <size=…>, …).
    static std::string StripTags(const std::string& text);

    float PreferredWidth() const override;
    float PreferredHeight() const override;
};

}  // namespace gatehold::platform
