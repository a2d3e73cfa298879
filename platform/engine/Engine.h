#pragma once
// The frame loop and the process-wide state of the engine stand-in.
//
// One frame (Step): pending scene loads finish → Start of new components → FixedUpdate, as many
// 0.02 s steps as the accumulated game time allows → Update → step-wise routines → delayed
// calls and tweens → LateUpdate → end-of-frame work (destruction).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace gatehold::platform {

class Engine {
public:
    // Advances one frame by `dt` seconds of unscaled time.
    static void Step(double dt);
    static void StepFrames(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }

    // Returns the whole process to a clean start: every scene and object goes (without hooks),
    // clocks, routines, delayed calls, tweens, prefabs, assets; then every registered reset runs.
    static void Reset();
    // Per-type statics (singleton instances, asset caches) register how they go back to a clean
    // start; registrations themselves survive a reset.
    static void RegisterReset(std::function<void()> reset);

    // Deferred destruction at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // At once, hooks included; not for use inside a frame phase on objects that phase may visit.
    static void DestroyImmediate(GameObject* object);

    // Live components of type T on active objects of the running scenes, in creation order.
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        std::vector<T*> out;
        for (Component* c : AllLiveComponents())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    template <class T>
    static T* FindObjectOfType() {
        for (Component* c : AllLiveComponents())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    static std::vector<Component*> AllLiveComponents();
    static GameObject* FindGameObject(const std::string& name);

    // Scenes.
    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static Scene* TemplateScene();
    static std::vector<Scene*> LoadedScenes();
    static void DontDestroyOnLoad(GameObject* object);

    // Application events.
    static void SendApplicationPause(bool paused);
    // Runs the quit hooks, then destroys every object with its hooks, as the engine does at quit.
    // Asked for during a frame, it happens at the end of that frame.
    static void Quit();
    static bool IsQuitting();

    // Step-wise routines, owned by a component.
    static RoutineHandle StartRoutine(Component* owner, Routine routine);
    static void StopRoutine(RoutineHandle handle);
    static void StopRoutines(Component* owner);
    static size_t RoutineCount();

    // Runs one hook of a component so that a throw is logged with the object's name and the
    // caller goes on: every frame phase calls hooks through it, and so do the platform's
    // components that raise hooks of their own (animation events, particle systems stopping).
    static void InvokeHook(Component& component, const char* hook, const std::function<void()>& fn);
    // Whether a frame's walk calls the component's per-frame step `step` now: it is live and
    // started, and its type has the step of its own.
    static bool StepDue(const Component& component, uint8_t step) { return (component.walkSkip_ & step) == 0; }

private:
    // The lifecycle bookkeeping that objects, components, scenes and the loaders report to; no
    // game code drives it.
    friend class Object;
    friend class Component;
    friend class GameObject;
    friend class Resources;
    friend class SceneManager;
    // The frame phases, defined with the frame loop.
    struct Phases;

    static int32_t NextInstanceId();

    enum class Hook { Start, Update, LateUpdate, FixedUpdate, OnDisable, OnDestroy, Pause, Resume, OnApplicationQuit };
    static void CallHook(Component& component, Hook hook);
    static void MarkStarted(Component& component);
    // True the first time it is asked for a component: its OnDisable/OnDestroy are then due.
    static bool TakeDestroyHooks(Component& component);
    static void RemoveComponent(Component& component);
    // An object is being freed (its components with it).
    static void NoteFreed();
    // Stops the component's routines and tweens, then runs OnDisable (if live) and OnDestroy (if
    // created), once.
    static void RunDestroyHooks(Component& component);

    // Called when a component may have become live or stopped being live.
    static void SyncComponent(Component& component);
    static void SyncTree(GameObject& root);
    // Whether the tree is active throughout and each of its components is as live as it should be.
    static bool InSync(const GameObject& object);
    static void RegisterComponent(Component& component);
    // The frame's step lists: a component that became live joins the lists of the steps it may
    // take; the end of the frame lets go of those no longer live.
    static void ListLive(Component& component);
    static void PruneLists();
    // A component is being freed: its entries on the step lists go.
    static void Unlist(Component& component);

    // Scenes come and go through the scene manager.
    static Scene* CreateScene(const std::string& name);
    static void SetActiveScene(Scene* scene);
    static void SetSceneRunning(Scene* scene, bool running);
    static void UnloadScene(Scene* scene);
    // Every root of the scene at once, hooks included, and whatever those hooks add to it.
    static void DestroyAllRoots(Scene* scene);
};

}  // namespace gatehold::platform
