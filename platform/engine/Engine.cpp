#include "platform/engine/Engine.h"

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

namespace gatehold::platform {
namespace {
struct RunningRoutine {
    RoutineHandle id;
    Routine::Handle handle;
    Ref<Component> owner;
    int64_t suspendedFrame;
};

struct State {
    std::vector<std::unique_ptr<Scene>> scenes;  // running scenes in load order
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> templates;
    Scene* active = nullptr;
    std::vector<Ref<Component>> components;  // creation order
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<RunningRoutine> routines;
    RoutineHandle nextRoutine = 1;
    int nextSceneHandle = 1;
    bool quitting = false;
    bool started = false;
};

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

void DestroyRoutine(RunningRoutine& r) {
    if (r.handle) r.handle.destroy();
    r.handle = nullptr;
}

// Resumes a routine; answers whether it is still running.
bool Resume(RunningRoutine& r) {
    r.handle.promise().wait = nullptr;
    r.handle.resume();
    if (auto error = r.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("Routine on '" + (r.owner ? ObjectName(*r.owner) : std::string("?")) + "' failed: " + e.what());
        } catch (...) {
            Log::Error("Routine failed with an unknown error");
        }
        return false;
    }
    if (r.handle.done()) return false;
    r.suspendedFrame = Time::frameCount();
    return true;
}

void StopRoutinesWhere(const std::function<bool(const RunningRoutine&)>& pred) {
    auto& s = S();
    for (auto& r : s.routines)
        if (r.handle && pred(r)) DestroyRoutine(r);
    std::erase_if(s.routines, [](const RunningRoutine& r) { return !r.handle; });
}

void CollectTree(GameObject& root, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&root);
    for (GameObject* c : root.Children()) CollectTree(*c, out);
}

}  // namespace

int32_t Engine::NextInstanceId() { return InstanceCounter()++; }

Object::Object() : instanceId_(Engine::NextInstanceId()), life_(std::make_shared<LifeToken>()) {}
Object::~Object() { life_->destroyed = true; }

void Engine::InvokeHook(Component& component, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(component.TypeName()) + "." + hook + " on '" + ObjectName(component) + "' threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(component.TypeName()) + "." + hook + " on '" + ObjectName(component) +
                   "' threw an unknown error");
    }
}

void Engine::RegisterComponent(Component& component) { S().components.emplace_back(&component); }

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

void Engine::MarkStarted(Component& c) { c.started_ = true; }

bool Engine::TakeDestroyHooks(Component& c) {
    if (c.destroyedHooksRun_) return false;
    c.destroyedHooksRun_ = true;
    return true;
}

