#pragma once
// App events for the social network's SDK. Events raised before the SDK is ready wait in a queue
// and go out one per fixed step once it is; "Start Game" is logged when it becomes ready and
// "End Game" at quit. While the SDK covers the game, game time stands still.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "framework/boot/SingletonMono.h"
#include "platform/engine/ObjectRef.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/ui/Button.h"

namespace gatehold {

class FBManager : public SingletonMono<FBManager> {
    GATEHOLD_TYPE(FBManager)
public:
    static constexpr const char* kStartGame = "Start Game";
    static constexpr const char* kEndGame = "End Game";

    // Pending sends, oldest first.
    std::deque<std::function<void()>> scheduledTracking;
    // Set by a scene that offers the login; none otherwise.
    platform::ObjectRef<platform::Button> fbButton;
    std::function<void()> LoginSuccessCallback;

    template <class V>
    void Visit(V& v) {
        v("fbButton", fbButton);
    }

    // Also the singleton's creation hook, where it does nothing: the SDK starts when the
    // analytics facade asks.
    void Init() override;
    void InitCallback();
    void OnHideGame(bool isGameShown);
    void LogAppEvent(const std::string& eventName, const platform::AnalyticsParams& parameters);
    void LogAppEvent(const std::string& eventName, int32_t value);
    void Login();

protected:
    void OnCreated() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;

private:
    void AfterLogin();
    bool covered_ = false;
    bool creating_ = false;
};

}  // namespace gatehold
