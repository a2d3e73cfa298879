#include "platform/engine/Engine.h"
#include "platform/engine/EngineReset.h"

#include <algorithm>
#include <exception>

#include "platform/AnimationTextures.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Routine.h"

namespace gatehold::platform {
namespace {
struct RunningRoutine {
    RoutineHandle id;
    Routine::Handle handle;
    Ref<Component> owner;
    int64_t suspendedFrame;
    // Set while the routine's body or its wait condition runs: a stop asked for then (by the
    // routine itself, say by deactivating its own object) takes effect once control is back
    // here, since a coroutine frame cannot be freed while it executes.
    bool busy = false;
    bool stopRequested = false;
};
using RoutinePtr = std::shared_ptr<RunningRoutine>;

// The components one frame step may call, in registration order: each is put on the list when it
// becomes live (unless its type is known to leave the step to the default), and taken off at
// the end of a frame in which it is no longer live, so a walk visits the live ones and a few
// that stopped during the frame, not every component of every object.
//
// An entry is a plain pointer: a component being freed clears its own entries (Unlist), so a
// walk finds none where one was freed under it, and moving entries about is copying two words.
struct StepList {
    struct Entry {
        Component* component;
        uint64_t order;
    };
    std::vector<Entry> items;
    // The entry the walk in progress is at; an entry put before it moves it on by one.
    size_t cursor = 0;
    bool walking = false;
};

struct State {
    std::vector<std::unique_ptr<Scene>> scenes;  // running scenes in load order
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> templates;
    Scene* active = nullptr;
    std::vector<Ref<Component>> components;  // creation order
    uint64_t nextOrder = 1;
    StepList updates, lateUpdates, fixedUpdates, starts;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<RoutinePtr> routines;
    RoutineHandle nextRoutine = 1;
    int nextSceneHandle = 1;
    bool quitting = false;
    bool quitPending = false;  // asked for during a frame: runs at its end
    bool inStep = false;
    bool started = false;
    // Set whenever a component may be waiting for its Start (made, or enabled on an active
    // object), so that a frame without any does not walk every component to find none.
    bool startsPending = true;
    ~State();
};

// Set as the state goes at process exit: the objects it frees last find no lists to leave.
bool listsGone = false;
State::~State() { listsGone = true; }

// Set when a component or an object was freed, so that the end of the frame lets go of the
// list's references to them only then. Plain data: objects freed at process exit may set it.
bool componentsGone = false;

int32_t& InstanceCounter() {
    static int32_t next = 1;
    return next;
}

State& S() {
    static State s;
    if (!s.started) {
        s.started = true;
        s.persistent.reset(new Scene("DontDestroyOnLoad", -1, true));
        s.templates.reset(new Scene("Templates", -2, false));
        s.scenes.emplace_back(new Scene("", s.nextSceneHandle++, true));
        s.active = s.scenes.back().get();
    }
    return s;
}

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::string ObjectName(const Component& c) {
    return c.gameObject().Name();
}

void FinishRoutine(RunningRoutine& r) {
    // Cleared first: the frame's destructors may stop routines, this one included.
    Routine::Handle h = r.handle;
    r.handle = nullptr;
    if (h) h.destroy();
}

void PruneRoutines() {
    std::erase_if(S().routines, [](const RoutinePtr& r) { return !r->handle; });
}

void LogRoutineFailure(const RunningRoutine& r, const std::string& what) {
    Log::Error("Routine on '" + (r.owner ? ObjectName(*r.owner) : std::string("?")) + "' failed: " + what);
}

// Resumes a routine up to its next wait; answers whether it is still running.
bool Resume(RunningRoutine& r) {
    auto& promise = r.handle.promise();
    promise.wait = nullptr;
    r.busy = true;
    r.handle.resume();
    r.busy = false;
    if (auto error = promise.error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            LogRoutineFailure(r, e.what());
        } catch (...) {
            LogRoutineFailure(r, "unknown error");
        }
        return false;
    }
    if (r.handle.done() || r.stopRequested) return false;
    r.suspendedFrame = Time::frameCount();
    return true;
}

enum class WaitState { Waiting, Due, Failed };

WaitState CheckWait(RunningRoutine& r) {
    auto& wait = r.handle.promise().wait;
    if (!wait) return WaitState::Due;
    r.busy = true;
    WaitState state = WaitState::Failed;
    try {
        state = wait() ? WaitState::Due : WaitState::Waiting;
    } catch (const std::exception& e) {
        LogRoutineFailure(r, e.what());
    } catch (...) {
        LogRoutineFailure(r, "unknown error in its wait condition");
    }
    r.busy = false;
    if (r.stopRequested) return WaitState::Failed;
    return state;
}

template <class Pred>
void StopRoutinesWhere(const Pred& pred) {
    // Most objects that stop run no routine: look before copying the list.
    if (std::none_of(S().routines.begin(), S().routines.end(), [&](const RoutinePtr& r) { return r->handle && pred(*r); })) return;
    auto snapshot = S().routines;
    for (auto& r : snapshot) {
        if (!r->handle || !pred(*r)) continue;
        if (r->busy)
            r->stopRequested = true;
        else
            FinishRoutine(*r);
    }
    PruneRoutines();
}

void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&root);
    for (size_t i = 0; i < root.ChildCount(); ++i) CollectTree(*root.GetChild(i), out);
}

