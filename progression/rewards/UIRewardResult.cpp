#include "progression/rewards/UIRewardResult.h"

#include <string>
#include <string_view>

#include "framework/util/NumberExt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"
#include "progression/rewards/CardNew.h"

namespace gatehold {

namespace {
// Built by appending: GCC 12's optimiser misreads a literal put in front of a string.
std::string Prefixed(std::string_view mark, const std::string& text) {
    std::string out;
    out.reserve(mark.size() + text.size());
    out.append(mark);
    out.append(text);
    return out;
}
}  // namespace

void UIRewardResult::SetData(const RewardResult& rewardResult) {
    if (nameText) nameText->SetText(rewardResult.Name());
    if (amountText) amountText->SetText(Prefixed("x", NumberExt::ToShortString(rewardResult.Amount(), 6)));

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
