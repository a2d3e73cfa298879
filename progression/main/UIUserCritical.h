#pragma once
// The player-wide critical damage bonus ("Crit Dmg"), as its number and "%", kept current while
// the label shows.
#include <string>
#include <vector>

#include "framework/data/UserData.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UIBlockObserver.h"

namespace gatehold {

class UIUserCritical : public UIBlockObserver, public LayoutParts {
    GATEHOLD_TYPE(UIUserCritical)
public:
    platform::ObjectRef<platform::Text> criticalText;

    template <class V>
    void Visit(V& v) {
        v("criticalText", criticalText);
    }

    void OnNotify(IObservable* data, const Scopes& scopes) override;
    void MissingParts(std::vector<std::string>& missing) const override { Need(missing, "criticalText", criticalText); }

protected:
    BaseUserData* ObservedBlock() const override { return UserData::Ins(); }
    Scopes ObservedScopes() const override;
};

}  // namespace gatehold
