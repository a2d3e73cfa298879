#pragma once
// The card box: the Coop card points ("CardBox") gathered towards the current rank's card chest.
// The bar shows the points against the chest's price; once they reach it the notice shows and
// the box pulses, and the button offers the chest for that price. The rank is the one of the
// player's trophies when the button is pressed, and so is the price: the chest of one rank is
// never sold at another rank's price.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UICurrency.h"
#include "presentation/widgets/UIProgress.h"

namespace gatehold {

class ChestInfoDialog;
class RankConfig;

class UICardBox : public UICurrency, public LayoutParts {
    GATEHOLD_TYPE(UICardBox)
public:
    platform::ObjectRef<UIProgress> progress;
    platform::ObjectRef<platform::Button> openBoxButton;
    platform::ObjectRef<platform::GameObject> notify;
    // The node that pulses while the chest can be taken; none: the widget's own.
    platform::ObjectRef<platform::GameObject> dtAnimation;
    float pulseScale = 1.1f;
    float pulseDuration = 0.4f;
    // The card points the current rank's chest costs; set by UpdateUI.
    int32_t cardRequire = 0;

    template <class V>
    void Visit(V& v) {
        UICurrency::Visit(v);
        v("progress", progress);
        v("openBoxButton", openBoxButton);
        v("notify", notify);
        v("dtAnimation", dtAnimation);
        v("pulseScale", pulseScale);
        v("pulseDuration", pulseDuration);
    }

    void UpdateUI() override;
    void ShowLastValue() override;
    void ShowLastValueWithPercent(float percent) override;
    // Offers the current rank's chest for its card points; nothing when the rank names no chest.
    ChestInfoDialog* OpenBox();
    // Whether the box pulses now.
    bool Pulsing() const { return pulsing_; }

    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
    void OnDisable() override;

private:
    static const RankConfig* CurrentRank();
    void ShowPoints(double points);
    void SetPulsing(bool on);
    void PulseOnce(bool up);

    bool pulsing_ = false;
    platform::Vector3 restScale_{1, 1, 1};
};

}  // namespace gatehold
