/*
 * Stores the typed id in GameBroker first and only then asks the match manager for a PVP match, so
 * the id is in place when the search begins.
 */
#include "services/cheats/FindOpponentIdDialog.h"

#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"

namespace gatehold {

void FindOpponentIdDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "inputField", inputField);
    Need(missing, "playButton", playButton);
}

void FindOpponentIdDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<FindOpponentIdDialog> self(this);
    // The handler tests its Ref before use, so a click after the dialog is gone does nothing.
    if (playButton) playButton->onClick.Add([self] {
        if (self) self->PlayPvP();
    });
}

bool FindOpponentIdDialog::PlayPvP() {
    if (!inputField || inputField->Text().empty()) return false;
    GameBroker::OpponentId = inputField->Text();
    if (GameManager* manager = GameBroker::Manager()) manager->PlayPVP();
    Hide();
    return true;
}

}  // namespace gatehold
