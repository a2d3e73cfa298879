#pragma once
// One received reward in a dialog: its name, "x" and the amount, and its card template or icon.
#include <memory>
#include <string>

#include "framework/rewards/RewardResults.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UIRewardResult : public platform::Component {
    GATEHOLD_TYPE(UIRewardResult)
public:
    platform::ObjectRef<platform::Image> image;
    platform::ObjectRef<platform::RectTransform> templateContainer;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<platform::Text> amountText;

    template <class V>
    void Visit(V& v) {
        v("image", image);
        v("templateContainer", templateContainer);
        v("nameText", nameText);
        v("amountText", amountText);
    }

    // Binds one result to the cell; the cell keeps its own copy.
    void SetData(const RewardResult& rewardResult);
    // "x" and the amount in short form with up to 6 digits ("x2,000").
    static std::string AmountText(int32_t amount);

    // The card built from the result's template; none when the cell shows the icon.
    platform::GameObject* TemplateInstance() const { return templateInstance_.Get(); }
    // The cell's copy of the result it shows; none before the first SetData.
    const RewardResult* Result() const { return rewardResult_.get(); }

private:
    platform::Ref<platform::GameObject> templateInstance_;
    std::shared_ptr<RewardResult> rewardResult_;
};

}  // namespace gatehold
