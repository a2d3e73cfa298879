#pragma once
// One gift of the daily-login group. Its day is the count of the quest's first requirement
// ("First Day Login"): the gift is claimed on that very day (the login count equals the day); a
// day the player missed (the count went past it) takes a rewarded video first.
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "presentation/widgets/UIParamText.h"
#include "progression/quests/ui/UIQuest.h"

namespace gatehold {

class UIDailyGift : public UIQuest {
    GATEHOLD_TYPE(UIDailyGift)
public:
    static constexpr const char* kDayParam = "day";

    platform::ObjectRef<platform::Button> watchAdsButton;
    // The title's text with the parameter "day".
    platform::ObjectRef<UIParamText> titleParam;

    template <class V>
    void Visit(V& v) {
        UIQuest::Visit(v);
        v("watchAdsButton", watchAdsButton);
        v("titleParam", titleParam);
    }

    // The gift's day; 0 while the cell has no quest.
    int32_t Day() const;
    // A rewarded video, then the claim once it paid. Without ads there is no video to watch: the
    // gift is claimed at once.
    void OnWatchAdsClicked();

protected:
    void OnCreated() override;
    void UpdateUI() override;
};

}  // namespace gatehold
