/*
 * Checks the quest content and returns every problem found as a line of text, without changing the
 * asset. Validate starts from the generic group checks, then makes three passes: over the quests
 * with their requirements, over the login groups, and over each group's refresh settings and key
 * thresholds. These passes collect into one AssetCheck, whose lines are appended to the result
 * before those of the reward bundles. The helpers above Validate answer single questions about an
 * argument type, an action name or an id. A definitions, item or chest asset that did not load is
 * reported as unchecked instead of making its ids look wrong.
 */
#include "progression/quests/QuestAsset.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "framework/definitions/AssetCheck.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/items/ItemAsset.h"
#include "progression/ChestAsset.h"

namespace gatehold {
namespace {

// An enum variable can hold a number that matches no member, so the type is compared with the
// listed members before anything relies on it.
bool KnownParamType(ActionParamType type) {
    for (const auto& [member, text] : platform::EnumNames<ActionParamType>::kValues)
        if (member == type) return true;
    return false;
}

// Compares text, not pointers. "Kill Count" is in kAll and so passes here, which is why Validate
// tests for it separately.
bool IsGameAction(const std::string& name) {
    return std::any_of(std::begin(GameActions::kAll), std::end(GameActions::kAll),
                       [&](const char* action) { return name == action; });
}

// What a constrained argument's content must name, by the slot's type; "" when it names it.
std::string CheckContent(const ActionParam& param, const QuestAsset& quests) {
    // Such a slot accepts every value in ActionParam::Satify, so there is no id to look up.
    if (param.type == ActionParamType::None || param.content == -1) return "";
    const std::string id = std::to_string(param.content);
    switch (param.type) {
        case ActionParamType::Currency: {
            const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
            // A non-empty answer is reported as a problem, so an asset that failed to load shows
            // up at each slot that needed it.
            if (!root) return "not checked: " + GameDefinitionAsset::ResourcePath() + ".json did not load";
            return root->FindCurrency(param.content) ? "" : "no currency has the id " + id;
        }
        case ActionParamType::Item: {
            const ItemAsset* items = ItemAsset::Ins();
            if (!items) return "not checked: " + ItemAsset::ResourcePath() + ".json did not load";
            return items->Find(param.content) ? "" : "no item detail has the id " + id;
        }
        case ActionParamType::Chest: {
            const ChestAsset* chests = ChestAsset::Ins();
            if (!chests) return "not checked: " + ChestAsset::ResourcePath() + ".json did not load";
            return chests->Find(param.content) ? "" : "no chest has the id " + id;
        }
        // Looked up in the asset being validated, passed in by the caller, so a quest id is judged
        // against the same data as the rest.
        case ActionParamType::Quest:
            return quests.Find(param.content) ? "" : "no quest has the id " + id;
        case ActionParamType::None:
            break;
    }
    // Validate skips types it does not know before calling this, so they do not pass unnoticed
    // through here.
    return "";
}

}  // namespace

std::vector<std::string> QuestAsset::Validate() const {
    std::vector<std::string> problems = BaseGroupAsset::Validate();
    const std::string file = ResourcePath() + ".json";
    AssetCheck check(file);
    const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
    // Said once for the whole asset; the requirement loop then skips its definition checks without
    // repeating it. With no quests there is nothing left unchecked, so nothing is said.
    if (!root && !datas.empty())
        check.Add("datas", "", "the quest actions are not checked: " + GameDefinitionAsset::ResourcePath() + ".json did not load");

    for (size_t i = 0; i < datas.size(); ++i) {
        const QuestDetail& quest = datas[i];
        const std::string record = AssetCheck::Record("datas", i, quest);
        const QuestGroupDetail* group = FindGroup(quest.groupId);
        if (quest.requirements.empty())
            check.Add(record, "requires", "empty: the quest can be claimed without doing anything");
        // Made anew for each quest: an action id must be unique among one quest's requirements,
        // but two quests may use the same one.
        std::set<int32_t> actionIds;
        for (size_t r = 0; r < quest.requirements.size(); ++r) {
            const ActionRequireDetail& require = quest.requirements[r];
            const std::string field = "requires[" + std::to_string(r) + "]";
            if (require.count < 1)
                check.Add(record, field + ".count",
                          std::to_string(require.count) + ": a requirement needs at least one action");
            if (require.action.id < 0)
                check.Add(record, field + ".action.id", "negative: the player's progress is kept under this id");
            else if (!actionIds.insert(require.action.id).second)
                check.Add(record, field + ".action.id",
                          "already used by an earlier requirement of the quest: both would count on one progress");
            if (require.action.actionParams.size() != ActionDetail::kParamCount)
                check.Add(record, field + ".action.actionParams",
                          "holds " + std::to_string(require.action.actionParams.size()) + " entries instead of " +
                              std::to_string(ActionDetail::kParamCount));
            // Runs over the entries present, not kParamCount, so a short list is never read past
            // its end and surplus entries are checked too.
            for (size_t p = 0; p < require.action.actionParams.size(); ++p) {
                const ActionParam& param = require.action.actionParams[p];
                const std::string slot = field + ".action.actionParams[" + std::to_string(p) + "]";
                if (!KnownParamType(param.type)) {
                    check.Add(record, slot + ".type",
                              "unknown parameter type " + std::to_string(static_cast<int32_t>(param.type)));
                    // The content's meaning depends on the type, so with an unknown type it cannot
                    // be judged.
                    continue;
                }
                // Applies even to a slot of type None: a content of -5 is reported there, though
                // nothing would be looked up for it.
                if (param.content < -1)
                    check.Add(record, slot + ".content", std::to_string(param.content) + ": -1 (any) or an id");
                else if (std::string why = CheckContent(param, *this); !why.empty())
                    check.Add(record, slot + ".content", why);
            }
            // The checks above need only the quest itself; those below compare it with the
            // definitions.
            if (!root) continue;
            const ActionDefinition* definition = root->FindAction(require.action.definitionId);
            if (!definition) {
                check.Add(record, field + ".action.definitionId",
                          "no quest action of " + GameDefinitionAsset::ResourcePath() + ".json has the id " +
                              std::to_string(require.action.definitionId));
                // Without a definition there is no name to compare or to seek among the game's
                // actions.
                continue;
            }
            // Actions are looked up by the requirement's own name and counted by its
            // definition's: the two must agree for the quest to progress.
            if (require.action.name != definition->name)
                check.Add(record, field + ".action.name",
                          "\"" + require.action.name + "\" differs from its definition's name \"" + definition->name +
                              "\": the quest would never progress");
            if (!IsGameAction(definition->name))
                check.Add(record, field + ".action.definitionId",
                          "the action \"" + definition->name + "\" is none the game raises: the quest would never progress");
            else if (definition->name == GameActions::kKillCount)
                check.Add(record, field + ".action.definitionId",
                          "nothing raises \"" + definition->name + "\": the quest would never progress");
        }
        // Whether a quest pays keys or a bundle is the group's choice, so without a group neither
        // can be checked.
        if (!group) continue;
        // The group's flag decides how a claim pays; the quest's own flag of the same name only
        // concerns what screens show.
        if (group->useKeyReward) {
            if (quest.keyEarn < 1)
                check.Add(record, "keyEarn", std::to_string(quest.keyEarn) + " in a key group: a claim would add no key");
            if (!quest.reward.rewards.empty())
                check.Add(record, "reward", "a quest of a key group pays keys: its bundle is never granted");
        } else {
            // Tests for non-zero rather than positive, so a negative amount is reported as well.
            if (quest.keyEarn != 0)
                check.Add(record, "keyEarn", "the group does not pay in keys: the keys are never added");
            if (quest.reward.rewards.empty()) check.Add(record, "reward", "empty: the claim grants nothing");
        }
    }

    // A login group: one of its quests counts "First Day Login". Its screens read a gift's day
    // from the count of the first requirement, so every quest of it must lead with that action.
    auto isLogin = [](const ActionRequireDetail& require) { return require.action.name == GameActions::kFirstDayLogin; };
    // One matching requirement anywhere in a group makes it a login group. If quest A asks for
    // "First Day Login" and quest B for "Open Chest" and then "First Day Login", both belong to a
    // login group and B is reported, because its first requirement is another action.
    for (const QuestGroupDetail& group : groups) {
        const DataList quests = FindByGroup(group.id);
        const bool login = std::any_of(quests.begin(), quests.end(), [&](const QuestDetail* quest) {
            return std::any_of(quest->requirements.begin(), quest->requirements.end(), isLogin);
        });
        if (!login) continue;
        // Walks all quests again instead of the group's list, because the record's label needs the
        // index within `datas`.
        for (size_t i = 0; i < datas.size(); ++i) {
            const QuestDetail& quest = datas[i];
            // A quest without requirements is reported here too, besides the earlier message about
            // its empty list, since it has no first count to give a day.
            if (quest.groupId != group.id || (!quest.requirements.empty() && isLogin(quest.requirements.front()))) continue;
            check.Add(AssetCheck::Record("datas", i, quest), "requires[0]",
                      "not \"" + std::string(GameActions::kFirstDayLogin) +
                          "\" in a login group: the gift's day is the count of its first requirement");
        }
    }

    for (size_t g = 0; g < groups.size(); ++g) {
        const QuestGroupDetail& group = groups[g];
        const std::string record = AssetCheck::Record("groups", g, group);
        const DataList quests = FindByGroup(group.id);
        if (quests.empty()) check.Add(record, "", "the group has no quests");
        const QuestRefreshConfig& refresh = group.refreshConfig;
        // The period is checked only while refreshing is enabled, and both bounds are allowed: 1
        // and 3650 pass, 0 and 3651 do not.
        if (refresh.enabled && (refresh.periodDay < 1 || refresh.periodDay > kMaxPeriodDays))
            check.Add(record, "refreshConfig.periodDay",
                      std::to_string(refresh.periodDay) + " is not within 1 to " + std::to_string(kMaxPeriodDays));
        // A limit of 0 or less means no limit, which no number of quests can exceed. With a limit
        // of 6, six quests shown always still pass and seven are reported.
        if (refresh.enabled && refresh.maxQuest > 0) {
            const auto always = std::count_if(quests.begin(), quests.end(), [](const QuestDetail* q) { return q->showAlways; });
            if (always > refresh.maxQuest)
                check.Add(record, "refreshConfig.maxQuest",
                          std::to_string(refresh.maxQuest) + " is below the " + std::to_string(always) +
                              " quests shown always: the selection holds them all anyway");
        }
        if (!group.useKeyReward) {
            if (!group.rewards.empty())
                check.Add(record, "rewards", "the group does not pay in keys: its key rewards can never be reached");
            // Everything below concerns key thresholds, which a group without keys does not use.
            continue;
        }
        if (group.rewards.empty()) check.Add(record, "rewards", "a key group without key rewards: its keys buy nothing");
        // The most keys one period can bring: every quest shown always, then the richest of the
        // drawn ones, as many as the selection has room for (all of them without a limit).
        std::vector<int32_t> drawn;
        // Summed in 64 bits, so that adding many 32-bit key amounts does not overflow.
        int64_t reachable = 0;
        for (const QuestDetail* quest : quests) {
            // Quests certain to be shown count at once; without refreshing or a limit that is the
            // whole group, and `drawn` stays empty. A negative amount counts as 0, so bad data in
            // one quest does not lower the total.
            if (quest->showAlways || !refresh.enabled || refresh.maxQuest <= 0)
                reachable += std::max(0, quest->keyEarn);
            else
                drawn.push_back(std::max(0, quest->keyEarn));
        }
        const auto shown = static_cast<int64_t>(std::count_if(quests.begin(), quests.end(), [](const QuestDetail* q) { return q->showAlways; }));
        std::sort(drawn.begin(), drawn.end(), std::greater<>());
        // Quests shown always use up the limit first, and the clamp keeps the room from going
        // negative when they exceed it. With a limit of 3, one such quest worth 2 keys and drawn
        // ones worth 5, 4 and 1, the room is 2 and the total 2 + 5 + 4 = 11: a threshold of 11
        // passes and 12 is reported.
        const int64_t room = refresh.enabled && refresh.maxQuest > 0 ? std::max<int64_t>(0, refresh.maxQuest - shown) : 0;
        for (size_t d = 0; d < drawn.size() && static_cast<int64_t>(d) < room; ++d) reachable += drawn[d];
        std::set<int32_t> thresholds;
        for (size_t k = 0; k < group.rewards.size(); ++k) {
            const QuestReward& reward = group.rewards[k];
            const std::string field = "rewards[" + std::to_string(k) + "]";
            // A threshold gets at most one of these messages. With 15 keys reachable, thresholds
            // 10, 10 and 20 give nothing for the first, a duplicate for the second and an
            // unreachable one for the third.
            if (reward.keyRequired < 1)
                check.Add(record, field + ".keyRequired", std::to_string(reward.keyRequired) + ": a threshold is at least 1 key");
            else if (!thresholds.insert(reward.keyRequired).second)
                check.Add(record, field + ".keyRequired",
                          "already used by an earlier key reward: one claim at a threshold takes both");
            else if (reward.keyRequired > reachable)
                check.Add(record, field + ".keyRequired",
                          std::to_string(reward.keyRequired) + " keys, but one period brings at most " +
                              std::to_string(reachable));
            // Stands outside the chain above, so an empty bundle is reported whatever is wrong
            // with its threshold.
            if (reward.reward.rewards.empty()) check.Add(record, field + ".reward", "empty: the claim grants nothing");
        }
    }
    for (std::string& line : check.Take()) problems.push_back(std::move(line));

    // ValidateReward returns its own lines rather than adding to `check`, so the file and record
    // are passed in as a prefix. This covers every quest's bundle, even in a key group where it is
    // not granted.
    for (size_t i = 0; i < datas.size(); ++i)
        for (std::string& line : ValidateReward(datas[i].reward, file + ": " + AssetCheck::Record("datas", i, datas[i]) + ".reward"))
            problems.push_back(std::move(line));
    // The key rewards' bundles get the same check, with the reward's index in the prefix to tell
    // apart several in one group.
    for (size_t g = 0; g < groups.size(); ++g)
        for (size_t k = 0; k < groups[g].rewards.size(); ++k)
            for (std::string& line : ValidateReward(groups[g].rewards[k].reward, file + ": " + AssetCheck::Record("groups", g, groups[g]) +
                                                                                     ".rewards[" + std::to_string(k) + "].reward"))
                problems.push_back(std::move(line));
    return problems;
}

}  // namespace gatehold
