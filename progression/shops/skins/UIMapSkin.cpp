/*
 * Binds a cell to an owned skin and turns its press into the player's choice. SetData keeps the
 * detail id alone, so a later press needs no pointer to the skin. The press writes the saved block
 * and notifies under kScope; the cell does not restyle itself but waits for a listener of that
 * scope to bind it again.
 */
#include "progression/shops/skins/UIMapSkin.h"

#include "framework/data/UserSaveData.h"
#include "framework/items/ItemDetail.h"
#include "framework/items/MapSkin.h"
#include "presentation/widgets/GlimmerUI.h"

namespace gatehold {

void UIMapSkin::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "nameText", nameText);
    Need(missing, "selectButton", selectButton);
}

void UIMapSkin::OnCreated() {
    if (platform::Button* button = selectButton.Get()) {
        platform::Ref<UIMapSkin> self(this);
        click_.Hook(*button, [self] {
            if (self) self->OnSelect();
        });
    }
}

void UIMapSkin::OnDestroy() { click_.Unhook(); }

void UIMapSkin::SetData(const MapSkin& mapSkin) {
    skinId_ = mapSkin.DetailId();
    const ItemDetail* detail = mapSkin.Detail();
    if (platform::Image* image = icon.Get(); image && detail) image->sprite = detail->icon.path;
    if (platform::Text* name = nameText.Get(); name && detail) name->SetText(detail->name);
    const UserSaveData* save = UserSaveData::Ins();
    const bool current = save && save->currentMapSKin == skinId_;
    if (platform::Button* button = selectButton.Get()) button->interactable = !current;
    for (GlimmerUI* effect : gameObject().GetComponentsInChildren<GlimmerUI>(true)) effect->SetEnabled(current);
    if (platform::GameObject* mark = currentMark.Get()) mark->SetActive(current);
}

void UIMapSkin::OnSelect() {
    // An id of 0 means no skin is bound yet, so the press changes nothing.
    if (skinId_ != 0) SelectSkin(skinId_);
}

// The id is stored as given, so ownership is for the caller to settle: a cell passes its bound
// skin, the current-skin panel the default.
void UIMapSkin::SelectSkin(int32_t skinId) {
    UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    save->currentMapSKin = skinId;
    save->SaveAndNotify({kScope});
}

}  // namespace gatehold
