/*
 * Checks the battle tuning asset and answers lookups from its row tables. Validate passes one
 * AssetCheck by reference through small range helpers and larger checks for modes, rank chests and
 * heroes, and each problem becomes a line of text in it. Init logs those lines and changes
 * nothing, so the lookups still have to cope with tables that failed the check. They scan rows in
 * list order, which is why Validate cares about numbering, duplicates and ascending thresholds.
 * Star rows, ranks and rarities are shared: the mode checks and the merge check go through the
 * same lookups that callers use.
 */
#include "battle/GameConfig.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "framework/definitions/AssetCheck.h"
#include "battle/HeroDetail.h"
#include "framework/items/ItemAsset.h"
#include "platform/Log.h"
#include "progression/ChestAsset.h"
#include "progression/MapSkinDetail.h"

namespace gatehold {
namespace {

// A tuning number as it is written in the file (a float shown to its own precision).
std::string Number(float value) {
    // "%g" keeps six significant digits, so 0.1f widened to double prints as 0.1 and not with the
    // tail the widening adds. The longest such text, with sign and exponent, fits well inside 32
    // characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The index counts from 0, so At("stars", 2) gives "stars[2]". Calls nest to name an inner row, as
// in "coopMode.waves[0].mobGroups[1]".
std::string At(const std::string& list, size_t index) { return list + "[" + std::to_string(index) + "]"; }

// A non-empty list for the lookups that answer from it; says what the empty list breaks.
template <class R>
bool NotEmpty(AssetCheck& check, const std::string& list, const std::vector<R>& rows, const std::string& breaks) {
    // The result lets a caller skip, in the same call, the checks that need at least one row.
    // Callers that only want the report ignore it.
    if (!rows.empty()) return true;
    check.Add(list, "", "the list is empty: " + breaks);
    return false;
}

// A tuning number as the problem shows it; NaN and the infinities (which JSON cannot write) by name.
std::string Shown(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Whole numbers (the int fields among them) as they are written.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<int64_t>(value));
    // What is left is a fraction or a magnitude of 1e15 and more. That bound keeps the cast above
    // inside the range of int64_t: 5.0 shows as 5, while 2.5 goes through the JSON writer.
    return platform::WriteJson(value).dump();
}

// NaN passes every comparison that would refuse it, so each bound asks for a finite number too.
void Positive(AssetCheck& check, const std::string& record, const std::string& field, double value, const std::string& why) {
    // The two branches exclude each other, so a value yields at most one line. The reason text
    // goes only with the range refusal, since it describes what a zero or negative value does.
    if (!std::isfinite(value))
        check.Add(record, field, "must be a finite number (is " + Shown(value) + ")");
    else if (value <= 0)
        check.Add(record, field, "must be above 0 (is " + Shown(value) + "): " + why);
}

// For numbers whose sign is free, such as armorDelta, where only NaN and the infinities are
// refused.
void Finite(AssetCheck& check, const std::string& record, const std::string& field, double value) {
    if (!std::isfinite(value)) check.Add(record, field, "must be a finite number (is " + Shown(value) + ")");
}

void Within(AssetCheck& check, const std::string& record, const std::string& field, double value, double min, double max,
            const std::string& why) {
    // The test asks for "in range" and negates it, rather than asking for "below or above". NaN
    // fails both comparisons and therefore lands in the report, with no separate finite check.
    if (!(value >= min && value <= max))
        check.Add(record, field,
                  "must be from " + Number(static_cast<float>(min)) + " to " + Number(static_cast<float>(max)) + " (is " + Shown(value) + "): " + why);
}

// A hero id a row names must be a hero of the item asset. Without a loaded item asset nothing can
// be told (its own check reports it), so every id passes.
bool KnownHero(int32_t heroId) {
    const ItemAsset* items = ItemAsset::Loaded();
    if (!items) return true;
    const ItemDetail* detail = items->Find(heroId);
    // An id without an item and an item without a definition both end as null here, and both count
    // as no hero.
    const ItemDefinition* definition = detail ? detail->Definition() : nullptr;
    // Existing is not enough: the id of an item with another definition is refused too. The name
    // is the same one CheckHeroes uses to list the heroes.
    return definition && definition->name == "Hero";
}

// Differs from Positive only in letting 0 pass, for prices, rewards and growth steps that may be
// switched off.
void NotNegative(AssetCheck& check, const std::string& record, const std::string& field, double value, const std::string& why) {
    if (!std::isfinite(value))
        check.Add(record, field, "must be a finite number (is " + Shown(value) + ")");
    else if (value < 0)
        check.Add(record, field, "must not be below 0 (is " + Shown(value) + "): " + why);
}

// Both modes share this check and differ in the last arguments. A deckLimit of 0 or less turns off
// the comparison of group count and deck size, and groupsNameHeroes turns on the hero and star
// checks of the mob groups. The mode name starts the record of each problem, and root supplies the
// star table.
void CheckMode(AssetCheck& check, const std::string& mode, const GameModeConfig& config, int32_t deckLimit,
               const GameConfig& root, bool groupsNameHeroes) {
    const auto waveCount = static_cast<int32_t>(config.waves.size());
    NotNegative(check, mode, "additionMobRatio", config.additionMobRatio, "mob counts would shrink as the waves repeat");
    NotNegative(check, mode, "additionMobSpeed", config.additionMobSpeed, "mobs would slow down to a standstill");
    NotNegative(check, mode, "fakeHealMultiply", config.fakeHealMultiply, "mini-bosses would lose health as they repeat");
    bool anyMobs = false;
    for (size_t i = 0; i < config.waves.size(); ++i)
        for (size_t g = 0; g < config.waves[i].mobGroups.size(); ++g) {
            const MobGroupConfig& group = config.waves[i].mobGroups[g];
            // Must stay ahead of the skip below. When groupsNameHeroes is false the rest of the
            // body is skipped for each group, and a mode full of mobs would otherwise be reported
            // as empty.
            anyMobs = anyMobs || group.amount > 0;
            // A group with an amount of 0 or less is not held to a valid hero or star.
            if (!groupsNameHeroes || group.amount <= 0) continue;
            const std::string record = At(At(mode + ".waves", i) + ".mobGroups", g);
            if (!KnownHero(group.heroId)) check.Add(record, "heroId", "no hero has the id " + std::to_string(group.heroId));
            // An empty star list is reported once, not once per row.
            if (!root.stars.empty() && !root.FindStarConfig(group.star))
                check.Add(record, "star", "no star row for star " + std::to_string(group.star));
        }
    // An empty wave list is left to the NotEmpty check further down, so it does not produce two
    // lines.
    if (!config.waves.empty() && !anyMobs)
        check.Add(mode + ".waves", "mobGroups", "every group of every wave is empty: the waves would start over for ever");
    // These rows are checked whether or not the schedule below ever asks for a mini-boss; only the
    // empty list and the start id depend on it.
    for (size_t i = 0; i < config.miniBossConfigs.size(); ++i) {
        const MiniBossConfig& row = config.miniBossConfigs[i];
        const std::string record = At(mode + ".miniBossConfigs", i);
        if (!KnownHero(row.heroId)) check.Add(record, "heroId", "no hero has the id " + std::to_string(row.heroId));
        if (!root.stars.empty() && !root.FindStarConfig(row.star))
            check.Add(record, "star", "no star row for star " + std::to_string(row.star));
        Positive(check, record, "heal", row.heal, "the mini-boss would be refused as it spawns");
        NotNegative(check, record, "gold", row.gold, "a kill would cost the board gold");
        Positive(check, record, "transformScale", row.transformScale, "the mini-boss would not show");
    }
    if (NotEmpty(check, mode + ".waves", config.waves, "no wave can be started")) {
        std::set<int32_t> numbers;
        for (size_t i = 0; i < config.waves.size(); ++i) {
            const WaveConfig& wave = config.waves[i];
            // Shows position and number together because they differ even in a sound table: the
            // first row reads "waves[0] (wave 1)".
            const std::string record = At(mode + ".waves", i) + " (wave " + std::to_string(wave.wave) + ")";
            numbers.insert(wave.wave);
            if (wave.mobGroups.empty())
                check.Add(record, "mobGroups", "the wave has no mob group: starting it takes a group off an empty list");
            // The size is widened to a signed 64-bit value so that it is not compared unsigned
            // against an int32_t. With a limit of 10, ten groups pass and eleven are reported.
            if (deckLimit > 0 && static_cast<int64_t>(wave.mobGroups.size()) > deckLimit)
                check.Add(record, "mobGroups",
                          std::to_string(wave.mobGroups.size()) + " groups, more than the " + std::to_string(deckLimit) +
                              " heroes of a deck (deskSize) that the groups are taken from");
            Positive(check, record, "spawnInterval", wave.spawnInterval, "every spawn of the wave would be due at once");
            NotNegative(check, record, "spawnDelay", wave.spawnDelay, "the wave would start before the one before it ends");
        }
        // The set drops repeated numbers, so a duplicate shows up as a gap: three rows numbered 1,
        // 2 and 2 leave no row for wave 3. If all numbers from 1 to the row count are present,
        // there is no room left for a duplicate or a number outside the range.
        for (int32_t n = 1; n <= waveCount; ++n)
            if (!numbers.count(n))
                check.Add(mode + ".waves", "wave",
                          "no row answers to wave " + std::to_string(n) + " (rows must be numbered 1 to " +
                              std::to_string(waveCount) + ")");
        // Wave numbers start at 1, so the row count itself is a valid value: with 20 waves, 1 and
        // 20 pass while 0 and 21 are reported. It sits inside the NotEmpty block because with no
        // waves any value would fail.
        if (config.fakeWaveFromIdx < 1 || config.fakeWaveFromIdx > waveCount)
            check.Add(mode, "fakeWaveFromIdx",
                      std::to_string(config.fakeWaveFromIdx) + " is outside the " + std::to_string(waveCount) +
                          " waves: waves past the end would find no row");
    }
    // Mini-boss waves come whenever the schedule can match a wave number above 0.
    const bool miniBossWaves = config.spawnMiniBossPerWave != 0 || config.spawnMiniBossFromWave > 0;
    const auto bossCount = static_cast<int32_t>(config.miniBossConfigs.size());
    // The order of the conditions matters. NotEmpty reports as a side effect, so it must run only
    // when mini-boss waves can come; a mode without them may leave the list empty. The range is
    // tested last, once there is a row to point at.
    if (miniBossWaves &&
        NotEmpty(check, mode + ".miniBossConfigs", config.miniBossConfigs, "a mini-boss wave would find no mini-boss") &&
        (config.fakeBossFromId < 1 || config.fakeBossFromId > bossCount))
        check.Add(mode, "fakeBossFromId",
                  std::to_string(config.fakeBossFromId) + " is outside the " + std::to_string(bossCount) +
                      " mini-bosses: mini-bosses past the end would find no row");
}

// The rank's card-box chest and its content overrides name chests of ChestAsset, and the
// override rows name existing currencies, items and random tables.
void CheckRankChests(AssetCheck& check, const std::string& record, const RankConfig& row) {
    // A chestId of -1 means that the rank names no chest. With no override rows either, the
    // function leaves before asking for the chest asset, so a chest asset that did not load is not
    // reported for such a rank.
    if (row.chestId == -1 && row.chestConfigs.empty()) return;
    const ChestAsset* chests = ChestAsset::Ins();
    // Goes on after this line instead of returning: the currencies and items of the override rows
    // can still be checked, and only the chest id tests are skipped.
    if (!chests)
        check.Add(record, "", "chest ids are not checked: " + ChestAsset::ResourcePath() + ".json did not load");
    if (chests && row.chestId != -1 && !chests->Find(row.chestId))
        check.Add(record, "chestId", "no chest has the id " + std::to_string(row.chestId));
    for (size_t j = 0; j < row.chestConfigs.size(); ++j) {
        const ChestOverrideConfig& override = row.chestConfigs[j];
        const std::string field = At("chestConfigs", j);
        if (chests && !chests->Find(override.chestId))
            check.Add(record, field + ".chestId", "no chest has the id " + std::to_string(override.chestId));
        // These lines arrive complete, with the file and row handed in as their prefix, so they
        // are appended to the list directly instead of going through Add.
        for (std::string& line :
             ValidateRewardRows(override.currencies, override.items, std::string(GameConfig::kFile) + ": " + record + "." + field))
            check.Lines().push_back(std::move(line));
    }
}

// The battle numbers of every hero: a mob copy must have health, and a hero must attack at a
// speed above 0 at every class and level it can reach.
void CheckHeroes(AssetCheck& check) {
    const ItemAsset* items = ItemAsset::Loaded();
    // Without the item asset there are no heroes to walk, and as in KnownHero that is not reported
    // here.
    if (!items) return;
    for (const ItemDetail* detail : items->FindByDefinition("Hero")) {
        const HeroDetail hero(*detail);
        const std::string record = "hero " + std::to_string(hero.Id) + " (" + detail->name + ")";
        // A stat that is no sane number at all is the item asset's problem, reported there.
        auto positive = [&](const char* stat, double value, const char* why) {
            if (std::isfinite(value)) Positive(check, record, stat, value, why);
        };
        // Both wrappers drop NaN and the infinities before calling the helper, so the helper's own
        // "finite number" line never appears for a hero.
        auto notNegative = [&](const char* stat, double value, const char* why) {
            if (std::isfinite(value)) NotNegative(check, record, stat, value, why);
        };
        positive(HeroDetail::kHeal, hero.Heal(), "its mobs would have no health of their own");
        notNegative(HeroDetail::kClassHeal, hero.ClassHeal(), "health would fall as the card's class rises");
        notNegative(HeroDetail::kUpHeal, hero.UpHeal(), "health would fall as the hero levels up");
        notNegative(HeroDetail::kWaveHeal, hero.WaveHeal(), "health would fall wave after wave");
        // The base must be above 0 while the class and level steps below may be 0: a hero that
        // never gets faster is accepted, one that starts without attack speed is not.
        positive(HeroDetail::kBaseASPD, hero.BaseASPD(), "the hero would never attack");
        notNegative(HeroDetail::kClassASPD, hero.ClassASPD(), "attack speed would fall to 0 as the class rises");
        notNegative(HeroDetail::kUpASPD, hero.UpASPD(), "attack speed would fall to 0 as the hero levels up");
        positive(HeroDetail::kSpeed, hero.Speed(), "its mobs would never reach the gate");
        notNegative(HeroDetail::kSpeedAdd, hero.SpeedAdd(), "its mobs would slow down wave after wave");
    }
}

}  // namespace

void GameConfig::Init() {
    for (const std::string& problem : Validate()) platform::Log::Error(problem);
}

// Collects all problems instead of stopping at the first, so one run shows everything there is to
// mend. The order of the checks mostly just sets the order of the lines, but a check that reads a
// table through a lookup must allow for that table being empty or incomplete.
std::vector<std::string> GameConfig::Validate() const {
    AssetCheck check(kFile);

    // Top-level values belong to no row, so their own name is passed as the record and the field
    // stays empty.
    if (deskSize < 1) check.Add("deskSize", "", "must be at least 1 (is " + std::to_string(deskSize) + "): a deck holds no hero");
    if (mergeSize < 2)
        check.Add("mergeSize", "", "must be at least 2 (is " + std::to_string(mergeSize) + "): a merge must combine heroes");
    Positive(check, "pvpTime", "", pvpTime, "every wave period would end at once");
    Positive(check, "revenueInterval", "", revenueInterval, "income would tick every frame");
    Positive(check, "botActionInterval", "", botActionInterval, "the bot would act every frame");

    // The match's economy: no price, pay or gift may run the wrong way.
    NotNegative(check, "baseBuyCost", "", baseBuyCost, "buying a hero would pay the board");
    NotNegative(check, "nextBuyCost", "", nextBuyCost, "each purchase would make the next one cheaper");
    NotNegative(check, "buySlotCost", "", buySlotCost, "buying a slot would pay the board");
    NotNegative(check, "shuffleCost", "", shuffleCost, "a shuffle would pay the board");
    NotNegative(check, "mobGold", "", mobGold, "a kill would cost the board gold");
    NotNegative(check, "revenuePerUnit", "", revenuePerUnit, "income would take gold away");
    NotNegative(check, "maxGold", "", maxGold, "no board could hold any gold");
    NotNegative(check, "initGold", "", initGold, "a board would start in debt");
    // Equal amounts pass: with maxGold at 100, an initGold of 100 is accepted and 101 is reported.
    if (initGold > maxGold)
        check.Add("initGold", "",
                  std::to_string(initGold) + " is above maxGold " + std::to_string(maxGold) +
                      ": a board would start with more gold than it can hold");
    if (initSlot < 1)
        check.Add("initSlot", "", "must be at least 1 (is " + std::to_string(initSlot) + "): a board could place no hero");
    NotNegative(check, "changeNamePrice", "", changeNamePrice, "a new name would pay the player");
    NotNegative(check, "coinWin", "", coinWin, "a win would cost coins");
    NotNegative(check, "coinWinStreak", "", coinWinStreak, "a win streak would cost coins");
    NotNegative(check, "coinGiftValue", "", coinGiftValue, "a coin gift would take coins away");
    NotNegative(check, "maxCoinGift", "", maxCoinGift, "the coin gifts would count down from nothing");
    NotNegative(check, "diamondGiftValue", "", diamondGiftValue, "a cash gift would take cash away");
    NotNegative(check, "maxDiamondGift", "", maxDiamondGift, "the cash gifts would count down from nothing");
    Within(check, "giftProbability", "", giftProbability, 0, 1, "it is a chance");
    NotNegative(check, "startDelay", "", startDelay, "the first wave would start before the match");
    NotNegative(check, "hitEffectDuration", "", hitEffectDuration, "a hit effect would end before it starts");
    NotNegative(check, "mobRespawnTime", "", mobRespawnTime, "a mob would come back before it fell");
    Finite(check, "armorDelta", "", armorDelta);
    // Does nothing on an empty table, which is reported once further down.
    for (size_t i = 0; i < heroLevels.size(); ++i)
        NotNegative(check, At("heroLevels", i) + " (level " + std::to_string(heroLevels[i].level) + ")", "cost", heroLevels[i].cost,
                    "a level-up would pay the board");

    if (NotEmpty(check, "rankConfigs", rankConfigs, "no rank can be found by trophies or deck power")) {
        std::set<int32_t> ranks;
        for (size_t i = 0; i < rankConfigs.size(); ++i) {
            const RankConfig& row = rankConfigs[i];
            const std::string record = AssetCheck::Record("rankConfigs", i, row);
            // Only the first row is held to 0; the ascending check below then keeps later
            // thresholds above it.
            if (i == 0 && row.trophy != 0)
                check.Add(record, "trophy",
                          "the first threshold must be 0 (is " + std::to_string(row.trophy) + "): lower counts would have no rank");
            // FindRankByTrophy keeps the last row whose threshold is reached, so order decides its
            // answer. With thresholds 0, 100 and 50, a count of 120 would get the row of 50
            // instead of the row of 100. Equal thresholds are refused too, since the earlier of
            // the two rows could never be chosen.
            if (i > 0 && row.trophy <= rankConfigs[i - 1].trophy)
                check.Add(record, "trophy",
                          std::to_string(row.trophy) + " is not above the previous row's " +
                              std::to_string(rankConfigs[i - 1].trophy) + ": thresholds must ascend");
            // insert reports false in second when the number is already in the set. The later row
            // is the one named, because FindRank stops at the earlier one and never reaches it.
            if (!ranks.insert(row.rank).second)
                check.Add(record, "rank", "rank " + std::to_string(row.rank) + " is already used by an earlier row");
            NotNegative(check, record, "point", row.point, "a win would take trophies away and a loss give them");
            NotNegative(check, record, "pointStreak", row.pointStreak, "a winning streak would take trophies away");
            NotNegative(check, record, "coinGiftFactor", row.coinGiftFactor, "a gift would take coins away");
            NotNegative(check, record, "coinWinFactor", row.coinWinFactor, "a win would cost coins");
            Within(check, record, "botActionChance", row.botActionChance, 0, 1, "it is a chance");
            CheckRankChests(check, record, row);
        }
    }

    // One row is enough: the roulette picks it every time rather than looking for another.
    NotEmpty(check, "bossConfigs", bossConfigs, "a time-out would have no boss to fight");
    std::set<int32_t> bossIds;
    for (size_t i = 0; i < bossConfigs.size(); ++i) {
        const BossConfig& row = bossConfigs[i];
        const std::string record = AssetCheck::Record("bossConfigs", i, row);
        Positive(check, record, "speed", row.speed, "the boss would never reach the gate");
        Positive(check, record, "baseHeal", row.baseHeal, "the boss would die as it spawns");
        NotNegative(check, record, "multiply", row.multiply, "the boss would weaken round after round");
        NotNegative(check, record, "gold", row.gold, "a kill would cost the board gold");
        // Reported under the stored key, so that the line matches what is written in the asset.
        if (!row.bossTemplate) check.Add(record, "template", "is empty: no boss would spawn");
        // Each kind keeps its numbers under its id through a match.
        if (!bossIds.insert(row.id).second)
            check.Add(record, "id", "boss id " + std::to_string(row.id) + " is already used by an earlier row");
    }

    for (size_t i = 0; i < stars.size(); ++i) {
        Finite(check, At("stars", i), "multiplyValue", stars[i].multiplyValue);
        Finite(check, At("stars", i), "scale", stars[i].scale);
    }
    if (NotEmpty(check, "stars", stars, "no hero grade has a multiplier")) {
        // MaxStar is the number of rows, so a gap and a duplicate both surface here: rows 1, 2 and
        // 4 give a maximum of 3, and star 3 is reported as having no row.
        for (int32_t s = 1; s <= MaxStar(); ++s)
            if (!FindStarConfig(s))
                check.Add("stars", "star",
                          "no row for star " + std::to_string(s) + " (rows must be numbered 1 to " + std::to_string(MaxStar()) + ")");
        // Two heroes of one grade become one of the next: unless the next grade's multiplier is
        // more than twice this one's, merging would lower the board's damage.
        for (int32_t s = 2; s <= MaxStar(); ++s) {
            // Grades are looked up by number and not by position, since the rows may stand in any
            // order. A missing one has been reported above, and its pair is skipped.
            const StarConfig* lower = FindStarConfig(s - 1);
            const StarConfig* upper = FindStarConfig(s);
            // Exactly double is not enough: after 1.0, a multiplier of 2.0 is reported and 2.5
            // passes. The negated comparison also catches NaN. Both pointers lead into stars, so
            // subtracting stars.data() gives the row's index for the message.
            if (lower && upper && !(upper->multiplyValue > 2.0f * lower->multiplyValue))
                check.Add(At("stars", static_cast<size_t>(upper - stars.data())), "multiplyValue",
                          Number(upper->multiplyValue) + " is not more than twice star " + std::to_string(s - 1) + "'s " +
                              Number(lower->multiplyValue) + ": merging two heroes into one of star " + std::to_string(s) +
                              " would lower the board's damage");
        }
    }
    NotEmpty(check, "heroLevels", heroLevels, "no level-up has a price");

    if (NotEmpty(check, "rarityConfigs", rarityConfigs, "no card has a frame, power factor or upgrade step")) {
        // Walks the name table of the enum and not the rows, so a rarity that was forgotten is
        // found.
        for (const auto& [rarity, text] : platform::EnumNames<Rarity>::kValues)
            if (!FindRarity(rarity)) check.Add("rarityConfigs", "rarity", std::string("no row for ") + text);
        for (size_t i = 0; i < rarityConfigs.size(); ++i) {
            // The rarity is written to JSON as its name, which get<std::string>() turns into the
            // label, so the line names the rarity beside the index.
            const std::string record =
                At("rarityConfigs", i) + " (" + platform::WriteJson(rarityConfigs[i].rarity).get<std::string>() + ")";
            if (rarityConfigs[i].upClassConfig.empty())
                check.Add(record, "upClassConfig", "the list is empty: cards of this rarity have no upgrade step");
            Finite(check, record, "powerFactor", rarityConfigs[i].powerFactor);
            for (size_t j = 0; j < rarityConfigs[i].upClassConfig.size(); ++j) {
                const UpClassConfig& step = rarityConfigs[i].upClassConfig[j];
                const std::string field = At("upClassConfig", j);
                NotNegative(check, record, field + ".cost", step.cost, "an upgrade would pay the player");
                NotNegative(check, record, field + ".cardRequired", step.cardRequired, "an upgrade would give cards back");
            }
        }
    }

    // PVP groups draw on the deck, so their number is held to deskSize while their hero ids and
    // stars are not checked.
    CheckMode(check, "pvpMode", pvpMode, deskSize, *this, false);
    // Coop mobs are made from each group's own hero id, not from a deck. Any addCardAfterWave is
    // sound: 0 or less only means the card-point step never grows.
    CheckMode(check, "coopMode", coopMode, 0, *this, true);
    Positive(check, "coopTime", "", coopTime, "every Coop wave period would end at once");
    // The member's default of 0 fails here, as the default of coopRefreshMinutes does below, so
    // both need a value of at least 1.
    if (coopMaxPlayTime < 1)
        check.Add("coopMaxPlayTime", "",
                  "must be at least 1 (is " + std::to_string(coopMaxPlayTime) + "): a refill would give no Coop play");
    if (coopRefreshMinutes < 1)
        check.Add("coopRefreshMinutes", "",
                  "must be at least 1 (is " + std::to_string(coopRefreshMinutes) +
                      "): the Coop plays would refill as soon as the last one is spent");
    NotNegative(check, "coopPlayTimeCost", "", coopPlayTimeCost, "refilling the Coop plays would pay the player");
    Positive(check, "revenueGoldUnit", "", revenueGoldUnit, "income divides the gold by it");
    Positive(check, "dealHeal", "", dealHeal, "a mob of a hero without health would have none");
    // The hero numbers live in the item asset, yet their problems are listed with this asset's,
    // because they decide whether a battle works.
    CheckHeroes(check);

    return check.Take();
}

// Counts rows and does not look for the highest star number. The two agree only while the rows are
// numbered from 1 without gaps or duplicates, which Validate checks.
int32_t GameConfig::MaxStar() const { return static_cast<int32_t>(stars.size()); }

const StarConfig* GameConfig::FindStarConfig(int32_t star) const {
    // The first match wins, and the pointer leads into the vector itself, so changing stars would
    // invalidate it.
    for (const auto& row : stars)
        if (row.star == star) return &row;
    return nullptr;
}

std::optional<int32_t> GameConfig::FindLevelUpCost(int32_t level) const {
    if (heroLevels.empty()) return std::nullopt;
    for (const auto& row : heroLevels)
        if (row.level == level) return row.cost;
    // Reached by any level that has no row of its own. With rows for levels 1 to 3, level 7 costs
    // the same as level 3.
    return heroLevels.back().cost;
}

const RankConfig* GameConfig::FindRankByTrophy(int32_t trophy) const {
    if (rankConfigs.empty()) return nullptr;
    // Stays null while no threshold has been reached, which tells a count below them all apart
    // from a match on the first row.
    const RankConfig* found = nullptr;
    // There is no early exit, because a later match replaces an earlier one. With thresholds 0,
    // 100 and 300, a count of 250 matches the first two rows and ends on the second.
    for (const auto& row : rankConfigs)
        if (row.trophy <= trophy) found = &row;
    return found ? found : &rankConfigs.front();
}

const RankConfig* GameConfig::FindRankByDeckPower(float deckPower) const {
    if (rankConfigs.empty()) return nullptr;
    // Here the first match ends the search, the reverse of the trophy lookup, because limitPower
    // is an upper limit. With limits 50 and 100, a power of 50 gets the first row, 50.5 the
    // second, and 150 falls through to the last row below.
    for (const auto& row : rankConfigs)
        if (static_cast<float>(row.limitPower) >= deckPower) return &row;
    return &rankConfigs.back();
}

const RankConfig* GameConfig::FindRank(int32_t rank) const {
    for (const auto& row : rankConfigs)
        if (row.rank == rank) return &row;
    return nullptr;
}

const RarityConfig* GameConfig::FindRarity(Rarity rarity) const {
    for (const auto& row : rarityConfigs)
        if (row.rarity == rarity) return &row;
    return nullptr;
}

const UpClassConfig* GameConfig::FindUpClassConfig(Rarity rarity, int32_t heroClass) const {
    const RarityConfig* row = FindRarity(rarity);
    if (!row) return nullptr;
    // The class comes from the save file: at the largest one there is no next class, and the
    // step past the table (its last) applies, as it does to every class past the table.
    const int32_t next = heroClass < std::numeric_limits<int32_t>::max() ? heroClass + 1 : heroClass;
    // A card of class 3 asks for class 4. The row is known to exist here, but its answer may still
    // be null, so callers must check the pointer.
    return row->FindHeroClass(next);
}

int32_t GameConfig::GetMapSkinId(int32_t mapSkinId) const {
    // Only a map skin stands for itself: a hero's or a chest's id would read pictures it has not.
    return MapSkinDetail::Find(mapSkinId).Detail ? mapSkinId : defaultMapSkin;
}

const ItemDetail* GameConfig::GetMapSkin(int32_t mapSkinId) const {
    const ItemAsset* items = ItemAsset::Ins();
    // The id is resolved first, so an unknown request ends at the default skin's item and not at
    // null. Null remains when the item asset is absent or the resolved id has no item.
    return items ? items->Find(GetMapSkinId(mapSkinId)) : nullptr;
}

}  // namespace gatehold
