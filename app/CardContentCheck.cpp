/*
 * Checks the configuration that hero cards depend on and reports faults as text with counts of
 * what was looked at. CheckCards runs CheckSteps over the rarities and CheckRanks over the ranks,
 * both writing into one AssetCheck, then tests the two dialog layouts. Rank references to chests
 * are collected in a list of their own and joined to the report afterwards. Without a loaded
 * configuration nothing is checked and the report carries the reason.
 */
#include "app/CardContentCheck.h"

#include <algorithm>
#include <string>

#include "battle/GameConfig.h"
#include "framework/definitions/AssetCheck.h"
#include "platform/JsonTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "presentation/views/DialogManager.h"
#include "progression/ChestAsset.h"
#include "progression/cards/HeroDialog.h"
#include "progression/cards/UpgradeHeroInfoDialog.h"
#include "progression/ranks/RankReferences.h"

namespace gatehold {
namespace {

// Adds the number of steps visited to the caller's total, faulty ones included.
void CheckSteps(AssetCheck& check, const GameConfig& config, size_t& steps) {
    for (size_t i = 0; i < config.rarityConfigs.size(); ++i) {
        const RarityConfig& rarity = config.rarityConfigs[i];
        const std::string where = "rarityConfigs[" + std::to_string(i) + "] (" +
                                  platform::WriteJson(rarity.rarity).get<std::string>() + ")";
        // A card starts at class 1: the first step reaches class 2 at the least.
        int32_t before = 1;
        for (size_t j = 0; j < rarity.upClassConfig.size(); ++j, ++steps) {
            const UpClassConfig& step = rarity.upClassConfig[j];
            const std::string field = "upClassConfig[" + std::to_string(j) + "]";
            if (step.clazz <= before)
                check.Add(where, field + ".clazz",
                          std::to_string(step.clazz) + " does not rise above " + std::to_string(before) +
                              (j == 0 ? " (a card starts at class 1)" : ", the class of the step before") +
                              ": the step out of a class would be found in the wrong row");
            // Keeps the highest class so far, not the last one. For classes 2, 5, 3, 4 both 3 and
            // 4 are reported against 5; taking the last class instead would let 4 pass because it
            // is above 3.
            before = std::max(before, step.clazz);
            // A negative count is the tuning asset's own check; 0 is sound there but not here.
            if (step.cardRequired == 0) check.Add(where, field + ".cardRequired", "is 0: the step would take no fragments");
            // Zero is accepted: such a step raises the class without adding critical damage.
            if (step.addCrit < 0)
                check.Add(where, field + ".addCrit",
                          "is " + std::to_string(step.addCrit) + ", below 0: an upgrade would lower the critical damage");
        }
    }
}

// Chest references go to `errors` as finished lines, while price faults go to `check`, which
// builds its lines from a record and a field.
void CheckRanks(AssetCheck& check, const GameConfig& config, size_t& chests, std::vector<std::string>& errors) {
    const ChestAsset* asset = ChestAsset::Ins();
    // If the chest asset did not load, the lookup answers false for every id it is asked about, so
    // the references are reported and no null is followed.
    for (std::string& line : CheckRankReferences(&RankConfig::chestId, "chestId",
                                                 [asset](int32_t id) { return asset && asset->Find(id) != nullptr; },
                                                 "chest"))
        errors.push_back(std::move(line));
    for (size_t i = 0; i < config.rankConfigs.size(); ++i) {
        const RankConfig& row = config.rankConfigs[i];
        // An id of -1 means that the rank has no chest, so it stays out of the count.
        if (row.chestId != -1) ++chests;
        if (row.cardRequire < 1)
            check.Add(AssetCheck::Record("rankConfigs", i, row), "cardRequire",
                      "is " + std::to_string(row.cardRequire) + ", below 1: the rank's card chest would be free");
    }
}

// Tests the component first and the registered name second, since the name can only be read from a
// dialog that was found.
template <class T>
void CheckDialog(std::vector<std::string>& errors, const std::string& name) {
    const std::string path = std::string(DialogManager::dialogDir) + name + "Dialog";
    platform::GameObject* prefab = platform::Resources::LoadPrefab(path);
    const T* dialog = prefab ? prefab->GetComponent<T>() : nullptr;
    if (!dialog)
        errors.push_back("Prefabs/" + path + ": not a layout with the dialog \"" + name + "\"");
    else if (dialog->name != name)
        errors.push_back("Prefabs/" + path + ": its dialog is registered as \"" + dialog->name + "\", not \"" + name + "\"");
}

}  // namespace

AssetReport CheckCards() {
    AssetReport report{"Hero cards", "", {}, ""};
    const GameConfig* config = GameConfig::Ins();
    if (!config) {
        report.notChecked = "it refers to " + GameConfig::ResourcePath() + ", which did not load";
        return report;
    }
    AssetCheck check(GameConfig::kFile);
    size_t steps = 0;
    size_t chests = 0;
    CheckSteps(check, *config, steps);
    std::vector<std::string> references;
    CheckRanks(check, *config, chests, references);
    // This assignment replaces the whole list, so it has to come before the reference lines are
    // appended and the dialogs add theirs.
    report.errors = check.Take();
    report.errors.insert(report.errors.end(), references.begin(), references.end());
    CheckDialog<HeroDialog>(report.errors, HeroDialog::kName);
    CheckDialog<UpgradeHeroInfoDialog>(report.errors, UpgradeHeroInfoDialog::kName);
    report.counts = std::to_string(config->rarityConfigs.size()) + " rarities, " + std::to_string(steps) + " upgrade steps, " +
                    std::to_string(chests) + " of " + std::to_string(config->rankConfigs.size()) + " ranks with a card chest";
    return report;
}

}  // namespace gatehold
