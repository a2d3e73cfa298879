#pragma once
// "DailyQuest": the daily quests and their key bar. Its panel claims and its key bar previews;
// the dialog adds nothing of its own.
#include "presentation/views/Dialog.h"

namespace gatehold {

class DailyQuestDialog : public Dialog {
    GATEHOLD_TYPE(DailyQuestDialog)
public:
    static constexpr const char* kName = "DailyQuest";

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
    }
};

// A dialog kind a quest layout may name; it has no behaviour beyond a dialog's.
class RewardQuestDialog : public Dialog {
    GATEHOLD_TYPE(RewardQuestDialog)
public:
    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
    }
};

}  // namespace gatehold
