#pragma once
// Plays the queued fly-ins of one reward type with its AnimConfig: when it is woken (by the
// manager's notification, or by a dialog hiding) and no dialog covers the screen, or a pushed
// flag allows fly-ins over dialogs. It is subscribed exactly while it is enabled.
//
// One play may run several requests, and a play may start while the icons of an earlier one
// still fly; all of them make one run, whose arrivals are counted together: the reported percent
// rises to 1 exactly once, at the run's last arrival. A run in which nothing flies at all ends at
// once.
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/data/IObserver.h"
#include "framework/rewards/RewardType.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/effects/AnimConfig.h"
#include "presentation/effects/AnimRequest.h"

namespace gatehold {

class Dialog;
class DialogManager;

class AnimRequestHandler : public platform::Component, public IObserver {
    GATEHOLD_TYPE(AnimRequestHandler)
public:
    // Settings.
    RewardType type = RewardType::None;
    // When empty: the first AnimConfig on this object or its active descendants at creation.
    platform::ObjectRef<AnimConfig> animConfig;
    // Played when a run starts; optional.
    platform::ObjectRef<platform::AudioSource> startSfx;

    // Nothing in the game sets these; each may be empty.
    std::function<void()> onStart;
    std::function<void()> onEnd;

    // The arrival sounds, which take turns: every audio source on this object and its active
    // descendants at creation, but the first occurrence of `startSfx`.
    std::vector<platform::Ref<platform::AudioSource>> audioSources;

    template <class V>
    void Visit(V& v) {
        v("type", type);
        v("animConfig", animConfig);
        v("startSfx", startSfx);
    }

    // Plays when no dialog is showing or fly-ins are allowed over dialogs; otherwise the requests
    // stay queued for the next notification or hidden dialog.
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // Plays the queued requests of `type` and takes them off the queue.
    virtual void PlayAnim();
    // One arrival: `count` arrivals of the run came before it, `percent` is the run's share
    // arrived with it. Plays the next arrival sound; at 1 calls onEnd.
    virtual void OnAnimDone(int32_t count, float percent);

    // Arrivals of the current run so far and its icons in all; both 0 when no run is on.
    int32_t RunArrived() const { return runArrived_; }
    int32_t RunTotal() const { return runTotal_; }

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnDialogHided(Dialog* dialog);
    // Starts a run of `requests` (or adds them to the run on): the start sound and onStart, then
    // each request's template (or else its icon) goes to the config and its icons are collected.
    void DoPlay(const std::vector<AnimRequest>& requests);
    // A play in which nothing will fly (no config, every amount 0 or less, a config amount of 0):
    // what the last arrival would have done, at once. Calls onEnd.
    virtual void OnNothingToFly();
    void PlayArrivalSound(int32_t count);

private:
    bool CanPlay() const;
    void Unsubscribe();
    // The config's arrival, counted in the run.
    void Arrived(int32_t configCount, float configPercent);

    platform::Ref<DialogManager> dialogManager_;
    int dialogHidedId_ = 0;
    int32_t runTotal_ = 0;
    int32_t runArrived_ = 0;
};

}  // namespace gatehold
