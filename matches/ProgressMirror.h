#pragma once
// Where the progress hooks send what the player's cloud document mirrors: quest groups, quests,
// quest keys and value packages. The default writes nothing (no document); the cloud store
// installs its own. Part of the engine's process reset.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DateTime.h"

namespace gatehold {

class Quest;
class QuestGroup;

class ProgressMirror {
public:
    // Which of the document's two quest groups a change belongs to.
    enum class QuestGroupKind { DailyQuest, DailyLogin };

    virtual ~ProgressMirror() = default;

    // The group's keys and claimed key rewards.
    virtual void UpdateQuestKey(QuestGroupKind, const QuestGroup&) {}
    // The group after a refresh: its quests emptied, its next refresh time and keys.
    virtual void UpdateQuestGroup(QuestGroupKind, const QuestGroup&) {}
    // The changed quests of one group, in order.
    virtual void UpdateQuest(QuestGroupKind, const QuestGroup&, const std::vector<Quest*>&) {}
    // A value package that became active, with the end of its promotion.
    virtual void UpdateActiveIAPPackage(int32_t, platform::DateTime) {}

    static ProgressMirror& Current();
    // None puts the default back.
    static void Set(std::shared_ptr<ProgressMirror> mirror);
};

}  // namespace gatehold
