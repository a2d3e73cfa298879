/*
 * Fills a card with the player's name and rank medal when it is enabled; nothing is subscribed to,
 * so later changes wait for the next enable.
 */
#include "progression/ranks/UIMyInfo.h"

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"

namespace gatehold {

void UIMyInfo::OnEnable() {
    if (platform::Text* text = nameText.Get()) text->SetText(UserProperty::PlayerName());
    if (UIRankMedal* medal = uiRankMedal.Get()) {
        const GameConfig* config = GameConfig::Ins();
        // The row comes from the trophies, not from the stored rank stat.
        medal->SetRank(config ? config->FindRankByTrophy(UserProperty::Trophy().AsInt()) : nullptr);
    }
}

void UIMyInfo::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "nameText", nameText);
    Need(missing, "uiRankMedal", uiRankMedal);
}

}  // namespace gatehold
