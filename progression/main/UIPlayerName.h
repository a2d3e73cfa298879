#pragma once
// The player's name ("Player Name" of the stats block), kept current while the label shows.
#include <string>
#include <vector>

#include "framework/data/UserData.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UIBlockObserver.h"

namespace gatehold {

class UIPlayerName : public UIBlockObserver, public LayoutParts {
    GATEHOLD_TYPE(UIPlayerName)
public:
    platform::ObjectRef<platform::Text> nameText;

    template <class V>
    void Visit(V& v) {
        v("nameText", nameText);
    }

    void OnNotify(IObservable* data, const Scopes& scopes) override;
    void MissingParts(std::vector<std::string>& missing) const override { Need(missing, "nameText", nameText); }

protected:
    BaseUserData* ObservedBlock() const override { return UserData::Ins(); }
    Scopes ObservedScopes() const override;
};

}  // namespace gatehold
