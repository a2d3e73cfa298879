#pragma once
// The pass's level and the experience bar of that level, with what is left to the next level: in
// the "progress" parameter of the label's UIParamText when it has one, else in the season's own
// description. It follows the season's stat while enabled, and the pass itself, so a level gained
// shows whichever of the two the pass hears first.
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UIParamText.h"
#include "presentation/widgets/UIProgress.h"

namespace gatehold {

class UIBattlePassProgress : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UIBattlePassProgress)
public:
    static constexpr const char* kProgressParam = "progress";

    platform::ObjectRef<platform::Text> levelText;
    platform::ObjectRef<platform::Text> requireText;
    platform::ObjectRef<UIProgress> uiProgress;

    template <class V>
    void Visit(V& v) {
        v("levelText", levelText);
        v("requireText", requireText);
        v("uiProgress", uiProgress);
    }

    void MissingParts(std::vector<std::string>& missing) const override;
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UIParamText* ParamText();

    platform::Ref<UIParamText> paramText_;
    bool paramLooked_ = false;
    BlockSubscription statSubscription_;
    BlockSubscription passSubscription_;
};

}  // namespace gatehold
