#pragma once
// A persistent timer of the player's data: the time left, a finished label, a start button for
// timers the player restarts, and bars for the time left and an expandable timer's buffer.
// Refreshed on the ticks of its node's TickInterval.
#include <cstdint>

#include "framework/data/LocalData.h"
#include "framework/time/Timer.h"
#include "platform/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/EventHook.h"
#include "presentation/widgets/TickHook.h"
#include "presentation/widgets/UIProgressBar.h"

namespace gatehold {

class UITimer : public platform::Component {
    GATEHOLD_TYPE(UITimer)
public:
    static constexpr int32_t kNoTimer = -1;

    // The timer config id bound when the widget is created; kNoTimer binds none.
    int32_t timerId = kNoTimer;
    platform::ObjectRef<platform::Text> timeText;
    platform::ObjectRef<platform::Text> finishedText;
    // Starts the bound timer.
    platform::ObjectRef<platform::Button> startButton;
    platform::ObjectRef<UIProgressBar> progressBar;
    platform::ObjectRef<UIProgressBar> bufferProgressBar;
    // The progress bar shows the time left instead of the time passed.
    bool inverse = false;
    // Raised when the bound timer starts (an extension of a running one is not a start).
    platform::Event<> onStart;
    // The start button may be pressed only while this is set.
    bool IsActive = true;

    template <class V>
    void Visit(V& v) {
        v("timerId", timerId);
        v("timeText", timeText);
        v("finishedText", finishedText);
        v("startButton", startButton);
        v("progressBar", progressBar);
        v("bufferProgressBar", bufferProgressBar);
        v("inverse", inverse);
        v("IsActive", IsActive);
    }

    // The bound timer; none when none is bound or it has gone with the player's data.
    Timer* GetTimer() const;
    // Binds `timer` (none unbinds). The start of the timer bound before is no longer heard.
    void SetTimer(Timer* timer);
    void Refresh();
    // Starts the bound timer, as its start button does (for buttons of a layout).
    void StartTimer();

    // Whole seconds until the timer's end, cut towards zero; negative once it has passed.
    static float RemainingSeconds(const Timer& timer);
    static bool IsFinished(const Timer& timer);

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Hook();
    void Unhook();
    void OnTimerStart();
    void OnTick();
    void OnStartClicked();

    Timer* timer_ = nullptr;
    // Set when the timer belongs to the player's timer block: it is then gone once the store is.
    platform::Ref<LocalData> timerStore_;
    bool timerInStore_ = false;

    TickHook tick_;
    EventHook<&platform::Button::onClick> startClick_;
    Timer* hookedTimer_ = nullptr;
    int startHook_ = 0;
};

}  // namespace gatehold