// Lists reused by the tree walks, one pair a depth: a walk runs hooks, and a hook may start a
// walk of its own.
struct WalkLists {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
};
struct WalkPool {
    std::vector<std::unique_ptr<WalkLists>> lists;
    size_t depth = 0;
};
WalkPool& Walks() {
    static WalkPool pool;
    return pool;
}
class WalkScratch {
public:
    WalkScratch() {
        auto& pool = Walks();
        if (pool.depth == pool.lists.size()) pool.lists.push_back(std::make_unique<WalkLists>());
        lists_ = pool.lists[pool.depth++].get();
    }
    ~WalkScratch() {
        lists_->objects.clear();
        lists_->components.clear();
        --Walks().depth;
    }
    WalkScratch(const WalkScratch&) = delete;
    WalkScratch& operator=(const WalkScratch&) = delete;
    WalkLists* operator->() const { return lists_; }

private:
    WalkLists* lists_;
};

}  // namespace

struct Engine::Phases {
    static void RunStarts();
    static void EndOfFrame();
    static void RunQuit();
    static void RunTreeDestroyHooks(GameObject& object);
};

int32_t Engine::NextInstanceId() { return InstanceCounter()++; }

Object::Object() : instanceId_(Engine::NextInstanceId()), life_(std::make_shared<LifeToken>()) {}
Object::~Object() { MarkDestroyed(); }

namespace {
void ReportHookError(Component& component, const char* hook, const char* what) {
    if (what)
        Log::Error(std::string(component.TypeName()) + "." + hook + " on '" + ObjectName(component) + "' threw: " + what);
    else
        Log::Error(std::string(component.TypeName()) + "." + hook + " on '" + ObjectName(component) + "' threw an unknown error");
}

// InvokeHook without a std::function: the per-frame hooks of every component go through here.
template <class Fn>
void Guarded(Component& component, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportHookError(component, hook, e.what());
    } catch (...) {
        ReportHookError(component, hook, nullptr);
    }
}
}  // namespace

void Engine::InvokeHook(Component& component, const char* hook, const std::function<void()>& fn) { Guarded(component, hook, fn); }

void Engine::RegisterComponent(Component& component) {
    auto& s = S();
    component.order_ = s.nextOrder++;
    s.components.emplace_back(&component);
    s.startsPending = true;
}

namespace {
void InsertInOrder(StepList& list, Component& c, uint64_t order) {
    // Mostly a new component, whose place is the end.
    auto it = list.items.end();
    if (!list.items.empty() && list.items.back().order > order)
        it = std::upper_bound(list.items.begin(), list.items.end(), order,
                              [](uint64_t o, const StepList::Entry& e) { return o < e.order; });
    const size_t at = static_cast<size_t>(it - list.items.begin());
    list.items.insert(it, StepList::Entry{&c, order});
    if (list.walking && at <= list.cursor) ++list.cursor;
}
}  // namespace

