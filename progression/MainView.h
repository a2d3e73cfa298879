#pragma once
#include "presentation/views/View.h"

namespace gatehold {

// The main menu ("Main").
class MainView : public View {
    GATEHOLD_TYPE(MainView)
};

}  // namespace gatehold
