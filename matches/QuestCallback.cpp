/*
 * Listens to the quest block's events and carries them into the loaded cloud record and on to
 * FireStore. Key and refresh events change the record in memory first and then send it, while
 * quest updates are gathered into one list per group and sent beside the record.
 * GetRemoteQuestGroup is the shared gate: when it returns null, the change is dropped.
 */
#include "matches/QuestCallback.h"

#include <algorithm>
#include <utility>

#include "matches/FireStore.h"
#include "matches/cloud/RemoteUserData.h"
#include "progression/quests/UserQuest.h"

namespace gatehold {

void QuestCallback::OnCreated() {
    UserQuest* quests = UserQuest::Ins();
    if (!quests) return;
    platform::Ref<QuestCallback> self(this);
    quests->onKeyAdded = [self](QuestGroup& group) {
        if (self) self->OnKeyAdded(group);
    };
    quests->onKeyRewardClaimed = [self](QuestGroup& group, int32_t key) {
        if (self) self->OnKeyRewardClaimed(group, key);
    };
    quests->onQuestRefresh = [self](QuestGroup& group) {
        if (self) self->OnQuestRefresh(group);
    };
    quests->onQuestUpdated = [self](const std::vector<Quest*>& changed) {
        if (self) self->OnQuestUpdated(changed);
    };
}

// The pointer leads into the loaded document itself, so what the handlers write through it changes
// that document in memory.
RemoteQuestGroupData* QuestCallback::GetRemoteQuestGroup(int32_t groupId) const {
    RemoteUserData* record = FireStore::LoadedUserData();
    if (!record) return nullptr;
    if (groupId == dailyQuest) return &record->DailyQuestGroup;
    if (groupId == dailyLogin) return &record->DailyLoginGroup;
    return nullptr;
}

void QuestCallback::OnKeyAdded(QuestGroup& group) {
    RemoteQuestGroupData* remote = GetRemoteQuestGroup(group.GroupId());
    if (!remote) return;
    remote->Key = group.Key();
    FireStore::UpdateQuestKey(*remote);
}

void QuestCallback::OnKeyRewardClaimed(QuestGroup& group, int32_t) {
    RemoteQuestGroupData* remote = GetRemoteQuestGroup(group.GroupId());
    if (!remote) return;
    remote->Key = group.Key();
    remote->ClaimedKeys = group.ClaimedKeys();
    FireStore::UpdateQuestKey(*remote);
}

void QuestCallback::OnQuestRefresh(QuestGroup& group) {
    RemoteQuestGroupData* remote = GetRemoteQuestGroup(group.GroupId());
    if (!remote) return;
    // The recorded quests and claims belong to the round before the refresh; they are emptied here
    // so that the update sends the new refresh time and key count without them.
    remote->Quests.clear();
    remote->ClaimedKeys.clear();
    remote->NextRefreshTime = group.NextRefreshTime();
    remote->Key = group.Key();
    FireStore::UpdateQuestGroup(*remote);
}

void QuestCallback::OnQuestUpdated(const std::vector<Quest*>& quests) {
    // By group, groups in order of first appearance and quests in list order.
    std::vector<std::pair<int32_t, std::vector<RemoteQuestData>>> byGroup;
    for (const Quest* quest : quests) {
        if (!quest) continue;
        const int32_t groupId = quest->GroupId();
        auto it = std::find_if(byGroup.begin(), byGroup.end(), [&](const auto& entry) { return entry.first == groupId; });
        // Growing the vector invalidates iterators, so the one insert returns is used from here.
        // Quests of groups 7, 9 and 7 give two entries, the first holding two quests.
        if (it == byGroup.end()) it = byGroup.insert(byGroup.end(), {groupId, {}});
        // Only the first progress value is mirrored; a quest without progresses is sent as 0.
        const int32_t progress = quest->progresses.empty() ? 0 : quest->progresses.front().value;
        it->second.push_back({quest->DetailId(), quest->Claimed(), progress});
    }
    UserQuest* block = UserQuest::Ins();
    for (const auto& [groupId, members] : byGroup) {
        RemoteQuestGroupData* remote = GetRemoteQuestGroup(groupId);
        if (remote && block && block->FindQuestGroup(groupId)) FireStore::UpdateQuest(*remote, members);
    }
}

}  // namespace gatehold
