#pragma once
// A match as the in-match widgets see it: a GameManager whose PVP mode holds a local board of
// ten slots and an opponent board, a root canvas to put widgets on and a main camera looking
// down on the local board (96 screen pixels to the world unit, screen right is world +x).
// PlayCoopBoards switches the manager to a Coop match of two boards of its own.
#include <string>

#include "battle/match/GameManager.h"
#include "matches/modes/CoopMode.h"
#include "matches/modes/PVPMode.h"
#include "platform/Application.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/battle/board/BoardFixture.h"

namespace gatehold::test {

class MatchViewFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        platform::Application::SetScreenSize(1080, 1920);
        platform::GameObject* eye = platform::GameObject::Create("Main Camera");
        eye->transform.SetPosition({0, 20, 0});
        eye->transform.SetRotation(platform::Quaternion::Euler(90, 0, 0));
        eye->AddComponent<platform::Camera>([](platform::Camera& c) {
            c.orthographic = true;
            c.orthographicSize = 10;
            c.main = true;
        });
        local = Build(10, true, "Local");
        opponent = Build(10, false, "Opponent", 40);
        local->MaxSlot = 10;
        platform::GameObject* modeObject = platform::GameObject::Create("PVP");
        mode = modeObject->AddComponent<PVPMode>([this](PVPMode& m) {
            m.mainCharacter = local;
            m.opponent = opponent;
        });
        platform::GameObject* managerObject = platform::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        manager->CurrentMode = platform::Ref<GameMode>(mode);
        manager->MainCharacter = platform::Ref<CharacterController>(local);
        ui = platform::GameObject::Create("UI");
        platform::RectTransform::Of(*ui);
        ui->AddComponent<platform::Canvas>();
    }

    // As GameManager::PlayCoop leaves the manager: the Coop mode is the mode played and its
    // player's board the local one. The Coop boards (the player's of ten slots with two types,
    // the partner's) are not the PVP boards, which stay as they were.
    void PlayCoopBoards() {
        coopLocal = Build(10, true, "CoopLocal", 5, {kCrossbow, kEmber});
        coopPartner = Build(10, false, "CoopPartner", 60);
        coopLocal->MaxSlot = 10;
        platform::GameObject* modeObject = platform::GameObject::Create("Coop");
        coopMode = modeObject->AddComponent<CoopMode>([this](CoopMode& m) {
            m.mainCharacter = coopLocal;
            m.opponent = coopPartner;
        });
        manager->pvpMode = mode;
        manager->coopMode = coopMode;
        manager->CurrentMode = platform::Ref<GameMode>(coopMode);
        manager->MainCharacter = platform::Ref<CharacterController>(coopLocal);
    }

    // A widget object under the canvas with a label (and an image) of its own.
    platform::GameObject* WidgetObject(const std::string& name) {
        platform::GameObject* object = platform::GameObject::Create(name, ui);
        platform::RectTransform::Of(*object);
        platform::GameObject* label = platform::GameObject::Create("Label", object);
        label->AddComponent<platform::Text>();
        return object;
    }
    static std::string LabelOf(platform::GameObject& object) {
        auto* text = object.GetComponentInChildren<platform::Text>(true);
        return text ? text->text : std::string("(no label)");
    }

    CharacterController* local = nullptr;
    CharacterController* opponent = nullptr;
    PVPMode* mode = nullptr;
    CharacterController* coopLocal = nullptr;
    CharacterController* coopPartner = nullptr;
    CoopMode* coopMode = nullptr;
    GameManager* manager = nullptr;
    platform::GameObject* ui = nullptr;
};

}  // namespace gatehold::test
