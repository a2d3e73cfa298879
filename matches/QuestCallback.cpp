#include "matches/QuestCallback.h"

#include <algorithm>
#include <utility>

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

std::optional<ProgressMirror::QuestGroupKind> QuestCallback::GetRemoteQuestGroup(int32_t groupId) const {
    if (groupId == dailyQuest) return ProgressMirror::QuestGroupKind::DailyQuest;
    if (groupId == dailyLogin) return ProgressMirror::QuestGroupKind::DailyLogin;
    return std::nullopt;
}

void QuestCallback::OnKeyAdded(QuestGroup& group) {
    if (auto kind = GetRemoteQuestGroup(group.GroupId())) ProgressMirror::Current().UpdateQuestKey(*kind, group);
}

void QuestCallback::OnKeyRewardClaimed(QuestGroup& group, int32_t) {
    if (auto kind = GetRemoteQuestGroup(group.GroupId())) ProgressMirror::Current().UpdateQuestKey(*kind, group);
}

void QuestCallback::OnQuestRefresh(QuestGroup& group) {
    if (auto kind = GetRemoteQuestGroup(group.GroupId())) ProgressMirror::Current().UpdateQuestGroup(*kind, group);
}

void QuestCallback::OnQuestUpdated(const std::vector<Quest*>& quests) {
    // By group, groups in order of first appearance and quests in list order.
    std::vector<std::pair<int32_t, std::vector<Quest*>>> byGroup;
    for (Quest* quest : quests) {
        if (!quest) continue;
        const int32_t groupId = quest->GroupId();
        auto it = std::find_if(byGroup.begin(), byGroup.end(), [&](const auto& entry) { return entry.first == groupId; });
        if (it == byGroup.end()) it = byGroup.insert(byGroup.end(), {groupId, {}});
        it->second.push_back(quest);
    }
    UserQuest* block = UserQuest::Ins();
    for (const auto& [groupId, members] : byGroup) {
        const auto kind = GetRemoteQuestGroup(groupId);
        QuestGroup* group = block ? block->FindQuestGroup(groupId) : nullptr;
        if (kind && group) ProgressMirror::Current().UpdateQuest(*kind, *group, members);
    }
}

}  // namespace gatehold
