/*
 * Shows one map skin in a panel and lets the player drop back to the default. The screen that owns
 * the panel pushes the skin in through SetData, and nothing of it is kept here. A press goes the
 * other way, through UIMapSkin::SelectSkin, whose notice makes the screen call SetData again.
 */
#include "progression/shops/skins/UICurrentMapSkin.h"

#include "battle/GameConfig.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/ItemDetail.h"
#include "framework/items/MapSkin.h"
#include "progression/shops/skins/UIMapSkin.h"

namespace gatehold {

void UICurrentMapSkin::MissingParts(std::vector<std::string>& missing) const {
    // The icon is not asked for, since SetData skips a missing one.
    Need(missing, "nameText", nameText);
    Need(missing, "removeButton", removeButton);
}

void UICurrentMapSkin::OnCreated() {
    if (platform::Button* button = removeButton.Get()) {
        platform::Ref<UICurrentMapSkin> self(this);
        click_.Hook(*button, [self] {
            if (self) self->OnUnequipped();
        });
    }
}

void UICurrentMapSkin::OnDestroy() { click_.Unhook(); }

void UICurrentMapSkin::SetData(const MapSkin* mapSkin) {
    const ItemDetail* detail = mapSkin ? mapSkin->Detail() : nullptr;
    if (platform::Image* image = icon.Get()) image->sprite = detail ? detail->icon.path : "";
    if (platform::Text* name = nameText.Get()) name->SetText(detail ? detail->name : "");
    const UserSaveData* save = UserSaveData::Ins();
    const GameConfig* config = GameConfig::Ins();
    // With a default of 100 and a saved skin of 205, a panel showing 205 offers the button; one
    // showing 100 does not.
    const bool chosen = detail && save && config && save->currentMapSKin == mapSkin->DetailId() &&
                        mapSkin->DetailId() != config->defaultMapSkin;
    if (platform::Button* button = removeButton.Get()) button->gameObject().SetActive(chosen);
}

void UICurrentMapSkin::OnUnequipped() {
    if (const GameConfig* config = GameConfig::Ins()) UIMapSkin::SelectSkin(config->defaultMapSkin);
}

}  // namespace gatehold
