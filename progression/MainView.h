#pragma once
#include "presentation/View.h"

namespace gatehold {

// The main menu ("Main").
class MainView : public View {
    GATEHOLD_TYPE(MainView)
};

}  // namespace gatehold
