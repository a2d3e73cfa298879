#pragma once
// "DailyGift": the daily-login group's gifts. A gift is claimed through the preview, which pays
// it once or, after a video, twice; with ads off it is paid once at the tap.
#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "progression/quests/ui/UIQuestGroup.h"

namespace gatehold {

class DailyGiftDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(DailyGiftDialog)
public:
    static constexpr const char* kName = "DailyGift";

    platform::ObjectRef<UIQuestGroup> questGroup;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("questGroup", questGroup);
    }

    // None when no dialog was shown.
    static DailyGiftDialog* Show();
    void OnQuestClicked(UIQuest& cell);

    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
};

}  // namespace gatehold