void Engine::ListLive(Component& c) {
    auto& s = S();
    auto put = [&](StepList& list, uint8_t bit, bool wanted) {
        if (!wanted || (c.listed_ & bit)) return;
        c.listed_ |= bit;
        InsertInOrder(list, c, c.order_);
    };
    put(s.updates, Component::kNoUpdate, !(c.noStep_ & Component::kNoUpdate));
    put(s.lateUpdates, Component::kNoLateUpdate, !(c.noStep_ & Component::kNoLateUpdate));
    put(s.fixedUpdates, Component::kNoFixedUpdate, !(c.noStep_ & Component::kNoFixedUpdate));
    put(s.starts, Component::kStart, !c.started_);
}

void Engine::Unlist(Component& c) {
    if (listsGone) return;
    auto& s = S();
    auto drop = [&c](StepList& list, uint8_t bit) {
        if (!(c.listed_ & bit)) return;
        Component::staleLists_ |= bit;
        // The lists are in registration order.
        auto it = std::lower_bound(list.items.begin(), list.items.end(), c.order_,
                                   [](const StepList::Entry& e, uint64_t o) { return e.order < o; });
        if (it == list.items.end() || it->component != &c)
            it = std::find_if(list.items.begin(), list.items.end(), [&c](const StepList::Entry& e) { return e.component == &c; });
        if (it != list.items.end()) it->component = nullptr;
    };
    drop(s.updates, Component::kNoUpdate);
    drop(s.lateUpdates, Component::kNoLateUpdate);
    drop(s.fixedUpdates, Component::kNoFixedUpdate);
    drop(s.starts, Component::kStart);
    c.listed_ = 0;
}

void Engine::PruneLists() {
    const uint8_t stale = Component::staleLists_;
    if (!stale) return;
    Component::staleLists_ = 0;
    auto& s = S();
    auto prune = [stale](StepList& list, uint8_t bit) {
        if (!(stale & bit)) return;
        if (list.walking) {
            // A frame stepped from inside a hook: the outer one prunes.
            Component::staleLists_ |= bit;
            return;
        }
        std::erase_if(list.items, [bit](const StepList::Entry& e) {
            Component* c = e.component;
            if (c && c->enableActive_ && !(c->noStep_ & bit) && !(bit == Component::kStart && c->started_)) return false;
            if (c) c->listed_ &= static_cast<uint8_t>(~bit);
            return true;
        });
    };
    prune(s.updates, Component::kNoUpdate);
    prune(s.lateUpdates, Component::kNoLateUpdate);
    prune(s.fixedUpdates, Component::kNoFixedUpdate);
    prune(s.starts, Component::kStart);
}

void Engine::CallHook(Component& c, Hook hook) {
    switch (hook) {
        case Hook::Start: c.Start(); break;
        case Hook::Update: c.Update(); break;
        case Hook::LateUpdate: c.LateUpdate(); break;
        case Hook::FixedUpdate: c.FixedUpdate(); break;
        case Hook::OnDisable: c.OnDisable(); break;
        case Hook::OnDestroy: c.OnDestroy(); break;
        case Hook::Pause: c.OnApplicationPause(true); break;
        case Hook::Resume: c.OnApplicationPause(false); break;
        case Hook::OnApplicationQuit: c.OnApplicationQuit(); break;
    }
}

void Engine::MarkStarted(Component& c) {
    c.started_ = true;
    c.Rewalk();
    Component::staleLists_ |= c.listed_ & Component::kStart;
}

bool Engine::TakeDestroyHooks(Component& c) {
    if (c.destroyedHooksRun_) return false;
    c.destroyedHooksRun_ = true;
    return true;
}

void Engine::NoteFreed() { componentsGone = true; }

void Engine::RemoveComponent(Component& c) {
    componentsGone = true;
    GameObject& owner = c.gameObject();
    owner.NotifyTree(GameObject::TreeChange::Components, &c);
    owner.ForgetLookups();
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    owner.ForgetLookups();
}

