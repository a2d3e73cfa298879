#pragma once
// The player's trophies as a label, following the "Trophy" stat for as long as the label lives
// (hidden or not, so it is right the moment it shows).
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class UITrophy : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UITrophy)
public:
    platform::ObjectRef<platform::Text> trophyText;

    template <class V>
    void Visit(V& v) {
        v("trophyText", trophyText);
    }

    void OnNotify(IObservable* data, const Scopes& scopes) override;
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    BlockSubscription subscription_;
};

}  // namespace gatehold
