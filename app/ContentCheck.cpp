/*
 * Builds one AssetReport for each piece of content, in a fixed order that is also the order of the
 * result. Settings assets go through the Check template, which reloads the asset, describes its
 * counts and validates it only if the assets it refers to are usable. Prefab checks such as
 * HeroModels read the loaded assets and follow the templates they name, with errors logged by the
 * engine folded in by WithBuildErrors. The localization table is read once at the start of Run and
 * handed on to the later checks that need its texts. Problems are collected in the reports and do
 * not stop the run.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <functional>
#include <map>

#include "app/AchievementContentCheck.h"
#include "app/BossContentCheck.h"
#include "app/CardContentCheck.h"
#include "app/EffectContentCheck.h"
#include "app/LayoutContentCheck.h"
#include "app/OfferContentCheck.h"
#include "app/SceneContentCheck.h"
#include "app/SignInContentCheck.h"
#include "battle/GameConfig.h"
#include "battle/HeroDetail.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/CrossBowBullet.h"
#include "battle/heroes/CrossbowHero.h"
#include "battle/heroes/HeroController.h"
#include "battle/heroes/HeroSkins.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "progression/battlepass/BattlePassAsset.h"
#include "progression/ChestAsset.h"
#include "progression/quests/QuestAsset.h"
#include "progression/shops/ShopAsset.h"
#include "progression/spin/SpinSetting.h"
#include "framework/definitions/GameSettingAsset.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/items/ItemAsset.h"
#include "framework/boot/LocalizationTable.h"
#include "framework/data/SecuritySettings.h"
#include "framework/time/TimerSetting.h"
#include "matches/connectivity/ConnectivityConfig.h"
#include "services/IAPPackageAsset.h"
#include "services/config/ThirdPartyConfig.h"

namespace gatehold {
namespace {

// Loads the asset afresh and reports it; `counts` describes a loaded asset's records. The
// assets it refers to (`Needs`) must not be broken for its validation to say anything of its own.
template <class T, class... Needs>
AssetReport Check(const std::function<std::string(const T&)>& counts) {
    // The fields are the asset's path, its counts, its errors and the reason it was not checked;
    // the last three start empty and are filled as the steps below get that far.
    AssetReport report{T::ResourcePath(), "", {}, ""};
    // Reload must come before Ins(), so that the report speaks of the files as they are now and
    // not of an instance loaded earlier.
    T::Reload();
    const T* asset = T::Ins();
    if (!asset) {
        // The load stops at the first fault; the file read again lists them all. Validation would
        // only restate the members that failed, so it is not run.
        report.errors = T::ReadErrors();
        // Guarantees at least one error for an asset that did not load, even when reading the file
        // again lists none, so a failed load cannot pass for a good one.
        if (report.errors.empty()) report.errors.push_back(T::LastFailure());
        // ContentPasses compares against this exact text to pick out assets that did not load; a
        // change here has to be made there too.
        report.notChecked = "read errors";
        return report;
    }
    // The counts are taken before the needed assets are looked at, so they appear even in a report
    // that ends up not validated. A `counts` function must therefore cope with a needed asset that
    // is null.
    report.counts = counts(*asset);
    // A file that is absent says nothing about the references; one that is there but broken
    // would turn every reference to it into a knock-on problem.
    std::vector<std::string> missing;
    ((!Needs::Ins() && Needs::LastFailure().rfind("Settings asset not found", 0) != 0
          ? missing.push_back(Needs::ResourcePath())
          : void()),
     ...);
    // Holds the needed assets that have no instance for a reason other than an absent file; the
    // rfind at position 0 is a test of how the failure message begins.
    if (!missing.empty()) {
        // `notChecked` first gathers the names and is then wrapped in the sentence: two broken
        // needs A and B become `it refers to A, B, which did not load`.
        for (const auto& name : missing) report.notChecked += (report.notChecked.empty() ? "" : ", ") + name;
        report.notChecked = "it refers to " + report.notChecked + ", which did not load";
        return report;
    }
    // Decided at compile time, so an asset type without a Validate method can still use this
    // template; it is then reported on its loading and counts alone.
    if constexpr (requires { asset->Validate(); }) {
        for (auto& e : asset->Validate()) report.errors.push_back(e);
    }
    return report;
}

std::string Count(size_t n, const char* what) { return std::to_string(n) + " " + what; }

// "14 heroes: Rarity Common 4, Rare 4, ...; BulletKind Missile 7, ...": the heroes holding each
// member of these enumerations, members in the enumeration's order (0 included, so a member no
// hero covers shows). An enumeration the definitions asset lacks is left out; values that name no
// member are Validate's to report.
std::string HeroCounts(const ItemAsset& a) {
    // The total comes from the item rows alone, so it can be given even when there are no
    // definitions to break it down by.
    const std::vector<const ItemDetail*> heroes = a.FindByDefinition("Hero");
    std::string line = Count(heroes.size(), "heroes");
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    // This can happen in a normal run: Check calls the counts before it looks at whether
    // GameDefinitionAsset loaded.
    if (!root) return line;
    const char* separator = ": ";
    for (const char* enumName : {"Rarity", "BulletKind", "BulletEffect", "TargetType", "Ability"}) {
        auto enumeration = std::find_if(root->enums.begin(), root->enums.end(),
                                        [&](const EnumDefinition& e) { return e.name == enumName; });
        if (enumeration == root->enums.end()) continue;
        line += separator;
        line += enumName;
        // Changed only once an enumeration has been written, so the first one that is found
        // follows a colon even if names before it were skipped.
        separator = "; ";
        for (size_t m = 0; m < enumeration->stringList.size(); ++m) {
            const std::string& member = enumeration->stringList[m];
            // A hero without a value for this enumeration, or with a name that is not among its
            // members, is counted under none, so the numbers may add up to less than the total.
            const auto n = std::count_if(heroes.begin(), heroes.end(), [&](const ItemDetail* hero) {
                const EnumDetail* value = hero->EnumByName(enumName);
                return value && value->name == member;
            });
            line += (m == 0 ? " " : ", ") + member + " " + std::to_string(n);
        }
    }
    return line;
}

// The bullet kind a hero's templates make: the bullet's travel, a crossbow being a crossbow hero
// firing crossbow bolts. Empty when the two disagree among themselves.
std::string TemplateKind(const HeroController& hero, const Bullet& bullet) {
    const bool crossbowHero = dynamic_cast<const CrossbowHero*>(&hero) != nullptr;
    const bool crossbowBolt = dynamic_cast<const CrossBowBullet*>(&bullet) != nullptr;
    // A crossbow hero with another bullet, or a crossbow bolt fired by another hero, has no kind;
    // HeroModels turns the empty string into an error.
    if (crossbowHero != crossbowBolt) return "";
    // Being a pair is not enough for a crossbow: the bolt must also travel as a missile, so one
    // set to Beam gives an empty kind.
    if (crossbowHero) return bullet.bulletType == BulletType::Missle ? "Crossbow" : "";
    switch (bullet.bulletType) {
        case BulletType::Missle:
            // The returned words are compared with the names in the hero rows' BulletKind column,
            // so they must be spelled as the data spells them, whatever the enumerator is called.
            return "Missile";
        case BulletType::Beam:
            return "Beam";
        case BulletType::Lazer:
            return "Laser";
    }
    return "";
}

// Every hero's battle model and bullet: the prefabs exist with the controllers a match needs,
// and the hero row's "BulletKind" says what the templates do (the templates decide in play; the
// column only describes them, so the two must agree).
AssetReport HeroModels() {
    // Follows a chain for each hero: item row, model prefab, HeroController, bullet template,
    // Bullet, kind, column. A broken link that later steps need is reported and ends that hero's
    // turn; other faults are added and the chain goes on, so one hero can yield several errors.
    AssetReport report{"Prefabs/Battle/Heroes", "", {}, ""};
    const ItemAsset* items = ItemAsset::Ins();
    // The reason is left in `notChecked` and no error is added, because the item asset's own
    // report already carries the failure.
    if (!items) {
        report.notChecked = "it refers to " + ItemAsset::ResourcePath() + ", which did not load";
        return report;
    }
    std::map<std::string, int> kinds;
    size_t models = 0;
    for (const ItemDetail* item : items->FindByDefinition("Hero")) {
        const HeroDetail detail(*item);
        const std::string where = "ItemAsset.json: hero " + std::to_string(item->id) + " \"" + item->name + "\": ";
        const TemplateRef model = detail.Template();
        // Each step yields null when the one before it did, so an unset model, a prefab that does
        // not load and a missing controller all end in the single test below.
        platform::GameObject* prefab = model ? platform::Resources::LoadPrefab(model.path) : nullptr;
        HeroController* hero = prefab ? prefab->GetComponent<HeroController>() : nullptr;
        if (!hero) {
            report.errors.push_back(where + "its model \"" + model.path + "\" is not a prefab with a HeroController");
            continue;
        }
        // Counts models that have a controller, while `kinds` counts only heroes whose bullet also
        // made sense. With 14 models, one of them without a Bullet, the kinds add up to 13.
        ++models;
        if (!prefab->GetComponent<HeroSkins>() || prefab->GetComponent<HeroSkins>()->skins.empty())
            report.errors.push_back(where + "its model \"" + model.path + "\" has no skins, so it would never shoot");
        platform::GameObject* bulletPrefab = hero->bulletTemplate ? platform::Resources::LoadPrefab(hero->bulletTemplate.path) : nullptr;
        Bullet* bullet = bulletPrefab ? bulletPrefab->GetComponent<Bullet>() : nullptr;
        if (!bullet) {
            report.errors.push_back(where + "its bullet template \"" + hero->bulletTemplate.path + "\" is not a prefab with a Bullet");
            continue;
        }
        if (bullet->bulletType == BulletType::Beam && !bullet->beamFxTemplate)
            report.errors.push_back(where + "its beam bullet \"" + hero->bulletTemplate.path + "\" has no line, so it would never hit");
        const std::string kind = TemplateKind(*hero, *bullet);
        if (kind.empty()) {
            report.errors.push_back(where + "its model and bullet disagree: a crossbow needs a CrossbowHero firing a missile CrossBowBullet");
            continue;
        }
        ++kinds[kind];
        const EnumDetail* column = item->EnumByName("BulletKind");
        // A row without a BulletKind value is not reported here; only a value that contradicts the
        // templates is.
        if (column && column->name != kind)
            report.errors.push_back(where + "BulletKind is " + column->name + " but its templates make a " + kind);
    }
    report.counts = Count(models, "hero models");
    const char* separator = ": ";
    // A std::map runs in the order of its keys, so the kinds are listed alphabetically, and a kind
    // that no hero has does not appear.
    for (const auto& [kind, n] : kinds) {
        report.counts += separator + kind + " " + std::to_string(n);
        separator = ", ";
    }
    return report;
}

// A check of prefabs, with what the engine logged while it built them ahead of what the check
// found: a member out of range is the root cause of the component it leaves without a value.
AssetReport WithBuildErrors(const std::function<AssetReport()>& check) {
    // Declared outside the block below because the capture writes into it and it must outlive the
    // capture.
    std::vector<std::string> logged;
    AssetReport report;
    {
        // Collects for as long as it lives, so the check has to run inside this block. The block
        // ends before `logged` is read, when nothing more can be added to it.
        const LoggedErrors capture(logged);
        report = check();
    }
    report.errors.insert(report.errors.begin(), logged.begin(), logged.end());
    return report;
}

}  // namespace

// The settings are checked ahead of the prefabs, so HeroModels, for one, finds the ItemAsset
// instance that was reloaded further up.
std::vector<AssetReport> ContentCheck::Run() {
    std::vector<AssetReport> reports;
    {
        // The security settings are not loaded through Check, so their report is made by hand. It
        // says that the values are present without printing them.
        AssetReport security{SecuritySettings::kResource, "", {}, ""};
        if (SecuritySettings::Get())
            security.counts = "password, key and IV present";
        else
            security.errors.push_back(std::string(SecuritySettings::kResource) + ".json: missing or invalid (see the log)");
        reports.push_back(security);
    }
    // Read once: the layouts' check judges what they show against the same table.
    LocalizationTable::Parsed texts = LocalizationTable::Read();
    {
        size_t terms = 0;
        // Adds up the texts of all the languages: two languages with 300 texts each are shown as
        // `2 languages, 600 texts`.
        for (const auto& [language, table] : texts.table) terms += table.size();
        // Gaps join the errors of the read before the report is made, since the report takes a
        // copy of the list. `texts` itself stays intact, as its table is used again near the end.
        for (std::string& gap : LocalizationTable::Gaps(texts.table)) texts.errors.push_back(std::move(gap));
        reports.push_back({LocalizationTable::kResource,
                           Count(texts.table.size(), "languages") + ", " + Count(terms, "texts"), texts.errors, ""});
    }
    reports.push_back(Check<GlobalConfig>([](const GlobalConfig& c) {
        return Count(c.menuMusics.size(), "menu tracks") + ", " + Count(c.ingameMusics.size(), "in-match tracks");
    }));
    reports.push_back(Check<GameDefinitionAsset>([](const GameDefinitionAsset& d) {
        return Count(d.userData.stats.size(), "user stats") + ", " + Count(d.userData.attributes.size(), "user attributes") +
               ", " + Count(d.currencies.size(), "currencies") + ", " + Count(d.items.size(), "item kinds") + ", " +
               Count(d.enums.size(), "enumerations");
    }));
    // The first template argument is the asset being checked and the rest are the assets it refers
    // to. Only the first is reloaded; the others are just asked for their current instance.
    reports.push_back(Check<ItemAsset, GameDefinitionAsset>(
        [](const ItemAsset& a) { return Count(a.items.size(), "item details") + "; " + HeroCounts(a); }));
    reports.push_back(Check<GameSettingAsset, GameDefinitionAsset, ItemAsset>([](const GameSettingAsset& s) {
        return Count(s.itemRandoms.size(), "random tables") + ", " + Count(s.currencyExchanges.size(), "exchange rows");
    }));
    reports.push_back(Check<ChestAsset, GameDefinitionAsset, ItemAsset>([](const ChestAsset& c) { return Count(c.chests.size(), "chests"); }));
    reports.push_back(Check<BattlePassAsset, GameDefinitionAsset, ItemAsset, ChestAsset>([](const BattlePassAsset& b) {
        return Count(b.seasons.size(), "seasons") + ", " + Count(b.LevelCount(), "levels");
    }));
    reports.push_back(Check<QuestAsset, GameDefinitionAsset, ItemAsset, ChestAsset>([](const QuestAsset& q) {
        std::string line = Count(q.datas.size(), "quests") + " in " + Count(q.groups.size(), "groups");
        const char* separator = ": ";
        for (const QuestGroupDetail& group : q.groups) {
            // The group's size is found by its id while its name is what is shown, so a group
            // without quests appears with 0.
            line += separator + group.name + " " + std::to_string(q.FindByGroup(group.id).size());
            separator = ", ";
        }
        return line;
    }));
    // GameConfig is needed here although its own check comes further down, so this one sees the
    // instance as it stands before that reload.
    reports.push_back(Check<ShopAsset, GameDefinitionAsset, ItemAsset, ChestAsset, GameConfig>([](const ShopAsset& s) {
        size_t rotating = 0;
        for (const ShopDetail& shop : s.Shops()) rotating += shop.refreshConfig.enabled ? 1 : 0;
        return Count(s.Items().size(), "shop items") + " in " + Count(s.Shops().size(), "shops") + " (" +
               std::to_string(rotating) + " rotating)";
    }));
    // The finished report is passed through CheckTrophyRoads, so the achievements and the trophy
    // roads share one entry in the result.
    reports.push_back(CheckTrophyRoads(Check<AchievementAsset, GameDefinitionAsset, ItemAsset, ChestAsset>(AchievementCounts)));
    reports.push_back(Check<TimerSetting>([](const TimerSetting& t) { return Count(t.timers.size(), "timers"); }));
    // The one settings asset here whose check is wrapped: what the engine logs during its load and
    // validation is put ahead of its own errors.
    reports.push_back(WithBuildErrors([] {
        return Check<SpinSetting, GameDefinitionAsset, ItemAsset, ChestAsset, GameSettingAsset, TimerSetting>(
            [](const SpinSetting& s) {
                size_t prizes = 0;
                // The prizes are summed over all wheels: two wheels of 8 are shown as `2 wheels,
                // 16 prizes`.
                for (const SpinConfig& spin : s.spins) prizes += spin.spinItems.size();
                return Count(s.spins.size(), "wheels") + ", " + Count(prizes, "prizes");
            });
    }));
    reports.push_back(Check<IAPPackageAsset, GameDefinitionAsset, ItemAsset, GameConfig>([](const IAPPackageAsset& a) {
        return Count(a.Packages().size(), "packages") + " in " + Count(a.groups.size(), "groups");
    }));
    reports.push_back(Check<GameConfig, GameDefinitionAsset, ItemAsset, ChestAsset>([](const GameConfig& c) {
        return Count(c.rankConfigs.size(), "ranks") + ", " + Count(c.bossConfigs.size(), "bosses") + ", " +
               Count(c.stars.size(), "stars") + ", " + Count(c.heroLevels.size(), "hero levels") + ", " +
               Count(c.rarityConfigs.size(), "rarities") + ", " + Count(c.pvpMode.waves.size(), "PVP waves") + ", " +
               Count(c.coopMode.waves.size(), "Coop waves");
    }));
    // Handed over as functions and not as results, because the checks must run while
    // WithBuildErrors is capturing.
    reports.push_back(WithBuildErrors(HeroModels));
    reports.push_back(WithBuildErrors(CheckHeroEffects));
    reports.push_back(WithBuildErrors(CheckBosses));
    reports.push_back(WithBuildErrors(CheckCards));
    reports.push_back(CheckMobTemplate());
    // With no needed assets named, nothing can hold validation back once the config has loaded.
    reports.push_back(Check<ThirdPartyConfig>([](const ThirdPartyConfig& c) {
        return Count(c.adsConfig.adsNetworkConfigs.size(), "ad networks") + ", " +
               Count(c.pushNotiConfig.contents.size(), "notification texts");
    }));
    reports.push_back(Check<ConnectivityConfig>([](const ConnectivityConfig& c) {
        // An empty address is stated in the counts and is not made an error at this point.
        return c.probeUrl.empty() ? std::string("no probe address") : "probe " + c.probeUrl;
    }));
    reports.push_back(CheckScenes());
    // Judged against the table read at the start, so a layout and the localization report speak of
    // the same texts.
    reports.push_back(CheckLayouts(texts.table));
    reports.push_back(CheckSignIn(texts.table));
    reports.push_back(CheckOffers());
    reports.push_back(CheckRemoteConfig());
    return reports;
}

}  // namespace gatehold
