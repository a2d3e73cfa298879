#include "progression/rewards/UIRewardResult.h"

#include <string>

#include "framework/util/NumberExt.h"
#include "framework/util/StringExt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"
#include "progression/rewards/CardNew.h"

namespace gatehold {

std::string UIRewardResult::AmountText(int32_t amount) { return StringExt::Prefixed("x", NumberExt::ToShortString(amount, 6)); }

void UIRewardResult::SetData(const RewardResult& rewardResult) {
    if (nameText) nameText->SetText(rewardResult.Name());
    if (amountText) amountText->SetText(AmountText(rewardResult.Amount()));

    templateInstance_ = {};
    if (templateContainer) {
        // Destruction waits for the end of the frame: hidden now, so the old card never shows
        // next to the new one.
        for (platform::GameObject* child : templateContainer->gameObject().Children()) {
            child->SetActive(false);
            platform::Engine::Destroy(child);
        }
    }
    rewardResult_ = rewardResult.Clone();

    platform::GameObject* instance = nullptr;
    if (rewardResult.Template() && templateContainer)
        instance = platform::Resources::Instantiate(rewardResult.Template().path, &templateContainer->gameObject());
    if (instance) {
        if (auto* rect = instance->GetComponent<platform::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
        else
            instance->transform.SetLocalPosition({0, 0, 0});
        templateInstance_ = platform::Ref<platform::GameObject>(instance);
        if (CardNew* marker = instance->GetComponentInChildren<CardNew>(true))
            marker->gameObject().SetActive(rewardResult.New());
        // The card stands for the reward: an icon a reused cell showed before would sit beside
        // it. (An icon on the cell's own object stays: hiding it would hide the cell.)
        if (image && &image->gameObject() != &gameObject()) image->gameObject().SetActive(false);
        return;
    }
    if (image) {
        image->sprite = rewardResult.Icon().path;
        image->gameObject().SetActive(true);
    }
}

}  // namespace gatehold
