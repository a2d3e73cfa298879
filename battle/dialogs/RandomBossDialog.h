#pragma once
// "RandomBoss", the boss roulette: opens before play starts and before every next period, spins
// its strip of boss cards and stops on a random boss row other than its last pick. The dialog
// stays registered for the whole run, so the last pick carries over from one match to the next.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle/BossConfig.h"
#include "battle/dialogs/UIBossRoller.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/Dialog.h"

namespace gatehold {

class RandomBossDialog : public Dialog {
    GATEHOLD_TYPE(RandomBossDialog)
public:
    static constexpr const char* kName = "RandomBoss";
    // Real-time seconds before the spin and after it stops.
    static constexpr float kPause = 1;

    platform::ObjectRef<platform::GameObject> highlight;
    platform::ObjectRef<UIBossRoller> uiBossRoller;
    float duration = 2;
    platform::ObjectRef<platform::AudioSource> spinSfx;
    platform::ObjectRef<platform::AudioSource> pickSfx;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("highlight", highlight);
        v("uiBossRoller", uiBossRoller);
        platform::VisitInRange(v, "duration", duration, 0, 60);
        v("spinSfx", spinSfx);
        v("pickSfx", pickSfx);
    }

    // Runs once the dialog has closed after a spin; set anew for each draw.
    std::function<void()> onHide;

    // Opens the roulette; none when it does not exist or is of another class.
    static RandomBossDialog* Show();
    // The row index a spin stops on: uniform among the `rows` rows other than `previous`; with a
    // single row that row, whatever the previous pick; none without rows.
    static std::optional<size_t> Pick(size_t rows, std::optional<size_t> previous, platform::Random& rng);
    // The strip item a pick of row `row` stops on: its card in the fourth repetition from the
    // strip's end.
    static int64_t TargetItem(size_t row, size_t rows, int32_t maxSize);

    // The last pick, as a row of the shipped boss table; none before the first spin or when the
    // table has no rows.
    const gatehold::BossConfig* BossConfig() const;
    std::optional<size_t> PickIndex() const { return pick_; }

    void OnWillShow(const ViewParams& params) override;
    using Dialog::Hide;
    // However it closes (its own stop, a tap outside, every dialog hidden), the draw's callback
    // runs once after the hide: the mode never waits on a roulette that is gone.
    void Hide(bool instantHide) override;

protected:
    void OnCreated() override;

private:
    void Spin();
    void Stopped();

    std::optional<size_t> pick_;
    platform::Executer executer_;
};

}  // namespace gatehold
