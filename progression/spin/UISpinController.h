#pragma once
// A prize wheel, driven from its layout: its buttons call Spin. A spin draws a prize by weight,
// turns the wheel (or its cursor) until the prize stops under the pointer and grants the prize.
//
// A paid wheel's spin costs its price, or its premium price while the premium timer runs, when
// the prize is granted multiplyValue times; the price is checked when the spin starts and taken
// with the prize, in one write, when the turn ends, so that a kill during the turn leaves
// neither. A free wheel's spin starts its cooldown; during the cooldown a spin asks the host for
// a rewarded video (`onRequestAd`) and turns only when the video paid. A wheel that is disabled
// while it turns ends the spin at once: the prize is granted, the timers start.
//
// A timer counts as running only before its end, whatever its saved state says.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "framework/data/LocalData.h"
#include "framework/rewards/PriceConfig.h"
#include "framework/util/SpriteRef.h"
#include "platform/Event.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UIPrice.h"
#include "presentation/widgets/UITimer.h"

namespace gatehold {

class SpinConfig;
class Timer;
class UISpinItem;

class UISpinController : public platform::Component, public IObserver, public LayoutParts {
    GATEHOLD_TYPE(UISpinController)
public:
    // The turn's length when the speed is not above 0.
    static constexpr double kNominalSeconds = 5;

    int32_t spinId = -1;
    // Degrees a second.
    float angleSpeed = 750;
    // Whole turns before the stop.
    float round = 10;
    // Turn the cursor over a still wheel instead of the wheel under a still pointer.
    bool spinCursor = false;
    // The stop lands at a random offset of up to this many degrees either side of the prize.
    float anglePadding = 15;
    platform::ObjectRef<platform::AudioSource> spinSfx;
    platform::ObjectRef<UIPrice> price;
    platform::ObjectRef<platform::Button> spinButton;
    platform::ObjectRef<platform::Button> adButton;
    platform::ObjectRef<UITimer> uiFreeTimer;
    platform::ObjectRef<UITimer> uiPremiumTimer;
    platform::ObjectRef<platform::Image> cursor;
    SpriteRef normalCursorSprite;
    SpriteRef normalBackgroundSprite;
    SpriteRef premiumCursorSprite;
    SpriteRef premiumBackgroundSprite;

    // Raised as the turn starts and after a spin ended.
    platform::Event<> onStart;
    platform::Event<> onStop;
    // The host's hooks: after every spin, with the prize's cell; and before an ad spin, with the
    // continuation to call with whether the video paid (true turns the wheel). Without the
    // second an ad spin is refused.
    std::function<void(UISpinItem&)> onEnded;
    std::function<void(std::function<void(bool rewarded)>)> onRequestAd;

    template <class V>
    void Visit(V& v) {
        v("spinId", spinId);
        v("angleSpeed", angleSpeed);
        v("round", round);
        v("spinCursor", spinCursor);
        v("anglePadding", anglePadding);
        v("spinSfx", spinSfx);
        v("price", price);
        v("spinButton", spinButton);
        v("adButton", adButton);
        v("uiFreeTimer", uiFreeTimer);
        v("uiPremiumTimer", uiPremiumTimer);
        v("cursor", cursor);
        v("normalCursorSprite", normalCursorSprite.path);
        v("normalBackgroundSprite", normalBackgroundSprite.path);
        v("premiumCursorSprite", premiumCursorSprite.path);
        v("premiumBackgroundSprite", premiumBackgroundSprite.path);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // SpinSetting::Find(spinId); none when there is no such wheel.
    const SpinConfig* Config() const;
    // The player's timers the wheel names; none when it names none or no such timer exists.
    Timer* FreeTimer() const;
    Timer* PremiumTimer() const;
    // Before its end and started; a timer past its end is idle whatever its saved state says.
    static bool IsRunning(const Timer* timer);

    // The registered cells still there, in registration order.
    std::vector<UISpinItem*> SpinItems() const;
    UISpinItem* SelectedItem() const { return selected_.Get(); }
    bool Spinning() const { return spining_; }
    bool WatchAdSpin() const { return watchAdSpin_; }
    bool IsPremiumSpin() const { return isPremiumSpin_; }
    // The running turn; none between spins.
    const platform::Tween::Ptr& Rotation() const { return rotation_; }

    // Spins to a prize drawn by weight (the layout's buttons call this).
    void Spin() { Spin(nullptr); }
    // Spins to that prize cell (none: drawn by weight). Nothing at all while a spin or its video
    // is under way, without a wheel or a prize, on a paid wheel whose price is not covered, and
    // for an ad spin without a host.
    void Spin(UISpinItem* selectedItem);
    void UpdateUI();
    // Appends the cell unless it is listed.
    void AddSpinItem(UISpinItem& cell);

    // The index, in `weights`, of the prize a draw `r` from 0 to the sum of the weights picks:
    // the weights are walked from the smallest up (equal ones in list order) and the first whose
    // running sum is above r wins; when none does (r at the sum, every weight 0) the smallest
    // wins. A weight below 0 counts as 0. None for no weights.
    static std::optional<size_t> PickByWeight(const std::vector<int32_t>& weights, float r);
    // The z rotation the turn ends at for a prize cell at `cellAngle` (world degrees), an offset
    // `padding` and the turning object now at `current`.
    static float TargetAngle(bool cursorTurns, float cellAngle, float padding, float current, float turns);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnNotify(IObservable* data, const Scopes& scopes) override;

private:
    // The cells whose prize exists, drawn by weight; none without such a cell.
    UISpinItem* CalculateSelectedItem() const;
    void Turn(UISpinItem& cell);
    void OnSpinDone(UISpinItem* cell);
    void ShowButtons(bool spinShown, bool adShown);
    void BindTimers();
    void UnbindTimers();

    std::vector<platform::Ref<UISpinItem>> spinItems_;
    platform::Ref<UISpinItem> selected_;
    platform::Tween::Ptr rotation_;
    bool spining_ = false;
    bool watchAdSpin_ = false;
    bool isPremiumSpin_ = false;
    // A video asked for and not answered yet.
    bool adPending_ = false;
    // The price of the spin under way; none on a free wheel.
    std::optional<PriceConfig> pendingPrice_;

    BlockSubscription currency_;
    // The timers' block: the bound timers are gone once it is.
    platform::Ref<LocalData> timerStore_;
    Timer* boundFree_ = nullptr;
    Timer* boundPremium_ = nullptr;
    int freeEndHook_ = 0;
    int premiumEndHook_ = 0;
    platform::Ref<platform::Image> background_;
};

}  // namespace gatehold
