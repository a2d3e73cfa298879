#pragma once
// The current map skin's panel: its picture and name, and a button that goes back to the
// default skin (shown only while another skin is chosen).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/EventHook.h"

namespace gatehold {

class MapSkin;

class UICurrentMapSkin : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UICurrentMapSkin)
public:
    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<platform::Button> removeButton;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("nameText", nameText);
        v("removeButton", removeButton);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // None shows no skin and hides the remove button.
    void SetData(const MapSkin* mapSkin);
    // The default skin becomes the current one, saved at once.
    void OnUnequipped();

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    EventHook<&platform::Button::onClick> click_;
};

}  // namespace gatehold
