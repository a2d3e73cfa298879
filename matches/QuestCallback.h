#pragma once
// Mirrors quest progress and keys of the daily-quest and daily-login groups into the player's
// cloud document. It takes the quest block's four events when created; changes of other groups
// are not mirrored.
#include <cstdint>
#include <optional>
#include <vector>

#include "matches/ProgressMirror.h"
#include "platform/engine/Component.h"

namespace gatehold {

class Quest;
class QuestGroup;

class QuestCallback : public platform::Component {
    GATEHOLD_TYPE(QuestCallback)
public:
    int32_t dailyLogin = 0;
    int32_t dailyQuest = 0;

    void OnKeyAdded(QuestGroup& group);
    void OnKeyRewardClaimed(QuestGroup& group, int32_t key);
    void OnQuestRefresh(QuestGroup& group);
    void OnQuestUpdated(const std::vector<Quest*>& quests);

    // The document's group a quest group mirrors into; none for any other group.
    std::optional<ProgressMirror::QuestGroupKind> GetRemoteQuestGroup(int32_t groupId) const;

protected:
    void OnCreated() override;
};

}  // namespace gatehold
