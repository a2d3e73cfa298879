#include "progression/TriggerHandler.h"

#include "battle/GameConfig.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/items/UserCurrency.h"
#include "platform/Random.h"
#include "presentation/views/DialogManager.h"
#include "progression/CurrencyFacade.h"
#include "progression/CurrencyGiftDialog.h"
#include "progression/TriggerManager.h"

namespace gatehold {

bool TriggerHandler::NoDialogShowing() {
    if (!DialogManager::Exists()) return true;
    for (const auto& dialog : DialogManager::Ins()->ShowingDialogs())
        if (dialog) return false;
    return true;
}

void TriggerHandler::ShowCurrencyGift() {
    const GlobalConfig* global = GlobalConfig::Ins();
    if (!global || !global->adsEnabled || !NoDialogShowing()) return;
    const GameConfig* config = GameConfig::Ins();
    // No draw without the settings: the gift is sized by them, so there would be none to give.
    if (!config) return;
    if (platform::Random::Default().Value() < config->giftProbability) CurrencyGiftDialog::Show();
}

void TriggerHandler::GrantDailyPassGift() {
    // The reward dialog that shows the gift does not exist yet; the gift does not wait for it.
    gatehold::Currency* coin = Coin::Currency();
    gatehold::Currency* cash = Cash::Currency();
    if (coin) coin->AddValue(kDailyPassCoins, false, UnitApplyType::Single);
    if (cash) cash->AddValue(kDailyPassCash, false, UnitApplyType::Single);
    if (!coin && !cash) return;
    if (coin) coin->Notify();
    if (cash) cash->Notify();
    // Both balances are in the one block: one write holds the whole gift or none of it.
    if (UserCurrency* block = UserCurrency::Ins()) block->Save();
}

void TriggerHandler::Init() {
    // The dialogs of "First Day Login", "New Value Pack", "Offer Remove Ads", "Rank Update" and
    // "Show Rating" are not built yet: their triggers are spent by the main screen's pass and
    // show nothing.
    TriggerManager::Register(kFirstDayLogin, [] {});
    TriggerManager::Register(kNewValuePack, [] {});
    TriggerManager::Register(kOfferRemoveAdsPack, [] {});
    TriggerManager::Register(kRankUpdate, [] {});
    TriggerManager::Register(kCurrencyGift, [] { ShowCurrencyGift(); });
    TriggerManager::Register(kDailyBattlePassGift, [] { GrantDailyPassGift(); });
    TriggerManager::Register(kShowRating, [] {});
}

}  // namespace gatehold