void Engine::SyncComponent(Component& c) {
    // While its OnCreated runs, the call that runs it enables the component afterwards.
    if (!c.owner_ || c.creating_ || c.IsDestroyed() || c.destroyedHooksRun_) return;
    GameObject& go = c.gameObject();
    if (go.ActiveInHierarchy() && !c.created_) {
        c.created_ = true;
        c.creating_ = true;
        InvokeHook(c, "OnCreated", [&] { c.OnCreated(); });
        c.creating_ = false;
        if (c.IsDestroyed() || c.destroyedHooksRun_) return;
    }
    bool want = c.created_ && c.enabled_ && go.ActiveInHierarchy();
    if (want && !c.enableActive_) {
        c.enableActive_ = true;
        c.Rewalk();
        if (!c.started_) S().startsPending = true;
        ListLive(c);
        InvokeHook(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.enableActive_) {
        c.enableActive_ = false;
        c.Rewalk();
        Component::staleLists_ |= c.listed_;
        InvokeHook(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

bool Engine::InSync(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (auto& owned : object.Components()) {
        const Component& c = *owned;
        if (!c.owner_ || c.creating_ || c.IsDestroyed() || c.destroyedHooksRun_) continue;
        if (!c.created_ || c.enabled_ != c.enableActive_) return false;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (!InSync(*object.GetChild(i))) return false;
    return true;
}

void Engine::SyncTree(GameObject& root) {
    // A tree that is active throughout, every component already as live as it should be (an
    // active object moved under another active one), has nothing to run: the walk below would
    // find nothing to do anywhere.
    if (InSync(root)) return;
    WalkScratch walk;
    auto& tree = walk->objects;
    CollectTree(root, tree);
    for (auto& o : tree) {
        if (!o) continue;
        if (!o->ActiveInHierarchy()) {
            DelayedCalls::CancelOwner(o.Get());
            GameObject* raw = o.Get();
            StopRoutinesWhere([raw](const RunningRoutine& r) { return r.owner && &r.owner->gameObject() == raw; });
        }
        // The object's components as they are now; each is synced through the hooks the ones
        // before it ran.
        auto& comps = walk->components;
        comps.clear();
        for (auto& c : o->Components()) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c) SyncComponent(*c);
    }
}

std::vector<Component*> Engine::AllLiveComponents() {
    std::vector<Component*> out;
    for (auto& c : S().components)
        if (c && c->gameObject().ActiveInHierarchy()) out.push_back(c.Get());
    return out;
}

GameObject* Engine::FindGameObject(const std::string& name) {
    std::vector<Scene*> scenes = LoadedScenes();
    for (Scene* s : scenes)
        for (GameObject* root : s->GetRootGameObjects()) {
            GameObject* found = nullptr;
            root->ForEachInTree([&](GameObject& o) {
                if (!found && o.Name() == name && o.ActiveInHierarchy()) found = &o;
            });
            if (found) return found;
        }
    return nullptr;
}

Scene* Engine::ActiveScene() { return S().active; }
Scene* Engine::PersistentScene() { return S().persistent.get(); }
Scene* Engine::TemplateScene() { return S().templates.get(); }

std::vector<Scene*> Engine::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : S().scenes) out.push_back(s.get());
    out.push_back(S().persistent.get());
    return out;
}

Scene* Engine::CreateScene(const std::string& name) {
    auto& s = S();
    s.scenes.emplace_back(new Scene(name, s.nextSceneHandle++, true));
    return s.scenes.back().get();
}

void Engine::SetActiveScene(Scene* scene) {
    if (scene) S().active = scene;
}

void Engine::SetSceneRunning(Scene* scene, bool running) {
    scene->running_ = running;
    for (auto& root : scene->roots_) root->RefreshActiveInHierarchy();
}

void Engine::UnloadScene(Scene* scene) {
    auto& s = S();
    if (!scene || scene == s.persistent.get() || scene == s.templates.get()) return;
    DestroyAllRoots(scene);
    scene->loaded_ = false;
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == scene; });
    if (it == s.scenes.end()) return;
    bool wasActive = s.active == scene;
    s.scenes.erase(it);
    if (wasActive) s.active = s.scenes.empty() ? nullptr : s.scenes.back().get();
    if (!s.active) {
        s.scenes.emplace_back(new Scene("", s.nextSceneHandle++, true));
        s.active = s.scenes.back().get();
    }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->Name() + "'");
        return;
    }
    if (object->GetScene() == S().templates.get()) return;
    const bool wasRunning = object->ActiveInHierarchy();
    object->MoveToScene(S().persistent.get());
    // Taken out of a scene still being built, the object runs from now on.
    if (!wasRunning && object->ActiveInHierarchy()) SyncTree(*object);
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed() || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    S().destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->IsDestroyed() || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    S().destroyComponents.emplace_back(component);
}

