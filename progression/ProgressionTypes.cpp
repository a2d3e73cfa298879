/*
 * Registers the progression components with the platform's registry. Types listed here are
 * registered directly, and the remaining groups are delegated to one function each, so this single
 * call covers them all. It also binds the one operation that the gift dialog's layout calls by
 * name.
 */
#include "progression/ProgressionTypes.h"

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/CoinExchangeDialog.h"
#include "progression/CurrencyGiftDialog.h"
#include "progression/DoLogin.h"
#include "progression/RankHandler.h"
#include "progression/TriggerHandler.h"
#include "progression/UIRankMedal.h"
#include "progression/UpdateLogin.h"
#include "progression/achievements/AchievementTypes.h"
#include "progression/battlepass/BattlePassTypes.h"
#include "progression/cards/CardsTypes.h"
#include "progression/decks/DeckTypes.h"
#include "progression/main/MainScreenTypes.h"
#include "progression/profile/ProfileTypes.h"
#include "progression/quests/ui/QuestUiTypes.h"
#include "progression/ranks/RankTypes.h"
#include "progression/rewards/RewardsTypes.h"
#include "progression/shops/skins/MapSkinTypes.h"
#include "progression/shops/ui/ShopUiTypes.h"
#include "progression/spin/SpinTypes.h"
#include "progression/vip/VipTypes.h"

namespace gatehold {

void RegisterProgressionTypes() {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    // A component class belonging to none of the groups below gets its own line here.
    ComponentRegistry::Register<UIRankMedal>();
    ComponentRegistry::Register<CoinExchangeDialog>();
    ComponentRegistry::Register<CurrencyGiftDialog>();
    ComponentRegistry::Register<DoLogin>();
    ComponentRegistry::Register<RankHandler>();
    ComponentRegistry::Register<TriggerHandler>();
    ComponentRegistry::Register<UpdateLogin>();
    // The string is what a layout refers to, separate from the C++ name: renaming the method needs
    // only the pointer changed, while changing the string breaks layouts that still use the old
    // one.
    ComponentOperations::Register<CurrencyGiftDialog>("DoReceive", &CurrencyGiftDialog::DoReceive);
    // Each group keeps its own list, so a new type in one of them is added in that group's
    // function and needs no change here.
    RegisterRankTypes();
    RegisterMainScreenTypes();
    RegisterProfileTypes();
    RegisterRewardsTypes();
    RegisterSpinTypes();
    RegisterVipTypes();
    RegisterShopUiTypes();
    RegisterMapSkinTypes();
    RegisterAchievementTypes();
    RegisterCardsTypes();
    RegisterDeckTypes();
    RegisterBattlePassTypes();
    RegisterQuestUiTypes();
}

}  // namespace gatehold
