#pragma once
// One live instance per scene-component type for the whole run, reached by type.
#include <mutex>
#include <string>

#include "platform/Log.h"
#include "platform/engine/Engine.h"

namespace gatehold {

// Checked at namespace scope, so only a public parameterless Init counts.
template <class T>
concept HasPublicInit = requires(T& t) { t.Init(); };

template <class T>
class SingletonMono : public platform::Component {
public:
    // The instance of T: found in the loaded scenes or made on a new object that survives scene
    // loads. None, with a warning, once an instance of T has been destroyed.
    static T* Ins() {
        auto& s = Statics();
        if (s.applicationIsQuitting) {
            platform::Log::Warning(std::string("[Singleton] Instance '") + T::kTypeName +
                                   "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // Scene components live on the main thread, and the frame asks for them constantly: once
        // there is an instance, it is the answer without the lock.
        if (T* live = s.instance.Get()) return live;
        std::lock_guard lock(s.lock);
        if (!s.instance) {
            auto found = platform::Engine::FindObjectsOfType<T>();
            s.instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                platform::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                    "the scene might fix it.");
                return s.instance.Get();
            }
            if (!s.instance) {
                auto* object = platform::GameObject::Create("");
                T* created = object->AddComponent<T>();
                s.instance = created;
                object->SetName(std::string("(singleton) ") + T::kTypeName);
                platform::Engine::DontDestroyOnLoad(object);
            } else {
                // Found before its own creation hook ran.
                if constexpr (HasPublicInit<T>) s.instance->Init();
                platform::Engine::DontDestroyOnLoad(&s.instance->gameObject());
            }
        }
        return s.instance.Get();
    }

    // Whether an instance exists now, without making one.
    static bool Exists() { return static_cast<bool>(Statics().instance); }

protected:
    // Subclasses that override these call the base first.
    void OnCreated() override {
        if (!gameObject().Parent()) platform::Engine::DontDestroyOnLoad(&gameObject());
        Statics().instance = platform::Engine::FindObjectOfType<T>();
        Init();
    }
    void OnDestroy() override { Statics().applicationIsQuitting = true; }
    virtual void Init() {}

private:
    struct State {
        platform::Ref<T> instance;
        bool applicationIsQuitting = false;
        // Recursive: an Init may reach its own type through Ins.
        std::recursive_mutex lock;
    };
    static State& Statics() {
        static State s;
        static const bool registered = [] {
            platform::Engine::RegisterReset([] {
                auto& st = Statics();
                st.instance.Reset();
                st.applicationIsQuitting = false;
            });
            return true;
        }();
        (void)registered;
        return s;
    }
};

}  // namespace gatehold
