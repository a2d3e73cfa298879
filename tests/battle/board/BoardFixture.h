#pragma once
// A board of a few slots in a row (each with its collider on the slots' layer), a straight path
// and the shipped content's heroes in its deck: Ember Acolyte (101), Frost Warden (102) and Tin
// Crossbowman (104). Heroes come from the shipped battle models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/mobs/MobController.h"
#include "framework/time/TickInterval.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "presentation/world/SplineFollower.h"
#include "presentation/world/SplinePath.h"

namespace gatehold::test {

constexpr int32_t kEmber = 101;
constexpr int32_t kFrost = 102;
constexpr int32_t kCrossbow = 104;
constexpr int32_t kShardSeer = 107;  // a laser
constexpr int32_t kAshAlchemist = 109;  // targeting None

class BoardFixture : public ::testing::Test {
protected:
    // The shipped prefabs name the game's components.
    void SetUp() override { RegisterGameTypes(); }
    // A fresh engine for the next case of a table.
    static void Restart() {
        platform::Engine::Reset();
        RegisterGameTypes();
    }
    // Slot i stands at x = 2i.
    CharacterController* Build(int slots, bool local, const std::string& name = "Board", float z = 0,
                               const std::vector<int32_t>& types = {kEmber, kFrost, kCrossbow}) {
        platform::GameObject* root = platform::GameObject::Create(name);
        root->SetActive(false);
        root->transform.SetPosition({0, 0, z});
        for (int i = 0; i < slots; ++i) {
            platform::GameObject* slot = platform::GameObject::Create("Slot" + std::to_string(i), root);
            slot->SetLayer(CharacterController::kPadLayer);
            slot->transform.SetLocalPosition({2.0f * static_cast<float>(i), 0, 0});
            slot->AddComponent<ActorSlot>([i](ActorSlot& s) { s.id = i; });
            slot->AddComponent<platform::BoxCollider>([](platform::BoxCollider& c) { c.size = {1.6f, 0.2f, 1.6f}; });
        }
        platform::GameObject* path = platform::GameObject::Create("Path", root);
        auto* spline = path->AddComponent<SplinePath>([](SplinePath& p) { p.points = {{0, 0, 5}, {0, 0, 105}}; });
        root->AddComponent<TickInterval>();
        auto* board = root->AddComponent<CharacterController>([&](CharacterController& b) { b.splines.emplace_back(spline); });
        root->SetActive(true);
        board->IsMC = local;
        std::vector<HeroData> deck;
        for (int32_t id : types) deck.emplace_back(id, 1);
        board->SetUp(std::move(deck));
        board->Prepare();
        return board;
    }
    static ActorSlot* SlotOf(CharacterController& board, int i) { return board.Slots[static_cast<size_t>(i)]; }
    static HeroController* HeroOn(CharacterController& board, int i) { return SlotOf(board, i)->HeroInSlot.Get(); }
    static bool IsFree(CharacterController& board, int i) {
        ActorSlot* slot = SlotOf(board, i);
        return std::find(board.FreeSlots.begin(), board.FreeSlots.end(), slot) != board.FreeSlots.end();
    }
    // A bought hero of `type` on slot `i`, gold given for it.
    static HeroController* Place(CharacterController& board, int32_t type, int i) {
        board.Gold = 100;
        EXPECT_TRUE(board.BuyHero(type, SlotOf(board, i)));
        return HeroOn(board, i);
    }
    // A mob of `heal` health standing on the board's path at `position` (0..1), listed as the
    // board lists the mobs it fights (its death pays the board whose hero killed it).
    static MobController* Mob(CharacterController& board, int64_t heal, float position = 0.5f) {
        platform::GameObject* object = platform::GameObject::Create("Mob");
        auto* follower = object->AddComponent<SplineFollower>();
        object->AddComponent<platform::SphereCollider>([](platform::SphereCollider& c) { c.radius = 0.5f; });
        auto* mob = object->AddComponent<MobController>([&](MobController& m) { m.splineController = follower; });
        follower->SetSpline(board.splines.front().Get());
        follower->SetPosition(position);
        mob->Heal = mob->MaxHeal = heal;
        board.AddSharedMob(mob);
        return mob;
    }
};

}  // namespace gatehold::test
