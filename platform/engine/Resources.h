#pragma once
// Built-in resources: prefabs by resource path (factories registered by code, or object data in
// config/Prefabs/<path>.json) and JSON data under the config folder (settings assets, scenes).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace gatehold::platform {

class GameObject;

class Resources {
public:
    using PrefabBuilder = std::function<void(GameObject& root)>;

    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    static bool HasPrefab(const std::string& path);
    // The prefab's template object, built once and kept; none when there is no such prefab.
    static GameObject* LoadPrefab(const std::string& path);
    // A fresh object tree from the prefab that `original` was made from, as a child of `parent`
    // or a root of the active scene, named after the original with "(Clone)". It starts where the
    // original is in the world, or, under a parent without `worldPositionStays`, with the
    // original's local placement. Its hooks run as it joins the scene.
    static GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

    // The config folder; defaults to the shipped content.
    static void SetConfigRoot(const std::string& dir);
    static const std::string& ConfigRoot();
    // config/<resourcePath>.json: none when the file is missing; throws JsonReadError naming the
    // file when it is not valid JSON.
    static std::optional<nlohmann::json> LoadJson(const std::string& resourcePath);
    static std::string FilePath(const std::string& resourcePath);

    static void Reset();
};

}  // namespace gatehold::platform
