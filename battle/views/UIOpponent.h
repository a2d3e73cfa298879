#pragma once
// The opponent's name and the medal of the rank of its trophies ("Opponent").
#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "progression/UIRankMedal.h"

namespace gatehold {

class UIOpponent : public BrokerWidget {
    GATEHOLD_TYPE(UIOpponent)
public:
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<UIRankMedal> uiRankMedal;

    template <class V>
    void Visit(V& v) {
        v("nameText", nameText);
        v("uiRankMedal", uiRankMedal);
    }

protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
