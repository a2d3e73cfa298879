/*
 * Lists the quest groups of a booted session and claims quests or key rewards in it. Each command
 * function hands a lambda to WithQuests, which boots, passes in the quest block and quits; the
 * lambda's return value is the exit code unless the session itself fails. The claims share one
 * pattern: look the target up, refuse with a line of its own for each reason, clear the shared
 * reward results, claim, report to tracking if ads run, then print what was received. Listing uses
 * the same claim tests for its wording, so what it calls claimable matches what a claim accepts.
 */
#include "app/QuestsCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <limits>

#include "app/NumberOption.h"
#include "app/ServiceState.h"
#include "app/Session.h"
#include "app/SessionOptionsCli.h"
#include "app/SessionScript.h"
#include "framework/boot/AssetFailures.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/rewards/RewardHandler.h"
#include "progression/quests/UserQuest.h"
#include "services/analytics/TrackingController.h"

namespace gatehold::app {
namespace {

// The quest screens report a claim from their reward preview, which opens only while ads run;
// without ads they claim at once and report nothing.
bool AdsEnabled() {
    // A missing configuration counts as ads being off, so a claim is then not tracked.
    const GlobalConfig* global = GlobalConfig::Ins();
    return global && global->adsEnabled;
}

// Builds one line from the player's quest and the group's settings: id and name, each action as
// value/required, the state, then the pay. An action at 3 of 5 reads "3/5, in progress". A quest
// whose detail is gone is still listed, under the name "?".
std::string QuestLine(const Quest& quest, const QuestGroupDetail& group) {
    const QuestDetail* detail = quest.Detail();
    std::string line = "  quest " + std::to_string(quest.DetailId()) + " " + Quoted(detail ? detail->name : "?") + ":";
    const char* separator = " ";
    for (const ActionProgress& progress : quest.progresses) {
        const ActionRequireDetail* require = quest.GetRequireDetail(progress.actionId);
        line += separator + (require ? require->action.name : std::string("?")) + " " + std::to_string(progress.value) + "/" +
                std::to_string(quest.GetRequire(progress.actionId));
        separator = ", ";
    }
    // Claimed is tested before CanClaim so that a quest already paid out reads "claimed", whatever
    // CanClaim answers for it.
    line += quest.Claimed() ? ", claimed" : quest.CanClaim() ? ", can be claimed" : ", in progress";
    // The group, not the quest, decides the kind of pay: in a key group a quest adds keys to the
    // group's count, elsewhere it pays its own bundle. With no detail, the first case shows 0 keys
    // and the second leaves the pay out.
    if (group.useKeyReward)
        line += "; pays " + std::to_string(detail ? detail->keyEarn : 0) + " keys";
    else if (detail)
        line += "; pays " + BundleText(detail->reward);
    return line;
}

// Walks the groups of the settings asset, not those of the save block, so the order is the
// asset's. A group the block does not hold is skipped.
void PrintGroups(UserQuest& block, std::ostream& out) {
    const QuestAsset* asset = QuestAsset::Ins();
    if (!asset) return;
    for (const QuestGroupDetail* detail : asset->Groups()) {
        QuestGroup* group = block.FindQuestGroup(detail->id);
        if (!group) continue;
        out << "group " << detail->id << " " << Quoted(detail->name) << ": ";
        const QuestRefreshConfig& refresh = detail->refreshConfig;
        if (refresh.enabled) {
            // A period of 1 reads "every day", one of 3 "every 3 days". Further on, a maxQuest of
            // 0 or less means no limit on the draw and prints as "all quests".
            out << "refreshes every " << (refresh.periodDay == 1 ? std::string("day") : std::to_string(refresh.periodDay) + " days") << ", next at "
                << ReadableTime(group->NextRefreshTime()) << " (" << TimeUntil(group->NextRefreshTime()) << "), ";
            out << (refresh.maxQuest > 0 ? std::to_string(refresh.maxQuest) + " quests drawn" : std::string("all quests"));
        } else {
            out << "never refreshes, all quests";
        }
        if (detail->useKeyReward) out << "; keys " << group->Key();
        out << "\n";
        if (detail->useKeyReward) {
            for (const QuestReward& reward : detail->rewards) {
                // The group's CanClaim is used here only for "not claimed yet"; the key count is
                // compared separately. For a reward at 20 keys, a group with 25 shows "can be
                // claimed", one with 15 "locked", and after the claim it shows "claimed" at any
                // count. QuestsClaimKey makes the same two tests.
                const char* state = !group->CanClaim(reward.keyRequired)  ? "claimed"
                                    : group->Key() >= reward.keyRequired ? "can be claimed"
                                                                         : "locked";
                out << "  key reward " << reward.keyRequired << ": " << state << "; pays " << BundleText(reward.reward) << "\n";
            }
        }
        for (const Quest* quest : block.QuestsOf(detail->id)) out << QuestLine(*quest, *detail) << "\n";
    }
}

// Prints whatever the results hold at that moment, so they have to be cleared just before the
// claim whose rewards are to be shown.
void PrintResults(const RewardResults& results, std::ostream& out) {
    for (const auto& result : results.rewards) out << "  received " << result->Amount() << " " << result->Name() << "\n";
}

// Boots, runs `work` on the quest block and quits; the exit code of `work` unless the boot,
// the assets or the save fail.
int WithQuests(const QuestsOptions& options, std::ostream& out, std::ostream& err,
               const std::function<int(UserQuest&)>& work) {
    return WithBootedBlock<UserQuest>(options.session, "quests", "quest block", out, err, work);
}

}  // namespace

QuestsCommands AddQuestsCommand(CLI::App& cli, QuestsOptions& options) {
    QuestsCommands commands;
    const int32_t maxId = std::numeric_limits<int32_t>::max();
    // `quests` is both the listing command and the parent of the two claims. No subcommand is
    // required of it, so `quests` alone lists.
    commands.list = cli.add_subcommand("quests", "List the quest groups, or claim a quest or a key reward");
    AddSessionOptions(commands.list, options.session, SessionServices::Left);
    commands.claim = commands.list->add_subcommand("claim", "Claim a finished quest, as its claim button would");
    AddNumberOption<int32_t>(commands.claim, "QUEST", options.questId, 0, maxId, "The quest's id (as `gatehold quests` lists it)")->required();
    // The session options are added to the parent and to each claim, all bound to the same
    // options.session, so they can stand before or after the word `claim`.
    AddSessionOptions(commands.claim, options.session, SessionServices::Left);
    commands.claimKey = commands.list->add_subcommand("claim-key", "Claim a key reward a group's keys have reached");
    AddNumberOption<int32_t>(commands.claimKey, "GROUP", options.groupId, 0, maxId, "The group's id")->required();
    AddNumberOption<int32_t>(commands.claimKey, "KEYS", options.keys, 0, maxId, "The reward's key threshold")->required();
    AddSessionOptions(commands.claimKey, options.session, SessionServices::Left);
    return commands;
}

int QuestsList(const QuestsOptions& options, std::ostream& out, std::ostream& err) {
    return WithQuests(options, out, err, [&](UserQuest& block) {
        PrintGroups(block, out);
        return 0;
    });
}

int QuestsClaim(const QuestsOptions& options, std::ostream& out, std::ostream& err) {
    return WithQuests(options, out, err, [&](UserQuest& block) {
        Quest* quest = block.FindQuest(options.questId);
        if (!quest) {
            err << "gatehold: no quest " << options.questId << " in the current selection (see `gatehold quests`)\n";
            return 1;
        }
        const QuestDetail* detail = quest->Detail();
        const std::string name = Quoted(detail ? detail->name : "?");
        // Tested before CanClaim, so that a claimed quest is not reported as unfinished.
        if (quest->Claimed()) {
            err << "gatehold: quest " << options.questId << " " << name << " was claimed already\n";
            return 1;
        }
        if (!quest->CanClaim()) {
            err << "gatehold: quest " << options.questId << " " << name << " is not finished yet\n";
            return 1;
        }
        QuestGroup* group = block.FindQuestGroup(quest->GroupId());
        const QuestGroupDetail* groupDetail = group ? group->Detail() : nullptr;
        // True only if the group and its detail were both found, which is what lets the output
        // below use `group` and `groupDetail` without another null test.
        const bool keys = groupDetail && groupDetail->useKeyReward;
        // Has to be read before the claim, which raises the group's count. The gain is shown as a
        // difference: 30 keys before and 40 after print as "received 10 keys".
        const int32_t keysBefore = group ? group->Key() : 0;
        // The results are shared by the whole program. Without the clear, rewards gathered earlier
        // in this session would be printed as part of this claim.
        RewardHandler::Results().Clear();
        if (!UserQuest::DoClaim(*quest, 1)) {
            err << "gatehold: quest " << options.questId << " " << name << " could not be claimed (see the log)\n";
            return 1;
        }
        // A quest paying its own bundle is a daily gift, claimed through the gift dialog.
        if (!keys && detail && AdsEnabled()) TrackingController::TrackingDailyGiftReward(*detail, 1);
        out << "claimed quest " << options.questId << " " << name << "\n";
        if (keys)
            out << "  received " << group->Key() - keysBefore << " keys: group " << group->GroupId() << " "
                << Quoted(groupDetail->name) << " has " << group->Key() << "\n";
        else
            PrintResults(RewardHandler::Results(), out);
        return 0;
    });
}

int QuestsClaimKey(const QuestsOptions& options, std::ostream& out, std::ostream& err) {
    return WithQuests(options, out, err, [&](UserQuest& block) {
        QuestGroup* group = block.FindQuestGroup(options.groupId);
        const QuestGroupDetail* detail = group ? group->Detail() : nullptr;
        const std::string what = "key reward " + std::to_string(options.keys) + " of group " + std::to_string(options.groupId);
        // Covers both an unknown group and one without a detail. Past this test `group` is not
        // null either, since `detail` was taken from it.
        if (!detail) {
            err << "gatehold: no quest group " << options.groupId << "\n";
            return 1;
        }
        // This also guards the tracking call further down, which dereferences FindReward for the
        // same threshold without testing it again.
        if (!detail->useKeyReward || !detail->FindReward(options.keys)) {
            err << "gatehold: group " << options.groupId << " " << Quoted(detail->name) << " has no " << what << "\n";
            return 1;
        }
        if (!group->CanClaim(options.keys)) {
            err << "gatehold: " << what << " was claimed already this period\n";
            return 1;
        }
        // Reaching the threshold exactly is enough: 20 keys claim a reward at 20, 19 do not.
        if (group->Key() < options.keys) {
            err << "gatehold: " << what << " needs " << options.keys << " keys; the group has " << group->Key() << "\n";
            return 1;
        }
        RewardHandler::Results().Clear();
        if (!UserQuest::DoClaimKeyReward(options.groupId, options.keys, 1)) {
            err << "gatehold: " << what << " could not be claimed (see the log)\n";
            return 1;
        }
        // Comes after the claim has succeeded, so a refused or failed claim is not reported to
        // tracking.
        if (AdsEnabled()) TrackingController::TrackingDailyQuestReward(*detail->FindReward(options.keys), 1);
        out << "claimed " << what << " " << Quoted(detail->name) << "\n";
        PrintResults(RewardHandler::Results(), out);
        return 0;
    });
}

}  // namespace gatehold::app
