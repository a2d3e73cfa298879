#include "platform/ui/InputField.h"

#include "platform/Utf8.h"

namespace gatehold::platform {

namespace {
// UTF-16 units of one code point: two beyond the basic plane.
size_t Units(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }
}  // namespace

std::string InputField::Clip(const std::string& text, int limit) {
    if (limit <= 0) return text;
    size_t units = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos;
        const char32_t cp = utf8::DecodeUtf8(text, next);
        units += Units(cp);
        if (units > static_cast<size_t>(limit)) break;
        pos = next;
    }
    return text.substr(0, pos);
}

size_t InputField::Utf16Length(const std::string& text) {
    size_t units = 0;
    for (size_t pos = 0; pos < text.size();) units += Units(utf8::DecodeUtf8(text, pos));
    return units;
}

void InputField::OnCreated() { text_ = Clip(text_, CharacterLimit()); }

void InputField::SetText(const std::string& text) { Replace(Clip(text, CharacterLimit())); }

void InputField::SetTextWithoutNotify(const std::string& text) { text_ = Clip(text, CharacterLimit()); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit;
    Replace(Clip(text_, CharacterLimit()));
}

void InputField::Replace(std::string clipped) {
    if (clipped == text_) return;
    text_ = std::move(clipped);
    onValueChangedCalls.Invoke();
    // A copy: a listener may set the text again while the others still hear of this one.
    const std::string now = text_;
    onValueChanged.Invoke(now);
}

}  // namespace gatehold::platform