void Engine::RunDestroyHooks(Component& c) {
    if (!TakeDestroyHooks(c)) return;
    Ref<Component> ref(&c);
    StopRoutines(&c);
    Tweens::KillAll(&c);
    if (c.enableActive_) {
        c.enableActive_ = false;
        c.Rewalk();
        Component::staleLists_ |= c.listed_;
        InvokeHook(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (ref && c.created_) InvokeHook(c, "OnDestroy", [&c] { c.OnDestroy(); });
}

void Engine::Phases::RunTreeDestroyHooks(GameObject& object) {
    std::vector<Ref<GameObject>> tree;
    CollectTree(object, tree);
    for (auto& o : tree) {
        if (!o) continue;
        DelayedCalls::CancelOwner(o.Get());
        Tweens::KillAll(o.Get());
        std::vector<Ref<Component>> comps;
        for (auto& c : o->Components()) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c) Engine::RunDestroyHooks(*c);
    }
}

// Destroys a scene's roots with their hooks, and whatever those hooks add to the scene.
void Engine::DestroyAllRoots(Scene* scene) {
    if (!scene) return;
    for (int pass = 0; pass < 8 && scene->RootCount() > 0; ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (GameObject* root : scene->GetRootGameObjects()) roots.emplace_back(root);
        for (auto& root : roots)
            if (root) DestroyImmediate(root.Get());
    }
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    Ref<GameObject> ref(object);
    Phases::RunTreeDestroyHooks(*object);
    if (!ref) return;
    auto self = object->DetachFromOwner();
    // `self` frees the tree here; its destructor marks every Ref to it as none.
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return 0;
    const bool attached = owner && owner->owner_;
    if (!attached || !owner->gameObject().ActiveInHierarchy() || owner->destroyedHooksRun_) {
        const std::string name = attached ? owner->gameObject().Name() : std::string("?");
        Log::Error("Routine couldn't be started because the object '" + name + "' is " +
                   (attached && owner->destroyedHooksRun_ ? "being destroyed" : "inactive"));
        h.destroy();
        return 0;
    }
    auto& s = S();
    auto r = std::make_shared<RunningRoutine>(RunningRoutine{s.nextRoutine++, h, Ref<Component>(owner), Time::frameCount()});
    s.routines.push_back(r);
    // The routine runs at once up to its first wait.
    if (!Resume(*r)) {
        FinishRoutine(*r);
        PruneRoutines();
    }
    return r->id;
}

void Engine::StopRoutine(RoutineHandle handle) {
    StopRoutinesWhere([handle](const RunningRoutine& r) { return r.id == handle; });
}

void Engine::StopRoutines(Component* owner) {
    StopRoutinesWhere([owner](const RunningRoutine& r) { return r.owner.Raw() == owner; });
}

size_t Engine::RoutineCount() {
    size_t n = 0;
    for (auto& r : S().routines) n += r->handle && !r->stopRequested ? 1 : 0;
    return n;
}

namespace {
void RunRoutines() {
    // Routines started while this runs wait for the next frame.
    auto snapshot = S().routines;
    const int64_t frame = Time::frameCount();
    for (auto& r : snapshot) {
        if (!r->handle) continue;
        if (!r->owner || !r->owner->gameObject().ActiveInHierarchy()) {
            FinishRoutine(*r);
            continue;
        }
        if (r->suspendedFrame >= frame) continue;
        switch (CheckWait(*r)) {
            case WaitState::Waiting: continue;
            case WaitState::Failed: FinishRoutine(*r); continue;
            case WaitState::Due: break;
        }
        if (!Resume(*r)) FinishRoutine(*r);
    }
    PruneRoutines();
}

// Every component live when the walk begins, in creation order. Components made meanwhile are
// appended to the list and left to the next walk; none leaves the list before the end of the
// frame, so walking by index sees exactly what a copy of the list would, without the copy.
template <class Fn>
void ForEachLive(const char* hook, Fn&& fn) {
    auto& components = S().components;
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* raw = components[i].Get();
        if (!raw || !raw->IsActiveAndEnabled()) continue;
        Guarded(*raw, hook, [&] { fn(*raw); });
    }
}

// One per-frame step over its list: the started, live components registered before the walk
// began, in registration order, as a walk over every component would find them. One made live
// during the walk is put in its place in the list: reached if that place is still ahead.
constexpr size_t kStepAhead = 4;
// Asks for the lines of the component's fields the walk reads (a component need not start on
// a line); never reads them.
void Ahead(const Component* c) {
    __builtin_prefetch(c);
    __builtin_prefetch(reinterpret_cast<const char*>(c) + 63);
}

template <class Fn>
void WalkStep(StepList& list, uint8_t skip, const char* hook, Fn&& fn) {
    const uint64_t end = S().nextOrder;
    const bool outer = !list.walking;
    const size_t saved = list.cursor;
    list.walking = true;
    // Only a hook can change the list (put an entry before the cursor, or make it grow): the
    // cursor is handed over to the list for each call and taken back after it, and between calls
    // the walk keeps it and the list's extent to itself.
    const StepList::Entry* items = list.items.data();
    size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        // The components of a large board lie far apart and are met once a frame: ask for the
        // ones a few entries ahead while this one runs.
        if (i + kStepAhead < count)
            if (const Component* ahead = items[i + kStepAhead].component) Ahead(ahead);
        const StepList::Entry& e = items[i];
        if (e.order >= end) break;
        Component* raw = e.component;
        if (!raw || !Engine::StepDue(*raw, skip)) continue;
        list.cursor = i;
        Guarded(*raw, hook, [&] { fn(*raw); });
        i = list.cursor;
        items = list.items.data();
        count = list.items.size();
    }
    if (outer) list.walking = false;
    else list.cursor = saved;
}

}  // namespace

