#pragma once
// The pass's level and experience bar, able to replay what was gained since its screen was last
// shown: it remembers the level and experience it showed when its screen went away, shows them
// again on request (DisplayLastValue) and fills the bar from there (PlayAnim), one second for each
// level's bar: the old level's to its end, each level passed since to its end, and the level the
// pass is at now to the experience it has. While it shows the pass as it is, it follows the
// season's stat.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UIProgress.h"

namespace gatehold {

class UIBattlePassProgressAnim : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UIBattlePassProgressAnim)
public:
    // Game seconds one level's bar takes to fill.
    static constexpr double kFillSeconds = 1;

    platform::ObjectRef<platform::Text> levelText;
    platform::ObjectRef<UIProgress> progress;
    // Where the kill icons fly to.
    platform::ObjectRef<platform::GameObject> killIcon;
    // Optional.
    platform::ObjectRef<platform::AudioSource> battleGained;

    template <class V>
    void Visit(V& v) {
        v("levelText", levelText);
        v("progress", progress);
        v("killIcon", killIcon);
        v("battleGained", battleGained);
    }

    void MissingParts(std::vector<std::string>& missing) const override;
    // The pass as it is now; not while a replay runs (it ends there anyway).
    void OnNotify(IObservable* data, const Scopes& scopes) override;

    void PlayAnim();
    void DisplayLastValue();
    // Fills the bar of `currentLevel` from `fromEXP` to `toEXP` of `require`, then the next
    // level's, until the level the pass is at.
    void DoTweenEXP(int32_t fromEXP, int32_t toEXP, int32_t require, int32_t currentLevel);

    bool PlayingAnim() const { return playingAnim_; }
    int32_t LastEXP() const { return lastEXP_; }
    int32_t LastLevel() const { return lastLevel_; }
    int32_t LastRequire() const { return lastRequire_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(int32_t level, int32_t exp, int32_t require);
    void StopTween();

    int32_t lastEXP_ = 0;
    int32_t lastLevel_ = 0;
    int32_t lastRequire_ = 0;
    bool playingAnim_ = false;
    platform::Tween::Ptr tween_;
    BlockSubscription subscription_;
};

}  // namespace gatehold
