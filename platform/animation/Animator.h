#pragma once
// Plays an animator controller on an object. Nothing moves: the animator keeps the parameter
// values, the state it is in and how far into it, fires the clips' events and calls the
// states' behaviours, so tests and the UI dump can see what the game asked for.
//
// Each frame (in the late pass, after every per-frame step, so values set in them count at once)
// the animator advances its state by the frame's delta (game time, or unscaled time) times
// `speed`, the state's speed and its speed parameter; a negative product holds the state still.
// Then, in this order: the events the advance passed fire (each once per pass of the clip; a
// looping clip fires them again every loop), the states' OnStateUpdate runs, a finished
// cross-fade exits its source state, and the transitions are checked (any-state ones first,
// then the current state's, in their order); the first whose conditions hold starts, using up
// the triggers it tested.
//
// Events go to every component on the animator's object that is an AnimationEventReceiver, then
// to `onAnimationEvent`. Play switches at once: the old state's OnStateExit, then the new one's
// OnStateEnter. CrossFade enters the destination at once, updates both while fading, and exits
// the source when the fade ends; a cross-fade to the state already fading in changes nothing.
//
// Unknown parameters, parameters of another type and unknown states are logged as warnings and
// change nothing. Disabling the animator or deactivating its object puts the parameters back to
// their defaults and the state back to the default one (entered anew when it is enabled),
// unless `keepAnimatorStateOnDisable` is set.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace gatehold::platform {

struct AnimatorStateInfo {
    std::string name;
    // Whole loops plus the fraction into the current one; past 1 once a clip that does not loop
    // has ended (it holds its last frame).
    float normalizedTime = 0;
    float length = 0;          // seconds of the clip at speed 1
    float speed = 1;           // the state's speed times its speed parameter
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// Implemented by components that take animation events on the animator's object.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// A controller held by a component's stored values: its resource path in JSON.
struct AnimatorControllerRef {
    AnimatorControllerPtr controller;
    std::string path;
    void ReadJson(const nlohmann::json& j, const std::string& where);
    nlohmann::json WriteJson() const { return path.empty() ? nlohmann::json() : nlohmann::json(path); }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr bool kNamed = true;
    static constexpr std::pair<AnimatorUpdateMode, const char*> kValues[] = {
        {AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};

class Animator : public Component {
    GATEHOLD_TYPE(Animator)
public:
    // An advance never fires more than this many passes of a clip's events.
    static constexpr int kMaxLoopsPerAdvance = 64;

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;
    std::function<void(const AnimationEvent&)> onAnimationEvent;

    template <class V>
    void Visit(V& v) {
        v("controller", storedController_);
        VisitInRange(v, "speed", speed, -1000, 1000);
        v("updateMode", updateMode);
        v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
        if constexpr (std::is_same_v<V, JsonReader>) controller_ = storedController_.controller;
    }

    const AnimatorControllerPtr& controller() const { return controller_; }
    // Rebinds to the controller: fresh parameters and behaviours, its default state. A controller
    // that fails its validation is refused (its problems logged) and the animator has none.
    void SetController(AnimatorControllerPtr controller);
    // Parameters back to their defaults, the default state entered anew.
    void Rebind();

    bool HasParameter(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // triggers too: whether set
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    bool HasState(const std::string& name) const;
    // Switches at once to `state`, `normalizedTime` into it (restarting it when it is current).
    // Asked while the animator is not running (its object inactive), the state is entered when
    // it starts.
    void Play(const std::string& state, float normalizedTime = 0);
    // Fades to `state` over `seconds`, starting `normalizedOffset` into it.
    void CrossFade(const std::string& state, float seconds, float normalizedOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The state fading in; an empty name when there is no fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // What the frame loop does once per frame; also for stepping an animator by hand.
    void Advance(float deltaTime);

    // The behaviours this animator made for a state, in their order.
    std::vector<StateMachineBehaviour*> GetBehaviours(const std::string& state) const;
    template <class T>
    T* GetBehaviour() const {
        if (!behaviours_) return nullptr;
        for (auto& list : *behaviours_)
            for (auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0;  // normalised
    };
    using BehaviourLists = std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>;

    const AnimatorParameter* Find(const std::string& name, AnimatorParameterType type, const char* op) const;
    int FindState(const std::string& name, const char* op) const;
    void ResetValues();
    std::string ObjectName() const;
    bool bound_ = false;
    bool Running() const;
    void EnterStart();
    AnimatorStateInfo InfoOf(const Playing& p) const;
    double StateRate(int state) const;  // normalised time per second
    void AdvanceOne(Playing& p, double dt, double& before);
    void FireEvents(const Playing& p, double from, double to);
    enum class Callback { Enter, Update, Exit };
    void CallBehaviours(const Playing& p, Callback which);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double before, double after) const;
    void CheckTransitions(double before, double after);
    void StartTransition(int state, double seconds, double offset);
    void SwitchTo(int state, double normalizedTime);
    uint64_t FinishFade();

    AnimatorControllerPtr controller_;
    AnimatorControllerRef storedController_;
    std::vector<Value> values_;
    std::shared_ptr<BehaviourLists> behaviours_;
    Playing current_;
    Playing next_;
    bool fading_ = false;
    double fadeElapsed_ = 0;
    double fadeDuration_ = 0;
    bool started_ = false;  // the state machine runs: a state has been entered
    int pendingState_ = -1;
    double pendingTime_ = 0;
    // Bumped by every change of state, so a step that a callback has overtaken stops.
    uint64_t generation_ = 0;
};

}  // namespace gatehold::platform
