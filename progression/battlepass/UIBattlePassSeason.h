#pragma once
// The season header: "Season N" (the "season" parameter of the label's UIParamText) and the time
// left until the season ends. It refreshes when enabled and at every change of the pass, a new
// season included.
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UICountDownTime.h"
#include "presentation/widgets/UIParamText.h"

namespace gatehold {

class UIBattlePassSeason : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UIBattlePassSeason)
public:
    static constexpr const char* kSeasonParam = "season";

    platform::ObjectRef<UIParamText> seasonText;
    platform::ObjectRef<UICountDownTime> countDownTime;

    template <class V>
    void Visit(V& v) {
        v("seasonText", seasonText);
        v("countDownTime", countDownTime);
    }

    void MissingParts(std::vector<std::string>& missing) const override;
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    void Refresh();

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
