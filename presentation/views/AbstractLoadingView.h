#pragma once
#include <functional>

#include "presentation/views/View.h"

namespace gatehold {

// A view shown while a scene loads.
class AbstractLoadingView : public View {
public:
    virtual void SetPercent(float percent) = 0;
    virtual void DoShowAnim(std::function<void()> animDone) = 0;
    virtual void DoHideAnim(std::function<void()> animDone) = 0;
};

}  // namespace gatehold
