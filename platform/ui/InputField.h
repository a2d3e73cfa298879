#pragma once
// A one-line text entry. Nothing is rendered and there is no keyboard: what the player types
// arrives as a whole new text (SetText), as an on-screen keyboard hands it over. The text is
// clipped to `characterLimit` UTF-16 units (0: no limit), never splitting a character, and a
// new text raises `onValueChanged` (the same text raises nothing). While the text is empty the
// field shows its placeholder instead.
#include <string>

#include "platform/Event.h"
#include "platform/engine/LayoutCall.h"
#include "platform/ui/Selectable.h"

namespace gatehold::platform {

class InputField : public Selectable {
    GATEHOLD_TYPE(InputField)
public:
    // The hint shown while the text is empty ("Your name").
    std::string placeholder;
    Event<const std::string&> onValueChanged;
    // Calls a layout wires to a change of the text (they take no part of the text).
    LayoutCalls onValueChangedCalls;

    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        v("text", text_);
        v("characterLimit", characterLimit_);
        v("placeholder", placeholder);
        v("onValueChanged", onValueChangedCalls);
    }

    const std::string& Text() const { return text_; }
    // The text, clipped, replaces the old one; a change raises the calls, then the listeners.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    // 0 (or a negative value as stored) for none.
    int CharacterLimit() const { return characterLimit_ > 0 ? characterLimit_ : 0; }
    // Clips the text to the new limit, a change raising the event as SetText does.
    void SetCharacterLimit(int limit);

    // The longest start of `text` of at most `limit` UTF-16 units that ends on a character's
    // end; all of it for a limit of 0 or less. A malformed UTF-8 sequence counts as the one
    // replacement character it reads as, and is kept as written.
    static std::string Clip(const std::string& text, int limit);
    // The text's length in UTF-16 units.
    static size_t Utf16Length(const std::string& text);

protected:
    // A stored text longer than the stored limit is clipped, without an event.
    void OnCreated() override;

private:
    void Replace(std::string clipped);

    std::string text_;
    int characterLimit_ = 0;
};

}  // namespace gatehold::platform
