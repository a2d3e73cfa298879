#pragma once
// One settings asset per type, loaded on first use from "GameAssets/" + the type's name.
#include <memory>
#include <string>

#include "framework/SingletonMono.h"
#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold {

// Declares the type name a settings asset is stored under.
#define GATEHOLD_ASSET(Name)                         \
public:                                              \
    static constexpr const char* kTypeName = #Name;  \
                                                     \
private:

template <class T>
class SingletonScriptObject {
public:
    virtual ~SingletonScriptObject() = default;

    // The asset, or none when its resource is missing or broken (looked for again next time).
    static T* Ins() {
        auto& s = Statics();
        if (!s.instance) Load();
        return s.instance.get();
    }
    // Loads the asset again, replacing the instance (by none when it is missing).
    static void Reload() { Load(); }
    static std::string ResourcePath() { return std::string("GameAssets/") + T::kTypeName; }

private:
    struct State {
        std::unique_ptr<T> instance;
        bool reportedMissing = false;
    };
    static State& Statics() {
        static State s;
        static const bool registered = [] {
            platform::Engine::RegisterReset([] { Statics() = State{}; });
            return true;
        }();
        (void)registered;
        return s;
    }

    static void Load() {
        auto& s = Statics();
        const std::string path = ResourcePath();
        std::unique_ptr<T> loaded;
        try {
            auto data = platform::Resources::LoadJson(path);
            if (!data) {
                // Said once per type: the callers ask on every use.
                if (!s.reportedMissing) platform::Log::Error("Settings asset not found: " + path);
                s.reportedMissing = true;
                s.instance.reset();
                return;
            }
            loaded = std::make_unique<T>();
            if constexpr (requires(platform::JsonReader& r) { loaded->Visit(r); }) {
                platform::ReadJson(*data, *loaded, path + ".json");
            }
        } catch (const std::exception& e) {
            if (!s.reportedMissing) platform::Log::Error(e.what());
            s.reportedMissing = true;
            s.instance.reset();
            return;
        }
        s.instance = std::move(loaded);
        if constexpr (HasPublicInit<T>) s.instance->Init();
    }
};

}  // namespace gatehold
