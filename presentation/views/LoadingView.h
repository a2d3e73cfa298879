#pragma once
// The view shown while a scene loads: a progress bar that follows the load.
#include "platform/engine/ObjectRef.h"
#include "presentation/views/AbstractLoadingView.h"
#include "presentation/widgets/UIProgressBar.h"

namespace gatehold {

class LoadingView : public AbstractLoadingView {
    GATEHOLD_TYPE(LoadingView)
public:
    platform::ObjectRef<UIProgressBar> progressBar;
    // The last percent set (0..1), kept also without a bar.
    float percent = 0;

    template <class V>
    void Visit(V& v) {
        AbstractLoadingView::Visit(v);
        v("progressBar", progressBar);
    }

    // At once: a loading bar has no time to tween.
    void SetPercent(float p) override {
        percent = p;
        if (progressBar) progressBar->SetPercent(p);
    }
    void DoShowAnim(std::function<void()> animDone) override {
        if (animDone) animDone();
    }
    void DoHideAnim(std::function<void()> animDone) override {
        if (animDone) animDone();
    }
};

}  // namespace gatehold
