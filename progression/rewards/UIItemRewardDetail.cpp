/*
 * Previews an item reward by following its content id to a random table, then to the first entry
 * and that entry's item; a break at any step hides the panel.
 */
#include "progression/rewards/UIItemRewardDetail.h"

#include "framework/definitions/GameSettingAsset.h"
#include "framework/items/ItemDetail.h"
#include "framework/items/ItemRandomDetail.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

bool UIItemRewardDetail::Show(const ItemReward& itemReward) {
    const GameSettingAsset* settings = GameSettingAsset::Ins();
    const ItemRandomDetail* table = settings ? settings->FindItemRandom(itemReward.contentId) : nullptr;
    const ItemDetail* item = table && !table->randoms.empty() ? table->randoms.front().Item() : nullptr;
    if (!item) {
        // Hiding also removes a preview that an earlier call left on screen, so a failed lookup
        // never shows the previous item.
        Hide();
        return false;
    }
    gameObject().SetActive(true);
    if (icon) icon->sprite = item->icon.path;
    if (nameText) nameText->SetText(item->name);
    return true;
}

void UIItemRewardDetail::Hide() { gameObject().SetActive(false); }

void UIItemRewardDetail::OnPointerClick(platform::PointerEventData&) { Hide(); }

void UIItemRewardDetail::MissingParts(std::vector<std::string>& missing) const { Need(missing, "icon", icon); }

}  // namespace gatehold
