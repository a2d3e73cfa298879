#pragma once
// The mode's boss: its small picture, hidden while the mode has no boss ("Boss").
#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"

namespace gatehold {

class UIBossInfo : public BrokerWidget {
    GATEHOLD_TYPE(UIBossInfo)
public:
    platform::ObjectRef<platform::Image> icon;

    template <class V>
    void Visit(V& v) {
        v("icon", icon);
    }

protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
