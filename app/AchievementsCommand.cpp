/*
 * Lists the player's achievements or claims one reward, working on the UserAchievement block of a
 * booted session. Both commands go through WithAchievements, which boots, hands the block to a
 * callback and takes its exit code. The list walks the groups of the asset and prints the block's
 * entry for each achievement, with progress, both claims and both rewards. The claim looks the
 * entry up by id, lets the block decide whether it may be paid, and prints what RewardHandler
 * recorded as received.
 */
#include "app/AchievementsCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "app/NumberOption.h"
#include "app/ServiceState.h"
#include "app/SessionOptionsCli.h"
#include "app/SessionScript.h"
#include "framework/boot/AssetFailures.h"
#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/rewards/RewardHandler.h"
#include "progression/achievements/UserAchievement.h"
#include "services/analytics/TrackingController.h"

namespace gatehold::app {
namespace {

// An entry whose id has no definition is named "?" instead of failing.
std::string Name(const Achievement& achievement) {
    const AchievementDetail* detail = achievement.Detail();
    return Quoted(detail ? detail->name : "?");
}

// "Trophy 61/60".
std::string Requirements(const Achievement& achievement) {
    // Shows the player's present value of each stat against its threshold, several joined by "or".
    // The text is empty when the entry has no definition.
    const AchievementDetail* detail = achievement.Detail();
    std::string text;
    if (!detail) return text;
    for (const StatRequireDetail& require : detail->requirements) {
        if (!text.empty()) text += " or ";
        text += UserData::GetStatName(require.statId) + " " + std::to_string(UserData::GetStatValue(require.statId).AsInt()) + "/" +
                std::to_string(require.value);
    }
    return text;
}

// The two rewards are claimed separately, so one line can say that the normal one is claimed and
// the VIP one is not. `listed` tells whether the block's own list for the group holds this entry.
std::string Line(const Achievement& achievement, bool listed) {
    const AchievementDetail* detail = achievement.Detail();
    std::string line = "  achievement " + std::to_string(achievement.DetailId()) + " " + Name(achievement) + ": " +
                       Requirements(achievement) + (achievement.CanClaim() ? ", met" : ", not met");
    line += achievement.Claimed() ? ", reward claimed" : ", reward not claimed";
    line += achievement.VipClaimed() ? ", VIP reward claimed" : ", VIP reward not claimed";
    if (!listed) line += ", off the list";
    if (detail) line += "; pays " + BundleText(detail->reward) + "; VIP pays " + BundleText(detail->vipReward);
    return line;
}

void PrintGroups(UserAchievement& block, std::ostream& out) {
    const int32_t vip = UserProperty::Vip().AsInt();
    out << "trophies " << UserProperty::Trophy().AsInt() << " (best " << UserProperty::MaxTrophy().AsInt() << "), VIP "
        << (vip > 0 ? "yes" : "no") << "\n";
    // Without the asset there are no groups to walk, and the trophy line above is all that is
    // printed.
    const AchievementAsset* asset = AchievementAsset::Ins();
    if (!asset) return;
    for (const AchievementGroupDetail* group : asset->Groups()) {
        // A group of the asset that the player's block does not hold is left out.
        if (!block.HasGroup(group->id)) continue;
        const auto listed = block.AchievementsOf(group->id);
        out << "group " << group->id << " " << Quoted(group->name) << ": " << listed.size() << " achievements listed";
        if (block.HaveAchievementReward(group->id)) out << ", a reward waits";
        out << "\n";
        // Walks the asset's rows, not `listed`, so entries missing from the list are printed too
        // and marked; there can be more lines than the count in the heading says. The lookup
        // compares pointers, so it relies on AchievementsOf and FindAchievement giving the same
        // objects.
        for (const AchievementDetail* detail : asset->FindByGroup(group->id))
            if (const Achievement* achievement = block.FindAchievement(detail->id))
                out << Line(*achievement, std::find(listed.begin(), listed.end(), achievement) != listed.end()) << "\n";
    }
}

// Boots, runs `work` on the block and quits; the exit code of `work` unless the boot, the assets
// or the save fail.
int WithAchievements(const AchievementsOptions& options, std::ostream& out, std::ostream& err,
                     const std::function<int(UserAchievement&)>& work) {
    return WithBootedBlock<UserAchievement>(options.session, "achievements", "achievement block", out, err, work);
}

}  // namespace

AchievementsCommands AddAchievementsCommand(CLI::App& cli, AchievementsOptions& options) {
    AchievementsCommands commands;
    commands.list = cli.add_subcommand("achievements", "List the achievements (the trophy road), or claim a reward");
    AddSessionOptions(commands.list, options.session, SessionServices::Left);
    // A child of the list command: with no subcommand the list stands alone, and with `claim`
    // CLI11 counts both as parsed. The two share one `options`.
    commands.claim = commands.list->add_subcommand("claim", "Claim a reached achievement's reward, as the road's cell would");
    // The id's range starts at 0, leaving out negative ids.
    AddNumberOption<int32_t>(commands.claim, "ACHIEVEMENT", options.achievementId, 0, std::numeric_limits<int32_t>::max(),
                             "The achievement's id (as `gatehold achievements` lists it)")
        ->required();
    commands.claim->add_flag("--vip", options.vip, "Claim the VIP reward (the player needs VIP)");
    AddSessionOptions(commands.claim, options.session, SessionServices::Left);
    return commands;
}

int AchievementsList(const AchievementsOptions& options, std::ostream& out, std::ostream& err) {
    return WithAchievements(options, out, err, [&](UserAchievement& block) {
        PrintGroups(block, out);
        return 0;
    });
}

int AchievementsClaim(const AchievementsOptions& options, std::ostream& out, std::ostream& err) {
    return WithAchievements(options, out, err, [&](UserAchievement& block) {
        Achievement* achievement = block.FindAchievement(options.achievementId);
        // An entry without a definition is refused like an unknown id; the lines below dereference
        // Detail() and count on this.
        if (!achievement || !achievement->Detail()) {
            err << "gatehold: no achievement " << options.achievementId << " (see `gatehold achievements`)\n";
            return 1;
        }
        const std::string what = std::string(options.vip ? "the VIP reward" : "the reward") + " of achievement " +
                                 std::to_string(options.achievementId) + " " + Name(*achievement);
        const RewardDetail& bundle = options.vip ? achievement->Detail()->vipReward : achievement->Detail()->reward;
        // Cleared right before the claim, so that the "received" lines at the end show this
        // claim's rewards and nothing recorded earlier, for instance during the boot.
        RewardHandler::Results().Clear();
        // Done is the one case that goes on; each other case names its reason and returns 1, so
        // nothing is tracked or printed as claimed.
        switch (block.Claim(achievement, options.vip)) {
            case AchievementClaim::Done:
                break;
            case AchievementClaim::Claimed:
                err << "gatehold: " << what << " was claimed already\n";
                return 1;
            case AchievementClaim::NotMet:
                // Adds the progress, so the message can end in "Trophy 40/60".
                err << "gatehold: " << what << " is not reached yet: " << Requirements(*achievement) << "\n";
                return 1;
            case AchievementClaim::NotVip:
                err << "gatehold: " << what << " needs VIP; the player has none\n";
                return 1;
            case AchievementClaim::Unknown:
                err << "gatehold: " << what << " could not be claimed (see the log)\n";
                return 1;
        }
        // Placed after the switch, so a refused claim sends no tracking.
        TrackingController::TrackingPremium(bundle, options.vip);
        out << "claimed " << what << "\n";
        for (const auto& result : RewardHandler::Results().rewards)
            out << "  received " << result->Amount() << " " << result->Name() << "\n";
        return 0;
    });
}

}  // namespace gatehold::app
