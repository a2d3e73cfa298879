#pragma once
// The other board's player (the PVP opponent, the Coop partner): the name and the medal of the
// rank of its trophies ("Opponent").
#include <string>
#include <vector>

#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "progression/UIRankMedal.h"

namespace gatehold {

class UIOpponent : public BrokerWidget, public LayoutParts {
    GATEHOLD_TYPE(UIOpponent)
public:
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<UIRankMedal> uiRankMedal;

    template <class V>
    void Visit(V& v) {
        v("nameText", nameText);
        v("uiRankMedal", uiRankMedal);
    }

    // The name falls back on the widget's own text; the medal has nothing to fall back on.
    void MissingParts(std::vector<std::string>& missing) const override { Need(missing, "uiRankMedal", uiRankMedal); }

protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
