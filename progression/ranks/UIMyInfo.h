#pragma once
// The player's card: the name and the medal of the rank the trophies reach, read each time the
// card is shown.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "progression/UIRankMedal.h"

namespace gatehold {

class UIMyInfo : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIMyInfo)
public:
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<UIRankMedal> uiRankMedal;

    template <class V>
    void Visit(V& v) {
        v("nameText", nameText);
        v("uiRankMedal", uiRankMedal);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnEnable() override;
};

}  // namespace gatehold
