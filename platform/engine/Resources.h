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
    // A fresh object tree, as a child of `parent` or a root of the active scene, named after the
    // original with "(Clone)": built again from the prefab that `original` was made from, or, for
    // any other object, a deep copy of it as it stands (see CopyObjectTree). It starts where the
    // original is in the world, or, under a parent without `worldPositionStays`, with the
    // original's local placement. Its hooks run as it joins the scene.
    static GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr, bool worldPositionStays = false);
    static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
    // Builds the prefab at `path` into `root` (a layout's child that names a prefab); false, with
    // the reason in `error`, when there is no such prefab, it fails to build, or it would contain
    // itself.
    static bool FillFromPrefab(const std::string& path, GameObject& root, std::string& error);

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
