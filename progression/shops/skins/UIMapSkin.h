#pragma once
// One owned map skin on the map-skin screen: its picture and name, and the button that makes it
// the current skin (not pressable on the current one, whose effects and mark show instead).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/EventHook.h"

namespace gatehold {

class MapSkin;

class UIMapSkin : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIMapSkin)
public:
    // The saved block's scope of the current skin.
    static constexpr const char* kScope = "Map Skin";

    platform::ObjectRef<platform::Image> icon;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<platform::Button> selectButton;
    // Shown on the current skin's cell; optional.
    platform::ObjectRef<platform::GameObject> currentMark;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("nameText", nameText);
        v("selectButton", selectButton);
        v("currentMark", currentMark);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The bound skin's item detail id; 0 before a bind.
    int32_t SkinId() const { return skinId_; }
    void SetData(const MapSkin& mapSkin);
    // Makes the bound skin the current one, saved at once.
    void OnSelect();

    // Sets the current skin, saves it and tells the screens.
    static void SelectSkin(int32_t skinId);

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    int32_t skinId_ = 0;
    EventHook<&platform::Button::onClick> click_;
};

}  // namespace gatehold