void Engine::Phases::RunStarts() {
    // Components made during a Start get theirs in the same pass.
    auto& s = S();
    // The pending list holds every live component not yet started, in registration order; one
    // made live during a pass is put in its place: reached by this pass if that place is still
    // ahead, else by the next.
    auto& list = s.starts;
    for (int guard = 0; guard < 64 && s.startsPending; ++guard) {
        s.startsPending = false;
        // A Start that steps the engine walks the list again inside the outer pass.
        const bool outer = !list.walking;
        const size_t saved = list.cursor;
        list.walking = true;
        // Components made during a Start are appended and reached by this same walk.
        for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) {
            Component* raw = list.items[list.cursor].component;
            if (!raw || !raw->IsActiveAndEnabled() || raw->HasStarted()) continue;
            Engine::MarkStarted(*raw);
            Guarded(*raw, "Start", [raw] { Engine::CallHook(*raw, Engine::Hook::Start); });
        }
        if (!outer) {
            list.cursor = saved;
            continue;
        }
        list.walking = false;
        std::erase_if(list.items, [](const StepList::Entry& e) {
            Component* c = e.component;
            if (c && c->enableActive_ && !c->started_) return false;
            if (c) c->listed_ &= static_cast<uint8_t>(~Component::kStart);
            return true;
        });
    }
}

void Engine::Phases::EndOfFrame() {
    auto& s = S();
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        auto comps = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        auto objs = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (auto& c : comps) {
            if (!c) continue;
            Engine::RunDestroyHooks(*c);
            if (c) Engine::RemoveComponent(*c);
        }
        for (auto& o : objs)
            if (o) Engine::DestroyImmediate(o.Get());
    }
    if (componentsGone) {
        componentsGone = false;
        std::erase_if(s.components, [](const Ref<Component>& c) { return !c; });
    }
    Engine::PruneLists();
}

