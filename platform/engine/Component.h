#pragma once
// A behaviour attached to a scene object. The engine drives the hooks: OnCreated when the
// component first finds its object active (at once when added to an active object), OnEnable and
// OnDisable as it becomes live or stops being live, Start before its first Update, then Update,
// LateUpdate and FixedUpdate every frame while live, OnDestroy at the end of the frame in which
// it was destroyed. An exception thrown from a hook is logged with the object's name and the
// frame goes on.
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"

namespace gatehold::platform {

class GameObject;
class Transform;
// Routines are declared only: the coroutine machinery stays out of every component's header;
// code that starts one includes platform/engine/Routine.h.
class Routine;
using RoutineHandle = int;

class Component : public Object {
public:
    Component() = default;
    // Leaves the frame's step lists, which hold plain pointers.
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const char* TypeName() const override { return "Component"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Live: enabled on an object that is active in a running scene.
    bool IsActiveAndEnabled() const { return enableActive_; }
    bool HasStarted() const { return started_; }
    bool IsCreated() const { return created_; }

    template <class T>
    T* GetComponent() const;

    // Step-wise routines run once per frame while the object stays active; deactivating or
    // destroying the object stops them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void OnCreated() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The per-frame steps. A type without its own step is found out the first time the engine
    // calls it and is not called again: so an override never calls these (there is nothing in
    // them to call).
    virtual void Update() { LeaveStep(kNoUpdate); }
    virtual void LateUpdate() { LeaveStep(kNoLateUpdate); }
    virtual void FixedUpdate() { LeaveStep(kNoFixedUpdate); }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4, kStart = 8;
    static constexpr uint8_t kEverySteps = kNoUpdate | kNoLateUpdate | kNoFixedUpdate;
    void LeaveStep(uint8_t step) {
        noStep_ |= step;
        staleLists_ |= step;
        Rewalk();
    }
    // After a change of enableActive_, started_ or noStep_.
    void Rewalk() { walkSkip_ = static_cast<uint8_t>(noStep_ | (enableActive_ && started_ ? 0 : kEverySteps)); }
    // The frame's step lists (by the bits of listed_ below) an entry may have to go from: a
    // component on them stopped being live, started, turned out to leave a step to the default,
    // or was freed. The end of a frame prunes only these lists, and none when no bit is set.
    static inline uint8_t staleLists_ = 0;
    // The per-frame steps this component's type leaves to the defaults above.
    uint8_t noStep_ = 0;
    // The frame lists (one per step above, and the pending starts) this component is on.
    uint8_t listed_ = 0;
    // The per-frame steps (bits as noStep_) a frame's walk must not call now: those the type
    // leaves to the defaults, and all of them while the component is not live or not started.
    // Kept by Rewalk, so that a walk decides by one byte.
    uint8_t walkSkip_ = kEverySteps;
    // Place in the order of registration, which is the order the frame calls components in.
    uint64_t order_ = 0;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool creating_ = false;
    bool enableActive_ = false;
    bool started_ = false;
    bool destroyQueued_ = false;
    bool destroyedHooksRun_ = false;
};

// Declares the type name a game type states for itself.
#define GATEHOLD_TYPE(Name)                                    \
public:                                                        \
    static constexpr const char* kTypeName = #Name;            \
    const char* TypeName() const override { return kTypeName; } \
                                                               \
private:

}  // namespace gatehold::platform
