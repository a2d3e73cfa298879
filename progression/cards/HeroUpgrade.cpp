/*
 * Judges a hero card's class step and takes it. Check gathers the coins, the fragments and the
 * config row into one answer, which the dialog also uses for its labels. Apply runs Check itself,
 * notes the old numbers, makes the changes inside one write-together scope and reports to
 * analytics after that scope has closed.
 */
#include "progression/cards/HeroUpgrade.h"

#include <algorithm>

#include "battle/GameConfig.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "matches/FireStore.h"
#include "progression/CurrencyFacade.h"
#include "progression/quests/GameActions.h"
#include "progression/quests/UserQuest.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {

double UpgradeCheck::CoinsMissing() const {
    if (!step) return 0;
    // A cost of 500 against 320 coins gives 180; against 700 coins the difference is negative and
    // becomes 0.
    return std::max(0.0, static_cast<double>(step->cost) - coins);
}

const UpClassConfig* HeroUpgrade::NextStep(const Hero& hero) {
    const GameConfig* config = GameConfig::Ins();
    return config ? config->FindUpClassConfig(hero.Rarity(), hero.Class()) : nullptr;
}

// The coins and fragments are filled in before the early return, so even a refusal carries them.
// Without a hero the refusal keeps its default, NotOwned. A locked card still receives its step,
// so its cost can be shown. The first failing test decides the refusal: a player short of both
// coins and fragments gets CoinsShort.
UpgradeCheck HeroUpgrade::Check(const Hero* hero, const CardFragment* fragment) {
    UpgradeCheck check;
    check.coins = Coin::Value();
    check.fragments = fragment ? fragment->Amount() : 0;
    if (!hero) return check;
    check.step = NextStep(*hero);
    if (hero->Amount() <= 0) {
        check.refusal = UpgradeRefusal::NotOwned;
    } else if (!check.step) {
        check.refusal = UpgradeRefusal::NoStep;
    } else if (check.coins < static_cast<double>(check.step->cost)) {
        check.refusal = UpgradeRefusal::CoinsShort;
    } else if (check.fragments < check.step->cardRequired) {
        check.refusal = UpgradeRefusal::FragmentsShort;
    } else {
        check.refusal = UpgradeRefusal::None;
    }
    return check;
}

std::optional<UpgradeBefore> HeroUpgrade::Apply(Hero& hero, CardFragment& fragment) {
    const UpgradeCheck check = Check(&hero, &fragment);
    if (!check.Allowed()) return std::nullopt;
    // A copy: the row lives in the tuning asset, which nothing here changes, but the report
    // below must not depend on that.
    const UpClassConfig step = *check.step;
    UpgradeBefore before;
    {
        // The scope lasts until the closing brace below. A change or save moved past that brace
        // would no longer belong to the single write.
        LocalData::WriteTogether upgrade;
        Coin::AddValue(-static_cast<double>(step.cost), true);
        // The old numbers have to be read before SetClass and AddAmount, or the result dialog
        // would count up from the new ones.
        before.lastCard = fragment.Amount();
        before.cardsSpent = step.cardRequired;
        before.attack = hero.GetAttackDamage(1);
        before.attackSpeed = hero.GetAttackSpeed(1);
        before.heal = hero.GetHeal(1);
        before.effect = hero.GetEffect(1);
        before.crit = UserProperty::CritDmg().AsInt();
        // The class first: the inventory change the cloud mirror sends for the fragments then
        // carries the new class with the new count.
        hero.SetClass(hero.Class() + 1);
        fragment.AddAmount(-step.cardRequired, UnitApplyType::Single);
        if (UserInventory* inventory = UserInventory::Ins()) inventory->Save();
        // The sum starts from the value noted above, and the same result goes to the local
        // property and the cloud field: 150 with a step of 5 stores 155 in both.
        const int32_t crit = before.crit + step.addCrit;
        UserProperty::SetCritDmg(crit);
        if (UserData* stats = UserData::Ins()) stats->Save();
        if (UserSaveData* save = UserSaveData::Ins()) save->Notify({UserSaveData::kDeck});
        FireStore::UpdateUserData(kCriticalField, platform::CloudValue(crit));
        UserQuest::DoAction(GameActions::UpgradeMonsterCard(), 1);
    }
    const std::string heroName = hero.Name();
    // One step is reported as two spends under the same item: the coins here, then the fragments
    // under a currency named after the hero.
    TrackingController::TrackingUpgradeHero(Coin::kName, step.cost, kItemType, heroName);
    TrackingController::TrackingUpgradeHero(kCardCurrencyPrefix + heroName, step.cardRequired, kItemType, heroName);
    return before;
}

}  // namespace gatehold