void Engine::Phases::RunQuit() {
    ForEachLive("OnApplicationQuit", [](Component& c) { Engine::CallHook(c, Engine::Hook::OnApplicationQuit); });
    for (Scene* scene : Engine::LoadedScenes()) Engine::DestroyAllRoots(scene);
    Phases::EndOfFrame();
}

void Engine::Step(double dt) {
    auto& s = S();
    if (!(dt >= 0)) dt = 0;  // negative or not a number
    struct InStep {
        bool& flag;
        explicit InStep(bool& f) : flag(f) { flag = true; }
        ~InStep() { flag = false; }
    } inStep(s.inStep);
    auto& t = Time::s_;
    t.frameCount++;
    t.unscaledDelta = dt;
    t.delta = dt * t.timeScale;
    t.time += t.delta;
    t.unscaledTime += dt;
    t.realtime += dt;

    SceneManager::ProcessPendingLoads();
    Phases::RunStarts();
    t.fixedAccumulator += t.delta;
    while (t.fixedAccumulator + Time::kEpsilon >= Time::kFixedDelta) {
        t.fixedAccumulator -= Time::kFixedDelta;
        t.fixedTime += Time::kFixedDelta;
        t.inFixedStep = true;
        WalkStep(s.fixedUpdates, Component::kNoFixedUpdate, "FixedUpdate", [](Component& c) { CallHook(c, Hook::FixedUpdate); });
        t.inFixedStep = false;
    }
    WalkStep(s.updates, Component::kNoUpdate, "Update", [](Component& c) { CallHook(c, Hook::Update); });
    RunRoutines();
    DelayedCalls::Update();
    Tweens::Update();
    AnimationTextures::Update();
    WalkStep(s.lateUpdates, Component::kNoLateUpdate, "LateUpdate", [](Component& c) { CallHook(c, Hook::LateUpdate); });
    Phases::EndOfFrame();
    if (s.quitPending) {
        s.quitPending = false;
        Phases::RunQuit();
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLive(
        "OnApplicationPause", [paused](Component& c) { CallHook(c, paused ? Hook::Pause : Hook::Resume); });
}

void Engine::Quit() {
    auto& s = S();
    if (s.quitting) return;
    s.quitting = true;
    // Inside a frame the objects that asked (and the phase walking them) are still in use.
    if (s.inStep) {
        s.quitPending = true;
        return;
    }
    Phases::RunQuit();
}

bool Engine::IsQuitting() { return S().quitting; }

void Engine::RegisterReset(std::function<void()> reset) { ResetHooks().push_back(std::move(reset)); }

void RegisterEngineReset(std::function<void()> reset) { Engine::RegisterReset(std::move(reset)); }

void Engine::Reset() {
    auto& s = S();
    auto routines = std::move(s.routines);
    s.routines.clear();
    for (auto& r : routines) FinishRoutine(*r);
    DelayedCalls::Reset();
    Tweens::Reset();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.components.clear();
    for (StepList* list : {&s.updates, &s.lateUpdates, &s.fixedUpdates, &s.starts}) {
        // Whatever outlives the reset is on no list of the next start.
        for (auto& e : list->items)
            if (e.component) e.component->listed_ = 0;
        list->items.clear();
        list->cursor = 0;
        list->walking = false;
    }
    s.nextOrder = 1;
    // Freed without hooks: a clean start, not a quit.
    s.scenes.clear();
    s.persistent.reset();
    s.templates.reset();
    s.active = nullptr;
    s.started = false;
    s.startsPending = true;
    s.quitting = false;
    s.quitPending = false;
    s.nextRoutine = 1;
    s.nextSceneHandle = 1;
    Time::s_ = TimeState{};
    InstanceCounter() = 1;
    S();
    Resources::Reset();
    Application::ResetState();
    Trace::Clear();
    AnimationTextures::Reset();
    SceneManager::Reset();
    ComponentRegistry::Reset();
    for (auto& hook : ResetHooks()) hook();
}

}  // namespace gatehold::platform
