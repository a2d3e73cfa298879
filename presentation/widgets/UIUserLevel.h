#pragma once
// The player's level as a number, following BasicUserData while enabled.
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/UIBasicUserNumber.h"

namespace gatehold {

class UIUserLevel : public UIBasicUserNumber {
    GATEHOLD_TYPE(UIUserLevel)
public:
    platform::ObjectRef<platform::Text> levelText;

    template <class V>
    void Visit(V& v) {
        v("levelText", levelText);
    }

protected:
    platform::Text* NumberText() override { return levelText.Get(); }
    int32_t Number(const BasicUserData& data) const override { return data.level; }
};

}  // namespace gatehold
