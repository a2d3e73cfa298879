#pragma once
// What the screen tests share: the widget tests' player (100 coins, music on), the game's
// component types, and the boot scene's UI root (a master canvas at the design size holding the
// view and dialog managers) with a music controller. Layout files are registered as prefabs.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameTypes.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "presentation/audio/MusicController.h"
#include "presentation/views/DialogManager.h"
#include "presentation/views/ViewManager.h"
#include "tests/presentation/WidgetFixture.h"

namespace gatehold::test {

class UiScreenFixture : public WidgetFixture {
public:
    static std::filesystem::path ShippedConfig() { return std::filesystem::path(GATEHOLD_CONFIG_DIR); }
    static std::filesystem::path TestsDir() { return ShippedConfig().parent_path() / "tests"; }

protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        RegisterGameTypes();
    }

    // The UI root; call once the prefabs the screens need are registered.
    void BuildUiRoot() {
        platform::GameObject::Create("Music")->AddComponent<MusicController>();
        platform::GameObject* ui = platform::GameObject::Create("UI");
        ui->AddComponent<platform::Canvas>([](platform::Canvas& c) { c.master = true; });
        ui->AddComponent<platform::CanvasScaler>();
        views_ = Stretched("Views", ui)->AddComponent<ViewManager>();
        Stretched("Dialogs", ui)->AddComponent<DialogManager>();
        Frame();
    }

    static platform::GameObject* Stretched(const std::string& name, platform::GameObject* parent) {
        platform::GameObject* object = platform::GameObject::Create(name, parent);
        object->AddComponent<platform::RectTransform>()->Stretch();
        return object;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A layout file as the prefab at `resource`, its errors named after the file.
    static void RegisterPrefabFile(const std::string& resource, const std::filesystem::path& file) {
        auto data = nlohmann::json::parse(ReadFile(file));
        const std::string where = file.filename().string();
        platform::Resources::RegisterPrefab(resource, [data, where](platform::GameObject& root) {
            platform::FillObjectFromData(root, data, where);
        });
    }

    ViewManager* views_ = nullptr;
};

}  // namespace gatehold::test
