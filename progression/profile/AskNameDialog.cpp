/*
 * Takes a new player's first name. Each edit of the field stores the text and switches both
 * buttons by the name rule; both confirm handlers go through TakeName, which checks again, stores
 * the name and hides the dialog. OnConfirmAndPlay goes on to the coach match only when that
 * succeeded.
 */
#include "progression/profile/AskNameDialog.h"

#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserProperty.h"
#include "matches/FireStore.h"
#include "presentation/views/DialogManager.h"
#include "progression/CurrencyFacade.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

AskNameDialog* AskNameDialog::Show() {
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<AskNameDialog*>(manager->Show(kName)) : nullptr;
}

void AskNameDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "inputField", inputField);
    Need(missing, "confirmButton", confirmButton);
    Need(missing, "playButton", playButton);
}

void AskNameDialog::OnCreated() {
    Dialog::OnCreated();
    platform::InputField* input = inputField.Get();
    if (!input) return;
    platform::Ref<AskNameDialog> self(this);
    // Keeps the very field the listener is added to, so that OnDestroy removes the listener from
    // that one, whatever inputField leads to by then.
    listened_ = platform::Ref<platform::InputField>(input);
    inputListener_ = input->onValueChanged.Add([self](const std::string& value) {
        if (self) self->OnInputValueChanged(value);
    });
}

void AskNameDialog::OnDestroy() {
    if (platform::InputField* input = listened_.Get()) input->onValueChanged.Remove(inputListener_);
    Dialog::OnDestroy();
}

void AskNameDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // The field is emptied without its listener running, so the stored name and the buttons have
    // to be reset by hand below.
    if (platform::InputField* input = inputField.Get()) input->SetTextWithoutNotify("");
    playerName.clear();
    SetConfirmable(false);
}

void AskNameDialog::OnInputValueChanged(const std::string& value) {
    playerName = value;
    SetConfirmable(IsValidName(value));
}

void AskNameDialog::SetConfirmable(bool on) {
    if (platform::Button* confirm = confirmButton.Get()) confirm->interactable = on;
    if (platform::Button* play = playButton.Get()) play->interactable = on;
}

bool AskNameDialog::TakeName() {
    // The buttons are off for such a name, but a call can still come from elsewhere.
    if (!IsShown() || !IsValidName(playerName)) return false;
    const std::string name = playerName;
    UserProperty::SetPlayerName(name);
    FireStore::UpdateName(name);
    Hide(true);
    return true;
}

void AskNameDialog::OnConfirm() { TakeName(); }

void AskNameDialog::OnConfirmAndPlay() {
    // A refused name starts no match and reports no balances; the dialog stays as it was.
    if (!TakeName()) return;
    if (GameManager* manager = GameBroker::Manager()) manager->PlayPVPWithCoach();
    TrackingController::TrackingCurrencyInit(Coin::Value(), Cash::Value());
}

}  // namespace gatehold
