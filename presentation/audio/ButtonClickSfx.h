#pragma once
// A click sound on the button of its object: every click plays the UI sound `soundClick`.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"

namespace gatehold {

class ButtonClickSfx : public platform::Component {
    GATEHOLD_TYPE(ButtonClickSfx)
public:
    std::string soundClick = "Click";

    template <class V>
    void Visit(V& v) {
        v("soundClick", soundClick);
    }

    // Plays the named UI sound.
    void PlaySound(const std::string& soundName);

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    platform::Ref<platform::Button> button_;
    int listener_ = 0;
};

}  // namespace gatehold
