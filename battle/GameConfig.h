#pragma once
// The battle tuning asset: every tuning value of a match and a few of the meta game, with the row
// tables of stars, hero levels, ranks, rarities and bosses and the two modes' wave settings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/BossConfig.h"
#include "battle/GameConfigRows.h"
#include "battle/GameModeConfig.h"
#include "battle/Rarity.h"
#include "framework/boot/SingletonScriptObject.h"
#include "framework/util/SpriteRef.h"
#include "framework/util/TemplateRef.h"
#include "progression/RankConfig.h"
#include "progression/RarityConfig.h"

namespace gatehold {

class ItemDetail;

class GameConfig : public SingletonScriptObject<GameConfig> {
    GATEHOLD_ASSET(GameConfig)
public:
    static constexpr const char* kFile = "GameAssets/GameConfig.json";

    int32_t deskSize = 10;
    int32_t mergeSize = 3;
    int32_t dealHeal = 100;
    int32_t changeNamePrice = 100;
    int32_t defaultMapSkin = 0;
    int32_t initGold = 50;
    int32_t maxGold = 100;
    int32_t coinWin = 30;
    int32_t coinWinStreak = 5;
    int32_t initSlot = 10;
    bool sharedBuyCost = false;
    int32_t baseBuyCost = 0;
    int32_t nextBuyCost = 0;
    int32_t buySlotCost = 100;
    // Asked for by the board's shuffle check; nothing spends it.
    int32_t shuffleCost = 5;
    int32_t revenueGoldUnit = 10;
    int32_t revenuePerUnit = 1;
    float revenueInterval = 5.0f;
    int32_t matchDataVersion = 1;
    float startDelay = 5.0f;
    int32_t pvpTime = 120;
    int32_t coopTime = 120;
    bool usePhoton = false;
    bool autoMerge = false;
    bool allowSwapHero = false;
    bool allowChangePosition = false;
    float hitEffectDuration = 0.5f;
    SpriteRef redTeamHealBar;
    SpriteRef blueTeamHealBar;
    float mobRespawnTime = 0;
    int32_t mobGold = 2;
    int32_t minActionSave = 7;
    float botActionInterval = 2.0f;
    float armorDelta = 0.01f;
    int32_t diamondGiftValue = 10;
    int32_t maxDiamondGift = 5;
    int32_t coinGiftValue = 10;
    int32_t maxCoinGift = 5;
    float giftProbability = 0.5f;
    int32_t coopPlayTimeCost = 0;
    int32_t coopMaxPlayTime = 0;
    int32_t coopRefreshMinutes = 0;
    bool isCheatTest = false;
    CoopModeConfig coopMode;
    PVPModeConfig pvpMode;
    TemplateRef heroMobTemplate;
    // Ascending by trophy threshold, the first at 0.
    std::vector<RankConfig> rankConfigs;
    std::vector<BossConfig> bossConfigs;
    std::vector<StarConfig> stars;
    std::vector<HeroLevelConfig> heroLevels;
    std::vector<RarityConfig> rarityConfigs;

    // Logs every problem Validate finds; the asset stays usable, its lookups answer none where
    // a table cannot.
    void Init();
    // One line per problem that would break a match: file, row and field.
    std::vector<std::string> Validate() const;

    // Lookups read the rows in list order on every call. Pointers stay valid while the asset
    // lives (a reload keeps replaced assets alive).

    // The number of star rows: a hero at this grade can no longer be merged.
    int32_t MaxStar() const;
    const StarConfig* FindStarConfig(int32_t star) const;
    // The cost of the first row for `level`; past the table, the last row's. None only when
    // `heroLevels` is empty.
    std::optional<int32_t> FindLevelUpCost(int32_t level) const;
    // The last row, in list order, whose threshold is at most `trophy`; a count below every
    // threshold is below the lowest rank and gets the first row. None only when `rankConfigs`
    // is empty.
    const RankConfig* FindRankByTrophy(int32_t trophy) const;
    // The first row whose `limitPower` is at least `deckPower`; above every limit, the last row.
    // None only when `rankConfigs` is empty.
    const RankConfig* FindRankByDeckPower(float deckPower) const;
    const RankConfig* FindRank(int32_t rank) const;
    const RarityConfig* FindRarity(Rarity rarity) const;
    // The step out of class `heroClass` for that rarity; none when the rarity has no row or no
    // steps.
    const UpClassConfig* FindUpClassConfig(Rarity rarity, int32_t heroClass) const;
    // The map skin a requested id stands for: the id itself when it names a map-skin item, else
    // `defaultMapSkin`.
    int32_t GetMapSkinId(int32_t mapSkinId) const;
    // The item detail of `GetMapSkinId`; none when the default names no item either.
    const ItemDetail* GetMapSkin(int32_t mapSkinId) const;

    template <class V>
    void Visit(V& v) {
        v("deskSize", deskSize);
        v("mergeSize", mergeSize);
        v("dealHeal", dealHeal);
        v("changeNamePrice", changeNamePrice);
        v("defaultMapSkin", defaultMapSkin);
        v("initGold", initGold);
        v("maxGold", maxGold);
        v("coinWin", coinWin);
        v("coinWinStreak", coinWinStreak);
        v("initSlot", initSlot);
        v("sharedBuyCost", sharedBuyCost);
        v("baseBuyCost", baseBuyCost);
        v("nextBuyCost", nextBuyCost);
        v("buySlotCost", buySlotCost);
        v("shuffleCost", shuffleCost);
        v("revenueGoldUnit", revenueGoldUnit);
        v("revenuePerUnit", revenuePerUnit);
        v("revenueInterval", revenueInterval);
        v("matchDataVersion", matchDataVersion);
        v("startDelay", startDelay);
        v("pvpTime", pvpTime);
        v("coopTime", coopTime);
        v("usePhoton", usePhoton);
        v("autoMerge", autoMerge);
        v("allowSwapHero", allowSwapHero);
        v("allowChangePosition", allowChangePosition);
        v("hitEffectDuration", hitEffectDuration);
        v("redTeamHealBar", redTeamHealBar.path);
        v("blueTeamHealBar", blueTeamHealBar.path);
        v("mobRespawnTime", mobRespawnTime);
        v("mobGold", mobGold);
        v("minActionSave", minActionSave);
        v("botActionInterval", botActionInterval);
        v("armorDelta", armorDelta);
        v("diamondGiftValue", diamondGiftValue);
        v("maxDiamondGift", maxDiamondGift);
        v("coinGiftValue", coinGiftValue);
        v("maxCoinGift", maxCoinGift);
        v("giftProbability", giftProbability);
        v("coopPlayTimeCost", coopPlayTimeCost);
        v("coopMaxPlayTime", coopMaxPlayTime);
        v("coopRefreshMinutes", coopRefreshMinutes);
        v("isCheatTest", isCheatTest);
        v("coopMode", coopMode);
        v("pvpMode", pvpMode);
        v("heroMobTemplate", heroMobTemplate.path);
        v("rankConfigs", rankConfigs);
        v("bossConfigs", bossConfigs);
        v("stars", stars);
        v("heroLevels", heroLevels);
        v("rarityConfigs", rarityConfigs);
    }
};

}  // namespace gatehold
