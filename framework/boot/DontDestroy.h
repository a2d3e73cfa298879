#pragma once
#include "platform/engine/Engine.h"

namespace gatehold {

// Keeps its object across scene loads.
class DontDestroy : public platform::Component {
    GATEHOLD_TYPE(DontDestroy)
protected:
    void OnCreated() override { platform::Engine::DontDestroyOnLoad(&gameObject()); }
};

}  // namespace gatehold
