#pragma once
// Base of the settings switches: a toggle on the component's node bound to one on/off flag. The
// toggle shows the flag whenever the widget is enabled; switching it writes the flag. The state
// is shown as a text ("On"/"Off") or as a picture in one of two colours.
#include <string>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/widgets/EventHook.h"

namespace gatehold {

class UISettingToggle : public platform::Component {
public:
    static constexpr const char* kOnText = "On";
    static constexpr const char* kOffText = "Off";

    // Show the state as `text` instead of a picture.
    bool useText = false;
    platform::ObjectRef<platform::Text> text;
    // Sprite names.
    std::string onImage;
    std::string offImage;
    platform::Color onColor = platform::Color::White();
    platform::Color offColor = platform::Color(0.5f, 0.5f, 0.5f, 1);

    template <class V>
    void Visit(V& v) {
        v("useText", useText);
        v("text", text);
        v("onImage", onImage);
        v("offImage", offImage);
        v("onColor", onColor);
        v("offColor", offColor);
    }

    // The toggle on the node, found at first use; none when the node has none.
    platform::Toggle* GetToggle();
    // Sets the toggle to the flag (a change raises its event, which writes the same value back)
    // and shows the state.
    void Refresh();

    virtual bool ReadFlag() const = 0;
    virtual void WriteFlag(bool on) = 0;

protected:
    // Where the picture and the colour go.
    virtual platform::Image* PictureImage() = 0;
    virtual platform::Image* ColorImage() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool on);

    platform::Ref<platform::Toggle> toggle_;
    EventHook<&platform::Toggle::onValueChanged> changed_;
};

}  // namespace gatehold
