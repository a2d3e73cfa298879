/*
 * Keeps the last progress value as given, without clamping, and calls each animation callback at
 * once, since nothing is animated; an empty callback is skipped.
 */
#pragma once
#include "presentation/AbstractLoadingView.h"

namespace gatehold {

class LoadingView : public AbstractLoadingView {
    GATEHOLD_TYPE(LoadingView)
public:
    // What the progress bar shows (0..1).
    float percent = 0;

    void SetPercent(float p) override { percent = p; }
    void DoShowAnim(std::function<void()> animDone) override {
        if (animDone) animDone();
    }
    void DoHideAnim(std::function<void()> animDone) override {
        if (animDone) animDone();
    }
};

}  // namespace gatehold
