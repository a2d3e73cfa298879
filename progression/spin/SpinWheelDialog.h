#pragma once
// "SpinWheel": the free wheel and the paid wheel, each with its prize cells, price, spin and ad
// buttons, timers and prize list. The dialog hosts its wheels' videos: an ad spin turns only once
// a rewarded video paid.
#include <functional>

#include "presentation/views/Dialog.h"

namespace gatehold {

class UISpinController;

class SpinWheelDialog : public Dialog {
    GATEHOLD_TYPE(SpinWheelDialog)
public:
    static constexpr const char* kName = "SpinWheel";

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
    }

    // None when no dialog was shown.
    static SpinWheelDialog* Show();
    // Shows a rewarded video and answers `done` with whether it paid; false at once without the
    // ads manager.
    static void RequestAd(std::function<void(bool)> done);

protected:
    void OnCreated() override;
};

}  // namespace gatehold
