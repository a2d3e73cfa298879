#include "app/LayoutContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/SceneContentCheck.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "presentation/views/LayoutParts.h"
#include "progression/ChestAsset.h"
#include "progression/chests/OpenChestAnimDialog.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;

// "EndgameView/Panel/Next", from the layout's root.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// The resource paths of the layouts ("UI/Views/MainView"), sorted so the report reads the same
// on every machine.
std::vector<std::string> LayoutPaths() {
    std::vector<std::string> paths;
    const fs::path prefabs = fs::path(platform::Resources::ConfigRoot()) / "Prefabs";
    std::error_code error;
    if (!fs::is_directory(prefabs / "UI", error)) return paths;
    for (fs::recursive_directory_iterator it(prefabs / "UI", error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
        fs::path relative = fs::relative(it->path(), prefabs, error);
        if (error) continue;
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

AssetReport CheckLayouts() {
    AssetReport report{"Prefabs/UI", "", {}, ""};
    size_t layouts = 0;
    size_t needing = 0;
    LoggedErrors logged(report.errors);
    for (const std::string& path : LayoutPaths()) {
        const std::string file = "Prefabs/" + path + ".json";
        GameObject* root = platform::Resources::LoadPrefab(path);
        if (!root) {
            report.errors.push_back(file + ": does not build (see the lines above)");
            continue;
        }
        ++layouts;
        std::vector<GameObject*> objects{root};
        for (size_t i = 0; i < objects.size(); ++i)
            for (GameObject* child : objects[i]->Children()) objects.push_back(child);
        for (const GameObject* object : objects)
            for (const auto& component : object->Components()) {
                const auto* parts = dynamic_cast<const LayoutParts*>(component.get());
                if (!parts) continue;
                ++needing;
                std::vector<std::string> missing;
                parts->MissingParts(missing);
                for (const std::string& field : missing)
                    report.errors.push_back(file + ": " + PathOf(*object) + ": " + component->TypeName() + "." + field +
                                            " names no part of the layout: the " + component->TypeName() +
                                            " cannot work without it");
            }
        // The opening pictures name chests; a chest asset that did not load is its own report.
        if (const ChestAsset* chests = ChestAsset::Ins())
            for (const GameObject* object : objects)
                if (const auto* opening = object->GetComponent<OpenChestAnimDialog>())
                    for (const std::string& problem : opening->UnknownChests(*chests))
                        report.errors.push_back(file + ": " + PathOf(*object) + ": OpenChestAnimDialog." + problem);
    }
    report.counts = std::to_string(layouts) + " layouts, " + std::to_string(needing) + " components checked for their parts";
    return report;
}

}  // namespace gatehold
