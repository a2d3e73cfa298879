#pragma once
// The preview of an item reward drawn from a random table: the picture and name of the table's
// first entry. A click on it hides it.
#include <vector>
#include <string>

#include "framework/rewards/RewardDetail.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"

namespace gatehold {

class UIItemRewardDetail : public platform::Component, public platform::IPointerClickHandler, public LayoutParts {
    GATEHOLD_TYPE(UIItemRewardDetail)
public:
    platform::ObjectRef<platform::Image> icon;
    // Optional.
    platform::ObjectRef<platform::Text> nameText;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
        v("nameText", nameText);
    }

    // Shows the first entry of the row's random table. A row naming no table, or a table
    // without entries (or whose first entry names no item), has nothing to preview: the panel
    // stays hidden. False then.
    bool Show(const ItemReward& itemReward);
    void Hide();

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void MissingParts(std::vector<std::string>& missing) const override;
};

}  // namespace gatehold
