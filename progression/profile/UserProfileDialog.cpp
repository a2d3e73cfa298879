/*
 * Fills the profile figures once per opening and keeps the rename price coloured by the cash
 * balance. The button hooks are made at creation and stay across openings, while the cash
 * subscription runs from OnWillShow to OnWillHide. A balance change arrives at OnNotify, which
 * redraws the price through ShowPrice.
 */
#include "progression/profile/UserProfileDialog.h"

#include <algorithm>

#include "battle/GameConfig.h"
#include "framework/items/UserCurrency.h"
#include "framework/util/NumberExt.h"
#include "presentation/views/DialogManager.h"
#include "progression/CurrencyFacade.h"
#include "progression/profile/ChangeNameDialog.h"
#include "progression/profile/ProfileFigures.h"
#include "progression/vip/VipDialogs.h"

namespace gatehold {

UserProfileDialog* UserProfileDialog::Show() {
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<UserProfileDialog*>(manager->Show(kName)) : nullptr;
}

void UserProfileDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "winText", winText);
    Need(missing, "loseText", loseText);
    Need(missing, "winRateText", winRateText);
    Need(missing, "maxTrophyText", maxTrophyText);
    Need(missing, "maxCoopWaveText", maxCoopWaveText);
    Need(missing, "monsterText", monsterText);
    Need(missing, "changeNameButton", changeNameButton);
    Need(missing, "vipButton", vipButton);
    Need(missing, "priceText", priceText);
}

void UserProfileDialog::OnCreated() {
    Dialog::OnCreated();
    // The click handlers capture this reference instead of a bare `this` and test it on each
    // click, doing nothing once it is empty.
    platform::Ref<UserProfileDialog> self(this);
    if (platform::Button* button = changeNameButton.Get())
        changeNameClick_.Hook(*button, [self] {
            if (self) self->OnChangeNameClicked();
        });
    if (platform::Button* button = vipButton.Get())
        vipClick_.Hook(*button, [self] {
            if (self) self->OnVipClicked();
        });
}

void UserProfileDialog::OnDestroy() {
    // Covers a destruction that no hide preceded: the subscription was given a raw `this`, which
    // must not outlive the dialog.
    cash_.Unsubscribe(this);
    Dialog::OnDestroy();
}

void UserProfileDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    const ProfileFigures figures = ProfileFigures::Current();
    const auto put = [](const platform::ObjectRef<platform::Text>& label, const std::string& text) {
        if (platform::Text* shown = label.Get()) shown->SetText(text);
    };
    put(winText, std::to_string(figures.wins));
    put(loseText, std::to_string(figures.losses));
    put(winRateText, figures.WinRate());
    put(maxTrophyText, std::to_string(figures.maxTrophy));
    put(maxCoopWaveText, std::to_string(figures.maxCoopWave));
    put(monsterText, figures.HeroesText());
    // Subscribing shows the price at once.
    cash_.Subscribe(UserCurrency::Ins(), this, false, {Cash::kName});
    // When the subscription did not become active, no first notification draws the price, so it is
    // drawn here.
    if (!cash_.Active()) ShowPrice();
}

void UserProfileDialog::OnWillHide() {
    Dialog::OnWillHide();
    cash_.Unsubscribe(this);
}

// The arguments can be ignored, since cash is the one thing this dialog subscribes to.
void UserProfileDialog::OnNotify(IObservable*, const Scopes&) { ShowPrice(); }

void UserProfileDialog::ShowPrice() {
    platform::Text* label = priceText.Get();
    if (!label) return;
    const int32_t price = ChangeNameDialog::Price();
    label->SetText(NumberExt::ToShortString(static_cast<int64_t>(price), 6, 0));
    // A balance equal to the price still covers it: at a price of 100, 100 shows white and 99 red.
    label->color = Cash::Value() >= price ? platform::Color::White() : platform::Color::Red();
}

void UserProfileDialog::OnChangeNameClicked() {
    if (DialogManager* manager = DialogManager::Ins()) manager->Show(ChangeNameDialog::kName);
}

void UserProfileDialog::OnVipClicked() { VipMembershipDialog::Show(); }

}  // namespace gatehold
