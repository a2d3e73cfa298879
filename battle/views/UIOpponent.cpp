/*
 * Draws the name and the medal independently of each other, so a widget without one still shows
 * the other.
 */
#include "battle/views/UIOpponent.h"

#include "battle/GameConfig.h"
#include "battle/views/WidgetParts.h"

namespace gatehold {

const Scopes& UIOpponent::ObservedScopes() const {
    static const Scopes kScopes{"Opponent"};
    return kScopes;
}

void UIOpponent::Redraw(GameManager& manager, const Scopes&) {
    CharacterController* opponent = hud::ModeOpponentBoard(manager);
    // Without a mode or an opponent board, what was drawn last stays.
    if (!opponent) return;
    if (platform::Text* label = hud::OwnOrChild(nameText, gameObject())) label->SetText(opponent->PlayerName);
    const GameConfig* config = GameConfig::Ins();
    if (UIRankMedal* medal = uiRankMedal.Get(); medal && config) medal->SetRank(config->FindRankByTrophy(opponent->Trophy));
}

}  // namespace gatehold
