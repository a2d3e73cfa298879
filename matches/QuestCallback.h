#pragma once
// Mirrors quest progress and keys of the daily-quest and daily-login groups into the player's
// cloud document. It takes the quest block's four events when created; changes of other groups,
// and every change while no document is loaded, are not mirrored.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace gatehold {

class Quest;
class QuestGroup;
struct RemoteQuestGroupData;

class QuestCallback : public platform::Component {
    GATEHOLD_TYPE(QuestCallback)
public:
    int32_t dailyLogin = 0;
    int32_t dailyQuest = 0;

    void OnKeyAdded(QuestGroup& group);
    void OnKeyRewardClaimed(QuestGroup& group, int32_t key);
    void OnQuestRefresh(QuestGroup& group);
    void OnQuestUpdated(const std::vector<Quest*>& quests);

    // The loaded document's record of the group: its DailyQuestGroup or DailyLoginGroup; none
    // for any other group or without a document.
    RemoteQuestGroupData* GetRemoteQuestGroup(int32_t groupId) const;

protected:
    void OnCreated() override;
};

}  // namespace gatehold
