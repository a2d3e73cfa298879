#pragma once
// Two boards with paths too long to walk, the PVP mode over them and a game manager for its
// delayed steps; the shipped heroes and mob template. A test sets the wave rows it needs in the
// tuning asset, then builds the mode with the two decks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "framework/time/TickInterval.h"
#include "matches/modes/PVPMode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/world/SplinePath.h"

namespace gatehold::test {

class PVPModeFixture : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameTypes(); }
    void BuildMode(std::initializer_list<int32_t> localDeck, std::initializer_list<int32_t> otherDeck) {
        manager = platform::GameObject::Create("Manager")->AddComponent<GameManager>();
        platform::GameObject* modeObject = platform::GameObject::Create("PVP");
        modeObject->SetActive(false);
        local = Board(modeObject, "Local");
        other = Board(modeObject, "Opponent");
        mode = modeObject->AddComponent<PVPMode>([&](PVPMode& m) {
            m.mainCharacter = local;
            m.opponent = other;
        });
        modeObject->SetActive(true);
        mode->GameManager = platform::Ref<GameManager>(manager);
        local->IsMC = true;
        local->SetUp(Deck(localDeck));
        other->SetUp(Deck(otherDeck));
        mode->SetUp();
    }
    static std::vector<HeroData> Deck(std::initializer_list<int32_t> ids) {
        std::vector<HeroData> deck;
        for (int32_t id : ids) deck.emplace_back(id, 1);
        return deck;
    }
    static CharacterController* Board(platform::GameObject* parent, const std::string& name) {
        platform::GameObject* root = platform::GameObject::Create(name, parent);
        auto* path = platform::GameObject::Create("Path", root)->AddComponent<SplinePath>([](SplinePath& p) {
            p.points = {{0, 0, 0}, {0, 0, 10000}};
        });
        root->AddComponent<TickInterval>();
        return root->AddComponent<CharacterController>([&](CharacterController& b) { b.splines.emplace_back(path); });
    }
    // Runs the mode's frames until `seconds` after the start of play (a hair past it).
    void RunUntil(double seconds) {
        while (platform::Time::TimeD() < start + seconds + 1e-3) {
            platform::Engine::Step(1.0 / 60);
            mode->DoUpdate();
        }
    }
    void Start(float period) {
        mode->SetDuration(period);
        mode->StartGame();
        start = platform::Time::TimeD();
    }

    GameManager* manager = nullptr;
    PVPMode* mode = nullptr;
    CharacterController* local = nullptr;
    CharacterController* other = nullptr;
    double start = 0;
};

}  // namespace gatehold::test
