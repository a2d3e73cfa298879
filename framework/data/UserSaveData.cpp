/*
 * Fills the save record of a new player, repairs one read from a file, and applies later changes
 * to decks, coop plays, seasons and the rating count. OnInit sets up a map skin and a season
 * outright; OnLoad does so only when the skin is unset or the season has ended. The starting decks
 * come from the hero cards in UserInventory, so the inventory has to exist before OnInit runs.
 * Changes set dirty, and some also notify observers by scope.
 */
#include "framework/data/UserSaveData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "battle/GameConfig.h"
#include "battle/HeroDetail.h"
#include "framework/boot/LocalizationTable.h"
#include "framework/items/Item.h"
#include "framework/items/ItemAsset.h"
#include "framework/util/ListExt.h"
#include "framework/items/MapSkin.h"
#include "framework/items/UserInventory.h"
#include "framework/data/UserProperty.h"
#include "matches/FireStore.h"
#include "platform/Localization.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "progression/battlepass/BattlePassAsset.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"

namespace gatehold {
namespace {

constexpr const char* kHeroDefinition = "Hero";
constexpr int32_t kStartingCommons = 2;

// The tuning values a missing asset leaves at their defaults.
const GameConfig& Config() {
    static const GameConfig defaults;
    const GameConfig* config = GameConfig::Ins();
    return config ? *config : defaults;
}

// Pops random heroes until one the player has none of, and gives the player that card. False
// when the pool ran out first.
bool GiveUnownedHero(std::vector<HeroDetail>& pool, UserInventory& inventory, platform::Random& rng) {
    while (!pool.empty()) {
        const HeroDetail hero = ListExt::PopRandom(pool, rng);
        Item* item = inventory.Find(hero.Id);
        // A hero without an inventory entry is passed over like an owned one; both are already
        // popped, so the loop ends.
        if (!item || item->Amount() != 0) continue;
        item->AddAmount(1, UnitApplyType::Single);
        return true;
    }
    return false;
}

}  // namespace

UserDeck* UserSaveData::UsingDeck() {
    if (usingDeckIdx < 0 || static_cast<size_t>(usingDeckIdx) >= decks.size()) return nullptr;
    return &decks[static_cast<size_t>(usingDeckIdx)];
}

const UserDeck* UserSaveData::UsingDeck() const { return const_cast<UserSaveData*>(this)->UsingDeck(); }

void UserSaveData::OnInit() {
    BaseUserData::OnInit();
    ChooseFirstMapSkin();

    tutorialStep = 0;
    tutorialTimes = 3;
    guidePVPPath = guideCoopPath = guideChangeHero = guidePlayCoop = guidePlayPVP = true;
    guideMergeHero = 3;
    coopPlayTime = Config().coopMaxPlayTime;
    coopPlayTimeForSearching = 1;
    maxPower = 0;
    usingDeckIdx = 0;
    ratingCount = 0;
    maxDiamondGiftReceived = 0;
    maxCoinGiftReceived = 0;
    dailyPassGiftsDue = 0;
    rated = false;
    countDownPlayTime = false;

    std::vector<int32_t> heroIds;
    // Gives the cards as well as listing them; without an inventory the list is empty and so are
    // all three decks.
    for (const Item* hero : GetRandomBeginningHeroes()) heroIds.push_back(hero->DetailId());
    decks.assign(kDeckCount, UserDeck(heroIds));

    // Cleared first, because UpdateNextSeason passes on the old seasonId and adds one to the old
    // season number.
    battlePass = BattlePass{};
    UpdateNextSeason();

    currentLanguage = platform::Localization::kDefaultLanguage;
    LocalizationTable::UseLanguage(currentLanguage);
}

void UserSaveData::OnLoad() {
    if (currentMapSKin == -1) ChooseFirstMapSkin();
    LocalizationTable::UseLanguage(currentLanguage);

    const auto clock = platform::WallClock::Current();
    platform::DateTime refresh = battlePass.nextSeasonRefresh;
    // A UTC time can fall on another local day: 22:00 on the 9th is already the 10th at three
    // hours ahead, so it is converted before the dates are compared.
    if (refresh.Kind() == platform::DateTimeKind::Utc) refresh = refresh.ToLocalTime(clock->LocalOffset());
    // The refresh day itself belongs to the next season: one begun on the 1st with 7 days holds on
    // the 7th and rolls over on the 8th. A long absence causes one rollover, since the new season
    // is dated from today.
    if (refresh.Date() <= clock->LocalToday()) UpdateNextSeason();

    battlePass.SubcribeUserStat();
    MigratePlayCounts();
    // A damaged file owes no negative number of gifts.
    if (dailyPassGiftsDue < 0) dailyPassGiftsDue = 0;
    ResumeCoopCountdown();
}

void UserSaveData::ResumeCoopCountdown() {
    if (coopPlayTime < 0) {
        coopPlayTime = 0;
        dirty = true;
    }
    // Plays run out only through UpdateCoopPlayTime, which starts the countdown; a file that holds
    // none without one (written before the allowance, or damaged) would never refill.
    if (coopPlayTime == 0 && !countDownPlayTime) {
        countDownPlayTime = true;
        coopNextRefreshTime = platform::WallClock::Current()->LocalNow().AddMinutes(Config().coopRefreshMinutes);
        dirty = true;
    }
}

void UserSaveData::ChooseFirstMapSkin() {
    UserInventory* inventory = UserInventory::Ins();
    const std::vector<MapSkin*> skins = inventory ? inventory->FindAll<MapSkin>() : std::vector<MapSkin*>{};
    // The old value is kept; while that is -1, OnLoad tries again at the next load.
    if (skins.empty()) {
        platform::Log::Error("UserSaveData: the inventory holds no map skin to choose; the map skin stays unchosen");
        return;
    }
    currentMapSKin = skins.front()->DetailId();
}

void UserSaveData::MigratePlayCounts() {
    // A float "Max Trophy" (a schema edited by hand) is read toward zero rather than failing
    // the load.
    const int32_t maxTrophy = UserProperty::MaxTrophy().AsInt();
    if (maxTrophy <= 0) {
        if (pvpPlayCount == -1) {
            pvpPlayCount = 0;
            coopPlayCount = 0;
            dirty = true;
        }
        return;
    }
    // Each counter is tested alone, so one already counting is kept: 12 and -1 become 12 and 100.
    if (pvpPlayCount == -1) {
        pvpPlayCount = kVeteranPlayCount;
        dirty = true;
    }
    if (coopPlayCount == -1) {
        coopPlayCount = kVeteranPlayCount;
        dirty = true;
    }
}

void UserSaveData::UpdateNextSeason() {
    const BattlePassSeasonConfig* next = BattlePassAsset::RandomSeason(battlePass.seasonId);
    // Returns before the refresh date moves, so an ended season is tried again at the next load.
    if (!next) {
        platform::Log::Warning("UserSaveData: " + BattlePassAsset::ResourcePath() +
                               " has no season to start; the battle pass stays as it is");
        return;
    }
    battlePass.seasonId = next->id;
    // A season shorter than a day would end at every load; one past the calendar cannot be dated.
    const int32_t days = std::clamp(next->seasonDays, BattlePassAsset::kMinSeasonDays, BattlePassAsset::kMaxSeasonDays);
    battlePass.nextSeasonRefresh = platform::WallClock::Current()->LocalToday().AddDays(days);
    if (battlePass.season < std::numeric_limits<int32_t>::max()) ++battlePass.season;
    battlePass.exp.SetValue(0);
    battlePass.lastValue = 0;
    battlePass.claimedRewards.clear();
    battlePass.canClaimRewards.clear();
    battlePass.level = 1;

    UserProperty::SetKillCount(StatValue(0));
    // The new season may count another stat: its history so far is not this season's.
    battlePass.OnSeasonStarted();

    dirty = true;
    // Sent after the fields are reset, so observers and Firestore do not get a mix of two seasons.
    Notify({kBattlePass});
    FireStore::UpdateNextSeasonBattlePass(battlePass);
}

void UserSaveData::UpdateRatingCount() {
    if (ratingCount < std::numeric_limits<int32_t>::max()) ++ratingCount;
    dirty = true;
    // The fifth screen resets the count and fires the trigger. Once the player has rated, the
    // count just climbs to its limit.
    if (ratingCount % kRatingInterval == 0 && !rated) {
        ratingCount = 0;
        TriggerManager::On(TriggerHandler::kShowRating);
    }
}

void UserSaveData::DoSwapHero(int32_t heroIdA, int32_t heroIdB) {
    UserDeck* deck = UsingDeck();
    if (!deck)
        platform::Log::Warning("UserSaveData: the deck in use (" + std::to_string(usingDeckIdx) + " of " +
                               std::to_string(decks.size()) + ") does not exist; no hero swapped");
    if (deck && heroIdA != heroIdB) {
        std::vector<int32_t>& ids = deck->heroIds;
        const auto position = [&ids](int32_t id) {
            const auto found = std::find(ids.begin(), ids.end(), id);
            return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
        };
        // Both places are found before either write, since after the first one heroIdA could stand
        // in the deck twice. In 4, 7, 9 swapping 4 and 9 gives 9, 7, 4; swapping 4 and 12 only
        // puts 12 where 4 was.
        const int a = position(heroIdA);
        const int b = position(heroIdB);
        if (b >= 0) ListExt::Replace(ids, heroIdA, b);
        if (a >= 0) ListExt::Replace(ids, heroIdB, a);
    }
    dirty = true;
    Notify({kDeck});
}

void UserSaveData::UpdateCoopPlayTime() {
    coopPlayTime = coopPlayTime > 0 ? coopPlayTime - 1 : 0;
    // The spent play must reach the file even when nothing else changes before the next save.
    dirty = true;
    // A call at 0 while the countdown runs leaves the refresh time alone, so it is not pushed
    // back. Observers of kCoop hear only of the start: going from 3 to 2 notifies nobody.
    if (coopPlayTime == 0 && !countDownPlayTime) {
        countDownPlayTime = true;
        coopNextRefreshTime = platform::WallClock::Current()->LocalNow().AddMinutes(Config().coopRefreshMinutes);
        Notify({kCoop});
    }
}

std::vector<Item*> UserSaveData::GetRandomBeginningHeroes(platform::Random& rng) {
    UserInventory* inventory = UserInventory::Ins();
    if (!inventory) return {};

    std::vector<HeroDetail> commons;
    std::vector<HeroDetail> rares;
    if (const ItemAsset* asset = ItemAsset::Ins()) {
        for (const ItemDetail* detail : asset->FindByDefinition(std::string(kHeroDefinition))) {
            const HeroDetail hero(*detail);
            if (hero.TargetType() == TargetType::None) continue;
            if (hero.Rarity() == Rarity::Common) commons.push_back(hero);
            if (hero.Rarity() == Rarity::Rare) rares.push_back(hero);
        }
    }
    // A failed pick means that the pool is empty, so another try could not succeed; the player
    // then starts with fewer commons.
    for (int32_t pick = 0; pick < kStartingCommons; ++pick)
        if (!GiveUnownedHero(commons, *inventory, rng)) break;
    GiveUnownedHero(rares, *inventory, rng);

    std::vector<Item*> heroes;
    // Cards just raised from 0 to 1 qualify together with those already held once; heroes held
    // twice or more are left out.
    for (Item* item : inventory->FindByGroup(std::string(kHeroDefinition)))
        if (item->Amount() == 1) heroes.push_back(item);
    // A negative deskSize would turn into a huge size_t and lift the limit, so it counts as 0.
    const auto limit = static_cast<size_t>(std::max(0, Config().deskSize));
    // Cut before the shuffle: inventory order decides who stays, and the shuffle only their order.
    if (heroes.size() > limit) heroes.resize(limit);
    ListExt::Shuffle(heroes, rng);
    return heroes;
}

std::vector<std::string> UserSaveData::MissingAssets() const {
    return UnavailableAssets<ItemAsset, GameDefinitionAsset, BattlePassAsset, GameConfig>();
}

}  // namespace gatehold