void Engine::RemoveComponent(Component& c) {
    auto& list = c.gameObject().components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::SyncComponent(Component& c) {
    if (c.IsDestroyed() || c.destroyedHooksRun_) return;
    GameObject& go = c.gameObject();
    if (go.ActiveInHierarchy() && !c.created_) {
        c.created_ = true;
        InvokeHook(c, "OnCreated", [&] { c.OnCreated(); });
        if (c.IsDestroyed() || c.destroyedHooksRun_) return;
    }
    bool want = c.created_ && c.enabled_ && go.ActiveInHierarchy();
    if (want && !c.enableActive_) {
        c.enableActive_ = true;
        InvokeHook(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.enableActive_) {
        c.enableActive_ = false;
        InvokeHook(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Engine::SyncTree(GameObject& root) {
    std::vector<Ref<GameObject>> tree;
    CollectTree(root, tree);
    for (auto& o : tree) {
        if (!o) continue;
        if (!o->ActiveInHierarchy()) {
            DelayedCalls::CancelOwner(o.Get());
            GameObject* raw = o.Get();
            StopRoutinesWhere([raw](const RunningRoutine& r) { return r.owner.Raw() && &r.owner.Raw()->gameObject() == raw; });
        }
        std::vector<Ref<Component>> comps;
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

void Engine::SetSceneRunning(Scene* scene, bool running) { scene->running_ = running; }

void Engine::UnloadScene(Scene* scene) {
    auto& s = S();
    if (!scene || scene == s.persistent.get() || scene == s.templates.get()) return;
    for (GameObject* root : scene->GetRootGameObjects()) DestroyImmediate(root);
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
    object->MoveToScene(S().persistent.get());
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

namespace {
void RunDestroyHooks(GameObject& object) {
    std::vector<Ref<GameObject>> tree;
    CollectTree(object, tree);
    for (auto& o : tree) {
        if (!o) continue;
        DelayedCalls::CancelOwner(o.Get());
        Tweens::KillAll(o.Get());
        std::vector<Ref<Component>> comps;
        for (auto& c : o->Components()) comps.emplace_back(c.get());
        for (auto& c : comps) {
            if (!c || !Engine::TakeDestroyHooks(*c)) continue;
            Engine::StopRoutines(c.Get());
            bool wasLive = c->IsActiveAndEnabled();
            bool created = c->IsCreated();
            Component* raw = c.Get();
            if (wasLive) Engine::InvokeHook(*raw, "OnDisable", [raw] { Engine::CallHook(*raw, Engine::Hook::OnDisable); });
            if (created && c) Engine::InvokeHook(*raw, "OnDestroy", [raw] { Engine::CallHook(*raw, Engine::Hook::OnDestroy); });
        }
    }
}
}  // namespace

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    Ref<GameObject> ref(object);
    RunDestroyHooks(*object);
    if (!ref) return;
    auto self = object->DetachFromOwner();
    // `self` frees the tree here; its destructor marks every Ref to it as none.
}

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return 0;
    if (!owner || !owner->gameObject().ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + (owner ? owner->gameObject().Name() : std::string("?")) +
                   "' is inactive");
        h.destroy();
        return 0;
    }
    auto& s = S();
    RunningRoutine r{s.nextRoutine++, h, Ref<Component>(owner), Time::frameCount()};
    RoutineHandle id = r.id;
    // The routine runs at once up to its first wait.
    if (Resume(r)) {
        s.routines.push_back(r);
    } else {
        DestroyRoutine(r);
    }
    return id;
}

void Engine::StopRoutine(RoutineHandle handle) {
    StopRoutinesWhere([handle](const RunningRoutine& r) { return r.id == handle; });
}

void Engine::StopRoutines(Component* owner) {
    StopRoutinesWhere([owner](const RunningRoutine& r) { return r.owner.Raw() == owner; });
}

size_t Engine::RoutineCount() { return S().routines.size(); }

namespace {
void RunRoutines() {
    auto& s = S();
    std::vector<RoutineHandle> ids;
    for (auto& r : s.routines) ids.push_back(r.id);
    const int64_t frame = Time::frameCount();
    for (RoutineHandle id : ids) {
        auto it = std::find_if(s.routines.begin(), s.routines.end(), [id](auto& r) { return r.id == id; });
        if (it == s.routines.end() || !it->handle) continue;
        if (!it->owner || !it->owner->gameObject().ActiveInHierarchy()) {
            DestroyRoutine(*it);
            continue;
        }
        if (it->suspendedFrame >= frame) continue;
        auto& wait = it->handle.promise().wait;
        if (wait && !wait()) continue;
        RunningRoutine copy = *it;
        bool running = Resume(copy);
        // Resume may have started or stopped routines: find this one again.
        it = std::find_if(s.routines.begin(), s.routines.end(), [id](auto& r) { return r.id == id; });
        if (it == s.routines.end()) continue;
        if (!running) {
            DestroyRoutine(*it);
        } else {
            it->suspendedFrame = copy.suspendedFrame;
        }
    }
    std::erase_if(s.routines, [](const RunningRoutine& r) { return !r.handle; });
}

template <class Fn>
void ForEachLive(const char* hook, Fn&& fn, bool needStarted = true) {
    auto snapshot = S().components;
    for (auto& c : snapshot) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (needStarted && !c->HasStarted()) continue;
        Component* raw = c.Get();
        Engine::InvokeHook(*raw, hook, [&] { fn(*raw); });
    }
}

void RunStarts() {
    // Components made during a Start get theirs in the same pass.
    for (int guard = 0; guard < 64; ++guard) {
        bool any = false;
        auto snapshot = S().components;
        for (auto& c : snapshot) {
            if (!c || !c->IsActiveAndEnabled() || c->HasStarted()) continue;
            any = true;
            Engine::MarkStarted(*c);
            Component* raw = c.Get();
            Engine::InvokeHook(*raw, "Start", [raw] { Engine::CallHook(*raw, Engine::Hook::Start); });
        }
        if (!any) break;
    }
}

void EndOfFrame() {
    auto& s = S();
    while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
        auto comps = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        auto objs = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (auto& c : comps) {
            if (!c) continue;
            Component* raw = c.Get();
            Engine::StopRoutines(raw);
            if (Engine::TakeDestroyHooks(*raw)) {
                if (raw->IsActiveAndEnabled())
                    Engine::InvokeHook(*raw, "OnDisable", [raw] { Engine::CallHook(*raw, Engine::Hook::OnDisable); });
                if (c && raw->IsCreated())
                    Engine::InvokeHook(*raw, "OnDestroy", [raw] { Engine::CallHook(*raw, Engine::Hook::OnDestroy); });
            }
            if (c) Engine::RemoveComponent(*raw);
        }
        for (auto& o : objs)
            if (o) Engine::DestroyImmediate(o.Get());
    }
    std::erase_if(s.components, [](const Ref<Component>& c) { return !c; });
}
}  // namespace

void Engine::Step(double dt) {
    auto& s = S();
    if (dt < 0) dt = 0;
    auto& t = Time::s_;
    t.frameCount++;
    t.unscaledDelta = dt;
    t.delta = dt * t.timeScale;
    t.time += t.delta;
    t.unscaledTime += dt;
    t.realtime += dt;

    SceneManager::ProcessPendingLoads();
    RunStarts();
    t.fixedAccumulator += t.delta;
    while (t.fixedAccumulator + Time::kEpsilon >= Time::kFixedDelta) {
        t.fixedAccumulator -= Time::kFixedDelta;
        t.fixedTime += Time::kFixedDelta;
        ForEachLive("FixedUpdate", [](Component& c) { CallHook(c, Hook::FixedUpdate); });
    }
    ForEachLive("Update", [](Component& c) { CallHook(c, Hook::Update); });
    RunRoutines();
    DelayedCalls::Update();
    Tweens::Update();
    AnimationTextures::Update();
    ForEachLive("LateUpdate", [](Component& c) { CallHook(c, Hook::LateUpdate); });
    EndOfFrame();
    (void)s;
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLive(
        "OnApplicationPause", [paused](Component& c) { CallHook(c, paused ? Hook::Pause : Hook::Resume); }, false);
}

void Engine::Quit() {
    auto& s = S();
    if (s.quitting) return;
    s.quitting = true;
    ForEachLive("OnApplicationQuit", [](Component& c) { CallHook(c, Hook::OnApplicationQuit); }, false);
    std::vector<Scene*> scenes = LoadedScenes();
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects()) DestroyImmediate(root);
    EndOfFrame();
}

bool Engine::IsQuitting() { return S().quitting; }

void Engine::RegisterReset(std::function<void()> reset) { ResetHooks().push_back(std::move(reset)); }

void Engine::Reset() {
    auto& s = S();
    for (auto& r : s.routines) DestroyRoutine(r);
    s.routines.clear();
    DelayedCalls::Reset();
    Tweens::Reset();
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.components.clear();
    // Freed without hooks: a clean start, not a quit.
    s.scenes.clear();
    s.persistent.reset();
    s.templates.reset();
    s.active = nullptr;
    s.started = false;
    s.quitting = false;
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
