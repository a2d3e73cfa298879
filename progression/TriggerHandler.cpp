#include "progression/TriggerHandler.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "battle/GameConfig.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/UserCurrency.h"
#include "framework/rewards/RewardResults.h"
#include "platform/Random.h"
#include "presentation/views/DialogManager.h"
#include "progression/CurrencyFacade.h"
#include "progression/CurrencyGiftDialog.h"
#include "progression/TriggerManager.h"
#include "progression/quests/ui/DailyGiftDialog.h"
#include "progression/ranks/RankUpdateDialog.h"
#include "progression/rewards/RewardInfoDialog.h"
#include "progression/vip/ValuePackageDialog.h"
#include "services/offers/OfferRemoveAdsDialog.h"
#include "services/rating/RatingDialog.h"

namespace gatehold {
namespace {

// A cell holds a 32-bit amount; a sum beyond it shows as the largest one.
int32_t ShownAmount(double amount) {
    return static_cast<int32_t>(std::min<double>(amount, std::numeric_limits<int32_t>::max()));
}

}  // namespace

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
    UserSaveData* save = UserSaveData::Ins();
    if (!save || save->dailyPassGiftsDue <= 0) return;
    gatehold::Currency* coin = Coin::Currency();
    gatehold::Currency* cash = Cash::Currency();
    // Kept due while there is nothing to pay it in.
    if (!coin && !cash) return;
    const double gifts = save->dailyPassGiftsDue;
    {
        // The balances and the count that owed them go out in one write: a kill at any moment
        // leaves the gifts either paid and no longer due, or still due and unpaid.
        LocalData::WriteTogether gift;
        if (coin) coin->AddValue(kDailyPassCoins * gifts, false, UnitApplyType::Single);
        if (cash) cash->AddValue(kDailyPassCash * gifts, false, UnitApplyType::Single);
        save->dailyPassGiftsDue = 0;
        save->dirty = true;
        save->Save();
        if (coin) coin->Notify();
        if (cash) cash->Notify();
        if (UserCurrency* block = UserCurrency::Ins()) block->Save();
    }
    // Shown once it is paid, so the dialog never shows a gift a kill took back. Days owed
    // together show as one cell per currency with their sum.
    RewardResults results;
    if (coin) results.Add(std::make_shared<CurrencyRewardResult>(*coin, ShownAmount(kDailyPassCoins * gifts)));
    if (cash) results.Add(std::make_shared<CurrencyRewardResult>(*cash, ShownAmount(kDailyPassCash * gifts)));
    RewardInfoDialog::ShowRewards(results);
}

void TriggerHandler::Init() {
    TriggerManager::Register(kFirstDayLogin, [] {
        if (NoDialogShowing()) DailyGiftDialog::Show();
    });
    TriggerManager::Register(kNewValuePack, [] { ValuePackageDialog::Show(); });
    TriggerManager::Register(kOfferRemoveAdsPack, [] { OfferRemoveAdsDialog::Show(); });
    TriggerManager::Register(kRankUpdate, [] { RankUpdateDialog::ShowCurrent(); });
    TriggerManager::Register(kCurrencyGift, [] { ShowCurrencyGift(); });
    TriggerManager::Register(kDailyBattlePassGift, [] { GrantDailyPassGift(); });
    TriggerManager::Register(kShowRating, [] {
        if (NoDialogShowing()) RatingDialog::Show();
    });
}

}  // namespace gatehold
