#pragma once
// Writes one of two texts for the state of the toggle on its node.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/widgets/EventHook.h"

namespace gatehold {

class UIToggleText : public platform::Component {
    GATEHOLD_TYPE(UIToggleText)
public:
    platform::ObjectRef<platform::Text> target;
    std::string textOn = "On";
    std::string textOff = "Off";

    template <class V>
    void Visit(V& v) {
        v("target", target);
        v("textOn", textOn);
        v("textOff", textOff);
    }

    // The toggle on the node, taken when the component is created.
    platform::Toggle* GetToggle() const { return toggle_.Get(); }

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(bool on);

    platform::Ref<platform::Toggle> toggle_;
    EventHook<&platform::Toggle::onValueChanged> changed_;
};

}  // namespace gatehold
