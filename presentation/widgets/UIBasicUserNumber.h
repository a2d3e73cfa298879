#pragma once
// Base of the widgets that show one number of BasicUserData as text, following the block while
// enabled.
#include <cstdint>

#include "framework/data/BasicUserData.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/UIBlockObserver.h"

namespace gatehold {

class UIBasicUserNumber : public UIBlockObserver {
public:
    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    // Where the number goes (none: nowhere) and which number of the block it is.
    virtual platform::Text* NumberText() = 0;
    virtual int32_t Number(const BasicUserData& data) const = 0;

    BaseUserData* ObservedBlock() const override;
    // The block announces level and stage changes under the one level scope.
    Scopes ObservedScopes() const override { return {BasicUserData::kLevelScope}; }
};

}  // namespace gatehold
