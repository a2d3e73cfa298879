/*
 * Turns the booted save's battle pass into a text listing for the command line. BattlePassList
 * hands WithBootedBlock a lambda, which receives the save block, looks up the season's
 * configuration and passes both to PrintPass. State gives the wording for each reward, free or
 * paid alike.
 */
#include "app/BattlePassCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>

#include "app/ServiceState.h"
#include "app/SessionOptionsCli.h"
#include "app/SessionScript.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "progression/battlepass/BattlePass.h"
#include "progression/battlepass/BattlePassAsset.h"
#include "progression/battlepass/BattlePassSeasonConfig.h"

namespace gatehold::app {
namespace {

// A reward's state as the ladder's cells would show it: a bundle is unlocked by passing its
// level (the paid one only for an owner), so it is in neither list until then.
std::string State(const BattlePass& pass, const RewardDetail& reward) {
    // Claimed is asked first, so a collected reward reads "claimed" whatever CanClaim would
    // answer.
    if (pass.Claimed(reward.id)) return "claimed";
    if (pass.CanClaim(reward.id)) return "can be claimed";
    return "locked";
}

// Needs a season that was found: names, thresholds and rewards come from its rows, progress from
// the pass.
void PrintPass(const BattlePass& pass, const BattlePassSeasonConfig& season, std::ostream& out) {
    const bool owner = UserProperty::PaidBattlePass().AsInt() > 0;
    const int32_t maxLevel = season.MaxLevel();
    out << "season " << pass.season << ": id " << season.id << " " << Quoted(season.name) << "\n";
    out << "stat " << Quoted(UserData::GetStatName(season.requireStatId)) << ": "
        << UserData::GetStatValue(season.requireStatId).AsInt() << "\n";
    out << "ends " << ReadableTime(pass.nextSeasonRefresh) << " (" << TimeUntil(pass.nextSeasonRefresh) << ")\n";
    // The level is held within the ladder for display: with 30 levels a stored 0 prints as 1 and a
    // stored 31 as 30. The inner max keeps the upper bound at 1 or more, since std::clamp is
    // undefined when the upper bound is below the lower, as a maxLevel of 0 would make it.
    out << "level " << std::clamp(pass.level, 1, std::max(maxLevel, 1)) << " of " << maxLevel << "\n";
    if (pass.Complete())
        out << "experience " << pass.EXP() << ", ladder complete\n";
    else
        out << "experience " << pass.EXP() << " / " << pass.Require() << "\n";
    out << "paid track: " << (owner ? "owned" : "not owned") << "\n";
    for (const BattlePassLevel& row : season.battlePassLevels) {
        out << "  level " << row.level << (pass.Passed(row.level) ? ", passed" : "") << " (needs " << row.requireValue
            << "): free " << Quoted(row.reward.name) << " " << BundleText(row.reward) << ", " << State(pass, row.reward)
            << "; paid " << Quoted(row.paidReward.name) << " " << BundleText(row.paidReward) << ", "
            << State(pass, row.paidReward) << "\n";
    }
}

}  // namespace

CLI::App* AddBattlePassCommand(CLI::App& cli, BattlePassOptions& options) {
    CLI::App* cmd = cli.add_subcommand("battlepass", "Show the battle-pass season, the level and every level's rewards");
    AddSessionOptions(cmd, options.session, SessionServices::Left);
    return cmd;
}

int BattlePassList(const BattlePassOptions& options, std::ostream& out, std::ostream& err) {
    return WithBootedBlock<UserSaveData>(options.session, "battlepass", "save block", out, err, [&](UserSaveData& save) {
        const BattlePass& pass = save.battlePass;
        const BattlePassSeasonConfig* season = pass.SeasonConfig();
        // A save can name a season the asset lacks; PrintPass dereferences the season, so the
        // command ends here with exit code 1.
        if (!season) {
            err << "gatehold: the battle pass is in season " << pass.season << " of id " << pass.seasonId << ", which "
                << BattlePassAsset::ResourcePath() << " does not hold\n";
            return 1;
        }
        PrintPass(pass, *season, out);
        return 0;
    });
}

}  // namespace gatehold::app
