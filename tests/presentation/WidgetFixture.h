#pragma once
// What the widget tests share: the user-data folders of UserBlockFixture with a root definitions
// asset of two currencies and two item kinds, an item asset, a chest asset and timer rows; and
// small builders for the labels, images, buttons and progress bars a widget points at.
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/UserBlockFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/UIProgressBar.h"

namespace gatehold::test {

constexpr int32_t kCoin = 11;   // starts at 100, icon "UI/Icons/Coin"
constexpr int32_t kCash = 12;   // starts at 0, icon "UI/Icons/Cash"
constexpr int32_t kKnight = 5;  // a hero, owned once at start
constexpr int32_t kArcher = 6;  // a hero, not owned
constexpr int32_t kGoldChest = 31;

class WidgetFixture : public UserBlockFixture {
protected:
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteDefinitions(R"({
            "currencies": [
                {"id": 11, "name": "Coin", "initialValue": 100, "icon": "UI/Icons/Coin"},
                {"id": 12, "name": "Cash", "icon": "UI/Icons/Cash"}],
            "items": [{"id": 1, "name": "Hero"}, {"id": 2, "name": "Card Fragment"}]})");
        Put(config_ / "GameAssets/ItemAsset.json", R"({"items": [
            {"id": 5, "name": "Knight", "definitionId": 1, "initAmount": 1, "icon": "UI/Heroes/Knight"},
            {"id": 6, "name": "Archer", "definitionId": 1, "initAmount": 0, "icon": "UI/Heroes/Archer"},
            {"id": 7, "name": "Knight Fragment", "definitionId": 2, "initAmount": 3}]})");
        Put(config_ / "GameAssets/ChestAsset.json", R"({"chests": [
            {"id": 31, "name": "Gold", "displayName": "Gold Chest", "icon": "UI/Chests/Gold",
             "keyIcon": "UI/Chests/GoldKey"}]})");
        Put(config_ / "GameAssets/TimerSetting.json", R"({"timers": [
            {"id": 41, "name": "Daily", "duration": 90},
            {"id": 42, "name": "Energy", "duration": 60, "expandable": true, "maxDuration": 180},
            {"id": 43, "name": "Broken Energy", "duration": 60, "expandable": true, "maxDuration": 0},
            {"id": 44, "name": "Instant", "duration": 0}]})");
    }

    // A child node of `parent` (a root when none) holding one T.
    template <class T>
    static T* Part(const std::string& name, platform::GameObject* parent = nullptr) {
        return platform::GameObject::Create(name, parent)->AddComponent<T>();
    }
    static platform::Text* Label(const std::string& name, platform::GameObject* parent = nullptr) {
        return Part<platform::Text>(name, parent);
    }
    static platform::Image* Picture(const std::string& name, platform::GameObject* parent = nullptr) {
        return Part<platform::Image>(name, parent);
    }
    // A progress bar on a child node of `parent` (a root when none), its fill image and its
    // percent label on children "Fill" and "Text".
    static UIProgressBar* ProgressBar(const std::string& name, platform::GameObject* parent = nullptr,
                                      bool inverse = false) {
        platform::GameObject* node = platform::GameObject::Create(name, parent);
        platform::Image* fill = Picture("Fill", node);
        platform::Text* text = Label("Text", node);
        return node->AddComponent<UIProgressBar>([&](UIProgressBar& b) {
            b.image = fill;
            b.progressText = text;
            b.inverse = inverse;
        });
    }
    static bool Shown(const platform::Component* part) { return part->gameObject().ActiveSelf(); }
    // One frame of 1/60 s.
    static void Frame() { platform::Engine::Step(1.0 / 60.0); }
};

}  // namespace gatehold::test
