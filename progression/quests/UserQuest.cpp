/*
 * Keeps the player's quests and quest groups in step with the quest asset, counts actions towards
 * them and pays claims. Loading fits saved progress to the current requirements and, on a first
 * launch, updates the groups: a due group drops its quests and draws new ones. Gameplay enters
 * through DoAction, which raises progress on matching quests, notifies observers and saves.
 * DoClaim then adds keys to the quest's group or applies the quest's bundle, and DoClaimKeyReward
 * pays for the keys gathered. Quests and groups reach the shared block through UserQuest::Ins()
 * and do without notification when there is none.
 */
#include "progression/quests/UserQuest.h"

#include <algorithm>
#include <limits>

#include "framework/rewards/RewardHandler.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/WallClock.h"

namespace gatehold {
namespace {

const QuestAsset* Asset() { return QuestAsset::Ins(); }

std::string GroupText(int32_t groupId) { return std::to_string(groupId); }

// The sum is made in 64 bits, where two int32 values cannot overflow, then cut to the int32 range:
// 2147483647 + 1 stays 2147483647 instead of wrapping to a negative count.
int32_t AddClamped(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- Quest ----

Quest::Quest(const QuestDetail& detail) : DataObject(detail) {
    progresses.reserve(detail.requirements.size());
    for (const ActionRequireDetail& require : detail.requirements) progresses.push_back({require.action.id, 0});
}

void Quest::MatchRequirements(const QuestDetail& detail) {
    std::vector<ActionProgress> matched;
    matched.reserve(detail.requirements.size());
    // One flag per saved entry, so two requirements on the same action record do not both take the
    // first value. Saved (7:3, 7:5) against requirements 7, 9, 7 gives 7:3, 9:0, 7:5.
    std::vector<bool> taken(progresses.size(), false);
    for (const ActionRequireDetail& require : detail.requirements) {
        ActionProgress entry{require.action.id, 0};
        for (size_t i = 0; i < progresses.size(); ++i) {
            if (taken[i] || progresses[i].actionId != require.action.id) continue;
            taken[i] = true;
            entry.value = progresses[i].value;
            break;
        }
        matched.push_back(entry);
    }
    progresses = std::move(matched);
}

const QuestDetail* Quest::GetDetail() const {
    const QuestAsset* asset = Asset();
    return asset ? asset->Find(detailId) : nullptr;
}

// Looks the count up by action id for each entry. An entry whose requirement is not found is
// compared with -1, so a value of 0 or more does not hold the quest back.
bool Quest::CanClaim() const {
    for (const ActionProgress& progress : progresses)
        if (progress.value < GetRequire(progress.actionId)) return false;
    return true;
}

int32_t Quest::GroupId() const {
    const QuestDetail* detail = Detail();
    return detail ? detail->groupId : -1;
}

const std::vector<ActionRequireDetail>* Quest::Requires() const {
    const QuestDetail* detail = Detail();
    return detail ? &detail->requirements : nullptr;
}

const RewardDetail* Quest::Reward() const {
    const QuestDetail* detail = Detail();
    return detail ? &detail->reward : nullptr;
}

void Quest::SetClaimed(bool value) {
    // Stored before the notification, so an observer that reads Claimed() in response sees the new
    // value.
    claimed = value;
    Notify();
}

const std::vector<std::string>& Quest::ActionNames() const {
    // The names are kept only once the detail was found. A found detail without requirements also
    // counts as known, so its empty list is not built again.
    if (!actionNamesKnown_) {
        actionNames_.clear();
        if (const auto* reqs = Requires())
            for (const ActionRequireDetail& require : *reqs) actionNames_.push_back(require.action.name);
        // A quest whose detail is not found yet tries again next time.
        actionNamesKnown_ = Detail() != nullptr;
    }
    return actionNames_;
}

bool Quest::ContainAction(const std::string& name) const {
    const auto& names = ActionNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Points into `progresses`, so DoAction can write through it; the pointer does not outlive a
// MatchRequirements, which replaces the vector.
ActionProgress* Quest::GetProgress(int32_t actionId) {
    for (ActionProgress& progress : progresses)
        if (progress.actionId == actionId) return &progress;
    return nullptr;
}

// The cast only shares the search with the non-const overload; nothing is written through it.
const ActionProgress* Quest::GetProgress(int32_t actionId) const { return const_cast<Quest*>(this)->GetProgress(actionId); }

const ActionRequireDetail* Quest::GetRequireDetail(int32_t actionId) const {
    if (const auto* reqs = Requires())
        for (const ActionRequireDetail& require : *reqs)
            if (require.action.id == actionId) return &require;
    return nullptr;
}

const ActionRequireDetail* Quest::GetRequireDetail(const std::string& action) const {
    if (const auto* reqs = Requires())
        for (const ActionRequireDetail& require : *reqs)
            if (require.DefinitionName() == action) return &require;
    return nullptr;
}

int32_t Quest::GetRequire(int32_t actionId) const {
    const ActionRequireDetail* require = GetRequireDetail(actionId);
    // -1 keeps "no such requirement" apart from an authored count of 0.
    return require ? require->count : -1;
}

int32_t Quest::GetRequire(const std::string& action) const {
    const ActionRequireDetail* require = GetRequireDetail(action);
    return require ? require->count : -1;
}

void Quest::Subscibe(IObserver* observer) {
    if (UserQuest* block = UserQuest::Ins()) block->Subcribe(observer, {std::to_string(detailId)});
}

void Quest::Unsubcribe(IObserver* observer) {
    if (UserQuest* block = UserQuest::Ins()) block->Unsubcribe(observer);
}

void Quest::Notify() {
    if (UserQuest* block = UserQuest::Ins()) block->Notify({std::to_string(detailId)});
}

// ---- QuestGroup ----

QuestGroup::QuestGroup(const QuestGroupDetail& detail)
    : GroupObject(detail), nextRefreshTime(platform::WallClock::Current()->LocalToday()) {}

const QuestGroupDetail* QuestGroup::GetDetail() const {
    const QuestAsset* asset = Asset();
    return asset ? asset->FindGroup(groupId) : nullptr;
}

double QuestGroup::LastSeconds() const {
    return (nextRefreshTime - platform::WallClock::Current()->LocalNow()).TotalSeconds();
}

bool QuestGroup::RefreshEnabled() const {
    const QuestGroupDetail* detail = Detail();
    return detail && detail->refreshConfig.enabled;
}

// Strictly earlier than now. A group made today carries today's midnight, so with refresh enabled
// it is due from the first moment after midnight.
bool QuestGroup::CanRefresh() const { return RefreshEnabled() && nextRefreshTime < platform::WallClock::Current()->LocalNow(); }

std::string QuestGroup::ToString() const {
    const QuestGroupDetail* detail = Detail();
    return detail ? detail->name : std::string();
}

void QuestGroup::CheckClaimedKeys() {
    bool changed = false;
    if (key < 0) {
        key = 0;
        changed = true;
    }
    // Keeps the first appearance of each threshold and the order of the rest: 10, 20, 10 becomes
    // 10, 20. A size difference is therefore enough to tell that duplicates were dropped.
    std::vector<int32_t> unique;
    for (int32_t claimed : claimedKeys)
        if (std::find(unique.begin(), unique.end(), claimed) == unique.end()) unique.push_back(claimed);
    if (unique.size() != claimedKeys.size()) {
        claimedKeys = std::move(unique);
        changed = true;
    }
    if (changed)
        if (UserQuest* block = UserQuest::Ins()) block->dirty = true;
}

void QuestGroup::DoRefresh() {
    const QuestGroupDetail* detail = Detail();
    if (!detail || !detail->refreshConfig.enabled) return;
    // At least one day: a period of 0 would set the next refresh to today's midnight, which has
    // already passed, and the group would be due again at once.
    const int32_t period = std::clamp(detail->refreshConfig.periodDay, 1, QuestAsset::kMaxPeriodDays);
    // Counted from today and not from the old refresh time, so days missed do not pile up. A
    // refresh on Tuesday at 15:00 with a period of 1 is next due on Wednesday at 00:00.
    nextRefreshTime = platform::WallClock::Current()->LocalToday().AddDays(period);
    key = 0;
    claimedKeys.clear();
}

bool QuestGroup::CanClaim(int32_t keyRequired) const {
    return std::find(claimedKeys.begin(), claimedKeys.end(), keyRequired) == claimedKeys.end();
}

void QuestGroup::DoClaim(int32_t keyRequired) {
    // A threshold already listed is not added twice, which keeps the list free of duplicates even
    // when a caller skips its own CanClaim test.
    if (CanClaim(keyRequired)) claimedKeys.push_back(keyRequired);
    UserQuest* block = UserQuest::Ins();
    if (!block) return;
    block->dirty = true;
    Notify();
    if (block->onKeyRewardClaimed) block->onKeyRewardClaimed(*this, keyRequired);
}

void QuestGroup::AddKey(int32_t value) {
    // Clamped at both ends: 3 keys and a value of -5 leave 0. The listener below is told the value
    // passed in, here -5, not the difference made.
    key = std::max(0, AddClamped(key, value));
    if (UserQuest* block = UserQuest::Ins()) block->dirty = true;
    Notify();
    if (onKeyAdded) onKeyAdded(value);
}

void QuestGroup::Notify() {
    if (UserQuest* block = UserQuest::Ins()) block->Notify({GroupText(groupId)});
}

// Takes both values as given, without marking the block dirty or notifying; CheckClaimedKeys
// repairs negative keys and duplicates when UpdateGroup next handles the group.
void QuestGroup::SetClaimedKeys(int32_t keys, std::vector<int32_t> claimed) {
    key = keys;
    claimedKeys = std::move(claimed);
}

// ---- UserQuest ----

void UserQuest::OnInit() {
    BaseUserDataGroup::OnInit();
    // Read by OnLoad, so it has to be set before the load runs.
    firstLaunch = true;
}

void UserQuest::OnLoad() {
    BaseUserDataGroup::OnLoad();
    // Without the quest asset there are no requirements to match against, so the saved progress is
    // left as it is.
    if (!MissingAssets().empty()) return;
    // Progress saved against requirements since re-authored would count the wrong action, or
    // none: a quest could then be claimed with nothing done, or never be.
    for (const auto& quest : Datas())
        if (const QuestDetail* detail = quest ? quest->Detail() : nullptr) quest->MatchRequirements(*detail);
    if (firstLaunch) UpdateGroups();
}

std::vector<std::string> UserQuest::MissingAssets() const { return UnavailableAssets<QuestAsset>(); }

void UserQuest::UpdateGroups() {
    for (const QuestGroupDetail* detail : GroupDetails()) {
        if (!detail) continue;
        // A group made here starts out due when its refresh is enabled, so the same pass also
        // draws its first quests.
        UpdateGroup(GetOrCreate(*detail));
    }
}

void UserQuest::UpdateGroup(QuestGroup& group) {
    // Done before the due test, so a saved group is repaired even when its quests stay as they
    // are.
    group.CheckClaimedKeys();
    if (!group.CanRefresh()) return;
    const QuestGroupDetail* detail = group.Detail();
    if (!detail || !groups.count(detail->id)) return;
    // The old quests go with their progress and claimed flags before the new ones are added, so a
    // quest drawn again starts from 0.
    RemoveByGroup(detail->id);

    std::vector<const QuestDetail*> pool = DetailsByGroup(detail->id);
    std::vector<const QuestDetail*> selection;
    const int32_t maxQuest = detail->refreshConfig.maxQuest;
    // Zero or less means no limit: the whole pool is taken and nothing is drawn.
    if (maxQuest <= 0) {
        selection = pool;
    } else {
        std::vector<const QuestDetail*> rest;
        // Quests marked showAlways all go in first, even past the limit. With maxQuest 3 and two
        // of them, one more is drawn; with four of them, all four stay and the loop does not run.
        for (const QuestDetail* quest : pool) (quest && quest->showAlways ? selection : rest).push_back(quest);
        // Fewer quests than the selection wants: it takes what there is.
        while (selection.size() < static_cast<size_t>(maxQuest) && !rest.empty()) {
            const auto index = static_cast<size_t>(platform::Random::Default().Range(0, static_cast<int32_t>(rest.size())));
            selection.push_back(rest[index]);
            // Removing the drawn entry makes this a draw without replacement, so one pool entry
            // cannot be selected twice.
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    for (const QuestDetail* quest : selection)
        if (quest) Add(CreateNew(*quest));
    // Moves the refresh time on and clears keys and claimed thresholds before anyone is told, so
    // observers and the listener see the new period's state.
    group.DoRefresh();
    Notify({kRefreshScope});
    if (onQuestRefresh) onQuestRefresh(group);
    dirty = true;
}

QuestGroup* UserQuest::FindQuestGroup(int32_t groupId) const {
    auto it = groups.find(groupId);
    return it == groups.end() ? nullptr : it->second.get();
}

std::vector<Quest*> UserQuest::QuestsOf(int32_t groupId) {
    if (!FindQuestGroup(groupId)) {
        platform::Log::Error("UserQuest: no quest group has the id " + std::to_string(groupId));
        return {};
    }
    return FindByGroup(groupId);
}

bool UserQuest::HaveQuestReward(int32_t groupId) {
    for (const Quest* quest : QuestsOf(groupId))
        if (quest->CanClaim() && !quest->Claimed()) return true;
    return false;
}

bool UserQuest::HaveKeyReward(int32_t groupId) const {
    const QuestGroup* group = FindQuestGroup(groupId);
    if (!group) {
        platform::Log::Error("UserQuest: no quest group has the id " + std::to_string(groupId));
        return false;
    }
    const QuestGroupDetail* detail = group->Detail();
    if (!detail || !detail->useKeyReward) return false;
    // One open threshold is enough. With 25 keys, thresholds 10, 20 and 50 and only 10 taken, 20
    // makes this true.
    for (const QuestReward& reward : detail->rewards)
        if (reward.keyRequired <= group->Key() && group->CanClaim(reward.keyRequired)) return true;
    return false;
}

std::vector<Quest*> UserQuest::FindByAction(const std::string& name) const {
    std::vector<Quest*> found;
    for (const auto& quest : Datas())
        if (quest && quest->ContainAction(name)) found.push_back(quest.get());
    return found;
}

// Works in two passes: first every matching quest is advanced and notified, then each touched
// group is notified once, the block is saved and the listener gets all advanced quests together.
bool UserQuest::DoAction(const ActionData& action, int32_t value) {
    UserQuest* block = Ins();
    if (!block) return false;
    std::vector<Quest*> advanced;
    std::vector<int32_t> groupIds;
    for (Quest* quest : block->FindByAction(action.name)) {
        // Set before the checks below, so a quest that merely names the action still causes the
        // save, even when no progress is made.
        block->dirty = true;
        const ActionRequireDetail* require = quest->GetRequireDetail(action.name);
        if (!require || !require->Satify(action)) continue;
        ActionProgress* progress = quest->GetProgress(require->action.id);
        if (!progress) continue;
        // Not capped at the required count, so progress can run past it; CanClaim only asks that
        // it is not below.
        progress->value = AddClamped(progress->value, value);
        quest->Notify();
        advanced.push_back(quest);
        const int32_t groupId = quest->GroupId();
        // Three advanced quests of one group add its id once, so the group's observers are not
        // called three times.
        if (std::find(groupIds.begin(), groupIds.end(), groupId) == groupIds.end()) groupIds.push_back(groupId);
    }
    Scopes scopes;
    for (int32_t groupId : groupIds) scopes.push_back(GroupText(groupId));
    block->Notify(scopes);
    if (block->dirty) block->Save();
    if (!advanced.empty() && block->onQuestUpdated) block->onQuestUpdated(advanced);
    return !advanced.empty();
}

bool UserQuest::DoClaim(Quest& quest, int32_t rewardMultiply) {
    UserQuest* block = Ins();
    if (!block || !quest.CanClaim() || quest.Claimed()) return false;
    // The group is resolved before anything changes, so a quest without one returns false with its
    // claimed flag untouched.
    QuestGroup* group = block->FindQuestGroup(quest.GroupId());
    const QuestGroupDetail* groupDetail = group ? group->Detail() : nullptr;
    if (!groupDetail) {
        platform::Log::Error("UserQuest: quest " + std::to_string(quest.DetailId()) + " names the quest group " +
                             std::to_string(quest.GroupId()) + ", which does not exist; it is not claimed");
        return false;
    }
    // The claim mark and what it pays reach the disk in one write, or neither does.
    LocalData::WriteTogether claim;
    // Marked before the payout, so a claim of the same quest set off by the payout is turned away
    // by the Claimed() test above.
    quest.SetClaimed(true);
    block->Notify({GroupText(group->GroupId())});
    block->Save();
    // A key group pays keyEarn instead of the quest's bundle, and the multiplier does not apply to
    // keys.
    if (groupDetail->useKeyReward) {
        const QuestDetail* detail = quest.Detail();
        group->AddKey(detail ? detail->keyEarn : 0);
        if (block->onKeyAdded) block->onKeyAdded(*group);
    } else if (const RewardDetail* reward = quest.Reward()) {
        RewardHandler::Apply(*reward, rewardMultiply);
    }
    if (block->onQuestUpdated) block->onQuestUpdated({&quest});
    return true;
}

bool UserQuest::DoClaimKeyReward(int32_t groupId, int32_t keyRequired, int32_t rewardMultiply) {
    UserQuest* block = Ins();
    if (!block) return false;
    QuestGroup* group = block->FindQuestGroup(groupId);
    const QuestGroupDetail* detail = group ? group->Detail() : nullptr;
    if (!detail) {
        platform::Log::Error("UserQuest: no quest group has the id " + std::to_string(groupId) +
                             "; no key reward is claimed");
        return false;
    }
    const QuestReward* reward = detail->useKeyReward ? detail->FindReward(keyRequired) : nullptr;
    // Keys are a level to reach, not a price: claiming does not lower them. With 30 keys,
    // thresholds 10 and 20 can both be claimed, each once until the refresh clears the list.
    if (!reward || group->Key() < keyRequired || !group->CanClaim(keyRequired)) return false;
    // Noted as taken before the bundle is granted: whatever the grant sets off cannot take it
    // again. The note and the bundle reach the disk in one write, or neither does.
    LocalData::WriteTogether claim;
    group->DoClaim(keyRequired);
    block->Save();
    RewardHandler::Apply(reward->reward, rewardMultiply);
    return true;
}

const QuestDetail* UserQuest::FindDetail(int32_t detailId) const {
    const QuestAsset* asset = Asset();
    return asset ? asset->Find(detailId) : nullptr;
}

// This and the lookups around it answer with an empty list or null when the asset is absent, so
// loops such as UpdateGroups simply do nothing.
std::vector<const QuestDetail*> UserQuest::Details() const {
    const QuestAsset* asset = Asset();
    return asset ? asset->Datas() : std::vector<const QuestDetail*>{};
}

std::vector<const QuestDetail*> UserQuest::DetailsByGroup(int32_t groupId) const {
    const QuestAsset* asset = Asset();
    return asset ? asset->FindByGroup(groupId) : std::vector<const QuestDetail*>{};
}

const QuestGroupDetail* UserQuest::FindGroupDetail(int32_t groupId) const {
    const QuestAsset* asset = Asset();
    return asset ? asset->FindGroup(groupId) : nullptr;
}

const QuestGroupDetail* UserQuest::FindGroupDetail(const QuestDetail& detail) const { return FindGroupDetail(detail.groupId); }

std::vector<const QuestGroupDetail*> UserQuest::GroupDetails() const {
    const QuestAsset* asset = Asset();
    return asset ? asset->Groups() : std::vector<const QuestGroupDetail*>{};
}

}  // namespace gatehold
