#pragma once
// The kills gained since its screen was last shown, flown as icons from the heroes of the 3D deck
// to the pass's bar, which then replays the experience (UIBattlePassProgressAnim). Each showing
// sends up to ten volleys, a fifth of the kills rounded (at least one): in each volley one icon
// leaves every hero on display, 0.1 s after the volley before, one kill each, until the kills run
// out; kills beyond the volleys fly no icon. What it remembers lives only in memory, so the first
// showing after a start replays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/LayoutParts.h"
#include "progression/battlepass/UIBattlePassProgressAnim.h"
#include "progression/decks/UIDeck3D.h"

namespace gatehold {

class UIKillCountAnim : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIKillCountAnim)
public:
    static constexpr int32_t kKillsPerVolley = 5;
    static constexpr int32_t kMostVolleys = 10;
    static constexpr double kVolleyGapSeconds = 0.1;
    static constexpr double kFlightSeconds = 0.5;
    // Real seconds from the icons' start to the bar's replay.
    static constexpr double kReplayDelaySeconds = 0.5;

    // The icon template, copied through the pool.
    platform::ObjectRef<platform::GameObject> killCountImage;
    platform::ObjectRef<UIDeck3D> heroDeck3D;
    platform::ObjectRef<UIBattlePassProgressAnim> battlePassProgressAnim;

    template <class V>
    void Visit(V& v) {
        v("killCountImage", killCountImage);
        v("heroDeck3D", heroDeck3D);
        v("battlePassProgressAnim", battlePassProgressAnim);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The volleys `kills` new kills send: a fifth of them rounded half to even, within 1 to 10.
    static int32_t Volleys(int32_t kills);

    int32_t LastKillCount() const { return lastKillCount_; }
    int32_t LastLevel() const { return lastLevel_; }
    bool FirstLaunch() const { return firstLaunch_; }
    // The icons sent by the last showing, in the order they left (some may have landed).
    const std::vector<platform::Ref<platform::GameObject>>& Icons() const { return icons_; }

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One icon from `from`, leaving after `delay` game seconds.
    void Send(platform::GameObject& from, double delay);

    int32_t lastKillCount_ = 0;
    int32_t lastLevel_ = 0;
    bool firstLaunch_ = true;
    std::vector<platform::Ref<platform::GameObject>> icons_;
    platform::Executer executer_;
};

}  // namespace gatehold
