#pragma once
// One settings asset per type, loaded on first use from "GameAssets/" + the type's name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/boot/AssetFailures.h"
#include "framework/boot/SingletonMono.h"
#include "platform/JsonVisit.h"
#include "platform/Log.h"
#include "platform/engine/EngineReset.h"
#include "platform/engine/Resources.h"

namespace gatehold {

// Declares the type name a settings asset is stored under.
#define GATEHOLD_ASSET(Name)                         \
public:                                              \
    static constexpr const char* kTypeName = #Name;  \
                                                     \
private:

// Tells the trace that a settings asset was read, with the length of each of its lists, so a run
// shows what content it booted with.
void TraceSettingsAssetLoaded(const std::string& typeName, const nlohmann::json& data);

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
    // The asset when it has been loaded already; none otherwise, without trying to load it
    // (checks that look across assets use it, so as not to report another asset's absence).
    static T* Loaded() { return Statics().instance.get(); }
    // Loads the asset again, replacing the instance (by none when it is missing).
    static void Reload() { Load(); }
    static std::string ResourcePath() {
        // Appended rather than `std::string(...) + name`, whose inlined copy GCC 12's Release
        // build misreads as out of bounds.
        std::string path = "GameAssets/";
        path += T::kTypeName;
        return path;
    }
    // Why the last load failed ("" after a good one).
    static const std::string& LastFailure() { return Statics().lastFailure; }
    // Every fault of reading the resource afresh, in reading order; a load fails with the first.
    // None when it reads, just one when it is missing or not JSON. The instance is left as it is.
    static platform::JsonReadErrors ReadErrors() {
        platform::JsonReadErrors errors;
        try {
            if (!Read(&errors)) errors.push_back(NotFound());
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
        return errors;
    }

private:
    struct State {
        std::unique_ptr<T> instance;
        // Replaced instances stay alive until the process resets: callers may still hold them.
        std::vector<std::unique_ptr<T>> replaced;
        // The last failure logged, so that callers asking on every use do not flood the log,
        // while a different failure (the file now broken instead of missing) is still reported.
        std::string lastFailure;
    };
    static State& Statics() {
        static State s;
        static const bool registered = [] {
            platform::RegisterEngineReset([] { Statics() = State{}; });
            return true;
        }();
        (void)registered;
        return s;
    }

    static void Fail(const std::string& message) {
        auto& s = Statics();
        if (s.lastFailure != message) platform::Log::Error(message);
        s.lastFailure = message;
        AssetFailures::Failed(ResourcePath(), message);
        Replace(nullptr);
    }
    static void Replace(std::unique_ptr<T> next) {
        auto& s = Statics();
        if (s.instance) s.replaced.push_back(std::move(s.instance));
        s.instance = std::move(next);
    }

    static std::string NotFound() { return "Settings asset not found: " + ResourcePath(); }
    // The asset as its resource holds it, or none when there is no resource. A fault throws, or
    // with `errors` is noted there while the read goes on. `source`, when given, keeps the JSON
    // the asset was read from.
    static std::unique_ptr<T> Read(platform::JsonReadErrors* errors, std::optional<nlohmann::json>* source = nullptr) {
        std::optional<nlohmann::json> local;
        auto& data = source ? *source : local;
        data = platform::Resources::LoadJson(ResourcePath());
        if (!data) return nullptr;
        auto loaded = std::make_unique<T>();
        if constexpr (requires(platform::JsonReader& r) { loaded->Visit(r); }) {
            platform::ReadJson(*data, *loaded, ResourcePath() + ".json", errors);
        }
        return loaded;
    }

    static void Load() {
        std::unique_ptr<T> loaded;
        std::optional<nlohmann::json> data;
        try {
            loaded = Read(nullptr, &data);
            if (!loaded) return Fail(NotFound());
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
        Statics().lastFailure.clear();
        AssetFailures::Loaded(ResourcePath());
        Replace(std::move(loaded));
        TraceSettingsAssetLoaded(T::kTypeName, *data);
        if constexpr (HasPublicInit<T>) Statics().instance->Init();
    }
};

// The resource paths of those of the assets that are not available now (each is loaded when it
// has not been yet): what a user-data block that prunes against them must not be judged by.
template <class... Assets>
std::vector<std::string> UnavailableAssets() {
    std::vector<std::string> missing;
    ((Assets::Ins() ? void() : missing.push_back(Assets::ResourcePath())), ...);
    return missing;
}

}  // namespace gatehold
