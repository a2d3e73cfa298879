#include "progression/profile/ChangeNameDialog.h"

#include <algorithm>

#include "battle/GameConfig.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "matches/FireStore.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/effects/CurrencyParticle.h"
#include "presentation/views/DialogManager.h"
#include "progression/CurrencyFacade.h"
#include "progression/profile/PlayerNameRule.h"
#include "services/IAPOfferDialog.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

ChangeNameDialog* ChangeNameDialog::Show() {
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<ChangeNameDialog*>(manager->Show(kName)) : nullptr;
}

int32_t ChangeNameDialog::Price() {
    const GameConfig* config = GameConfig::Ins();
    return config ? std::max<int32_t>(0, config->changeNamePrice) : 0;
}

void ChangeNameDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "inputField", inputField);
    Need(missing, "confirmButton", confirmButton);
    Need(missing, "uiPrice", uiPrice);
}

void ChangeNameDialog::OnCreated() {
    Dialog::OnCreated();
    platform::Ref<ChangeNameDialog> self(this);
    if (platform::InputField* input = inputField.Get())
        input_.Hook(*input, [self](const std::string& value) {
            if (self) self->OnInputValueChanged(value);
        });
    if (platform::Button* confirm = confirmButton.Get())
        confirm_.Hook(*confirm, [self] {
            if (self) self->OnConfirmClicked();
        });
}

void ChangeNameDialog::OnDestroy() {
    input_.Unhook();
    confirm_.Unhook();
    currency_.Unsubscribe(this);
    if (animFlagPushed_) AnimRequestManager::PopAnimFlag();
    animFlagPushed_ = false;
    Dialog::OnDestroy();
}

void ChangeNameDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    // Shown again while showing: one flag for the one showing.
    if (!animFlagPushed_) AnimRequestManager::PushAnimFlag(true);
    animFlagPushed_ = true;
    if (platform::InputField* input = inputField.Get()) input->SetTextWithoutNotify("");
    playerName.clear();
    if (platform::Button* confirm = confirmButton.Get()) confirm->interactable = false;
    UIPrice* price = uiPrice.Get();
    if (!price) return;
    price->SetPriceValue(Price());
    const Currency* currency = price->GetCurrency();
    // Subscribing sets the price at once.
    if (currency) currency_.Subscribe(UserCurrency::Ins(), this, false, {currency->Name()});
}

void ChangeNameDialog::OnWillHide() {
    Dialog::OnWillHide();
    if (animFlagPushed_) AnimRequestManager::PopAnimFlag();
    animFlagPushed_ = false;
    currency_.Unsubscribe(this);
}

void ChangeNameDialog::OnNotify(IObservable*, const Scopes&) {
    if (UIPrice* price = uiPrice.Get()) price->SetPriceValue(Price());
}

void ChangeNameDialog::OnInputValueChanged(const std::string& value) {
    playerName = value;
    if (platform::Button* confirm = confirmButton.Get()) confirm->interactable = PlayerNameRule::Accepts(value);
}

void ChangeNameDialog::OnConfirmClicked() {
    // The button is off for such a name, but a call can still come from elsewhere.
    if (!IsShown() || !PlayerNameRule::Accepts(playerName)) return;
    const int32_t price = Price();
    const double cash = Cash::Value();
    if (cash < price) {
        IAPOfferDialog::Show(price - cash);
        return;
    }
    const std::string name = playerName;
    {
        // A name kept without its payment would be a free rename, a payment without the name a
        // charge for nothing: the stats and the currencies go out in one write.
        LocalData::WriteTogether rename;
        UserProperty::SetPlayerName(name);
        if (UserData* stats = UserData::Ins()) stats->Save();
        Cash::AddValue(-price, true);
    }
    FireStore::UpdateName(name);
    // The burst needs the scene's particle templates; without them there is nothing to play.
    if (confirmButton && CurrencyParticle::Exists()) CurrencyParticle::PlayCash(confirmButton->gameObject().transform);
    Hide(true);
    TrackingController::TrackingRemane(price);
}

}  // namespace gatehold
