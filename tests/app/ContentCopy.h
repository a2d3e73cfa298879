#pragma once
// A copy of the shipped config folder for a test to break, and the content check run over it.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tests/app/ProgramRunner.h"
#include "platform/FileSystem.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::test {

// The object at `path` ("Coop/Deck/Hero3") below a layout's root (the root for ""); a missing
// object throws, failing the test.
inline nlohmann::json& LayoutObject(nlohmann::json& root, const std::string& path) {
    nlohmann::json* object = &root;
    for (size_t start = 0; start < path.size();) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        nlohmann::json* next = nullptr;
        if (object->contains("children"))
            for (nlohmann::json& child : (*object)["children"])
                if (child.value("name", "") == name) next = &child;
        if (!next) throw std::runtime_error("no object " + name + " in " + path);
        object = next;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return *object;
}

// The first component of `type` in the tree under `object`, itself included; a missing one
// throws, failing the test.
inline nlohmann::json& LayoutComponent(nlohmann::json& object, const std::string& type) {
    const std::function<nlohmann::json*(nlohmann::json&)> find = [&](nlohmann::json& at) -> nlohmann::json* {
        if (at.contains("components"))
            for (nlohmann::json& component : at["components"])
                if (component.value("type", "") == type) return &component;
        if (at.contains("children"))
            for (nlohmann::json& child : at["children"])
                if (nlohmann::json* found = find(child)) return found;
        return nullptr;
    };
    nlohmann::json* found = find(object);
    if (!found) throw std::runtime_error("no component " + type);
    return *found;
}

class ShippedContentCopy {
public:
    // From the shipped folder itself, not the process's config root: a check run with --config
    // leaves the root pointing at the folder it checked, so a second copy taken in the same test
    // would copy the first one.
    ShippedContentCopy() {
        std::filesystem::copy(GATEHOLD_CONFIG_DIR, folder_.Path(), std::filesystem::copy_options::recursive);
    }

    // Rewrites the copy's JSON file `name` ("Localization.json") with what `edit` made of it.
    void EditFile(const std::string& name, const std::function<void(nlohmann::json&)>& edit) const {
        const std::filesystem::path file = folder_ / name;
        // A missing file throws, failing the test, instead of parsing nothing.
        nlohmann::json content = nlohmann::json::parse(platform::FileSystem::ReadFile(file).value());
        edit(content);
        Put(file, content.dump(1));
    }
    // GameAssets/<asset>.json.
    void Edit(const std::string& asset, const std::function<void(nlohmann::json&)>& edit) const {
        EditFile("GameAssets/" + asset + ".json", edit);
    }
    // Prefabs/UI/<file> ("Views/MainView.json").
    void EditLayout(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const {
        EditFile("Prefabs/UI/" + file, edit);
    }
    // `gatehold content check` over the copy.
    ProgramResult Check() const { return Gatehold({"content", "check", "--config", folder_.Path().string()}); }

    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
};

}  // namespace gatehold::test
