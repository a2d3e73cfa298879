#pragma once
// The player's stage as a number, following BasicUserData while enabled.
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/UIBasicUserNumber.h"

namespace gatehold {

class UIUserStage : public UIBasicUserNumber {
    GATEHOLD_TYPE(UIUserStage)
public:
    platform::ObjectRef<platform::Text> stageText;

    template <class V>
    void Visit(V& v) {
        v("stageText", stageText);
    }

protected:
    platform::Text* NumberText() override { return stageText.Get(); }
    int32_t Number(const BasicUserData& data) const override { return data.stage; }
};

}  // namespace gatehold
