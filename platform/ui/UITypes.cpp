/*
 * Makes the UI usable from stored layouts in two steps: the component types go into
 * ComponentRegistry, then a few named operations into ComponentOperations so that layout events
 * can call them. The registries hold the result, and nothing is kept here.
 */
#include "platform/ui/UITypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gatehold::platform {

void RegisterUITypes() {
    // The type is given only as a template argument, so a new component needs its include above as
    // well as a line here.
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasScaler>();
    ComponentRegistry::Register<UICamera>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<InputField>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<Mask>();
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<VerticalLayoutGroup>();
    ComponentRegistry::Register<LayoutElement>();
    ComponentRegistry::Register<UIElement>();
    // What the buttons and other events of a layout may call (see config/Prefabs/README.md).
    ComponentOperations::RegisterFunction<UIElement>("Show", [](UIElement& e) { e.Show(false); });
    // The lambda fixes `instant` to false and leaves `onDone` empty, so a layout event gets the
    // animated step and takes no argument.
    ComponentOperations::RegisterFunction<UIElement>("Hide", [](UIElement& e) { e.Hide(false); });
    ComponentOperations::Register<Button>("Press", &Button::Press);
    // Goes through the notifying setter, so a change made by a layout event raises the toggle's
    // own events in turn.
    ComponentOperations::RegisterFunction<Toggle, bool>("SetIsOn", [](Toggle& t, bool on) { t.SetIsOn(on); });
}

}  // namespace gatehold::platform
