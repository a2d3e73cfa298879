#pragma once
// Two boards whose private paths are too long to walk, a shared path after them (also too long),
// the Coop mode over them and a game manager for its delayed steps; the shipped heroes and mob
// template. A test sets the Coop wave rows it needs in the tuning asset, then builds the mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "battle/GameConfig.h"
#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"
#include "battle/mobs/MobController.h"
#include "framework/time/TickInterval.h"
#include "matches/modes/CoopMode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/world/SplineFollower.h"
#include "presentation/world/SplinePath.h"

namespace gatehold::test {

class CoopModeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        GameConfig& config = *GameConfig::Ins();
        config.coopMode.spawnMiniBossFromWave = 99;
        config.coopMode.spawnMiniBossPerWave = 100;
    }
    // Sets the Coop waves: each row one group of `amount` mobs of hero `heroId`, one second apart;
    // the first wave's first at once, every later wave's a second after the wave before ends.
    // Past the rows the last one repeats.
    static void Waves(const std::vector<std::pair<int32_t, int32_t>>& rows) {
        GameModeConfig& coop = GameConfig::Ins()->coopMode;
        coop.waves.clear();
        auto add = [&coop](int32_t heroId, int32_t amount, float delay) {
            coop.waves.push_back(WaveConfig{static_cast<int32_t>(coop.waves.size() + 1), 1.0f, delay, {{heroId, amount, 1}}});
        };
        for (size_t i = 0; i < rows.size(); ++i) add(rows[i].first, rows[i].second, i == 0 ? 0.0f : 1.0f);
        add(rows.back().first, rows.back().second, 1.0f);
        coop.fakeWaveFromIdx = static_cast<int32_t>(coop.waves.size());
    }
    void BuildMode() {
        manager = platform::GameObject::Create("Manager")->AddComponent<GameManager>();
        platform::GameObject* modeObject = platform::GameObject::Create("Coop");
        modeObject->SetActive(false);
        shared = platform::GameObject::Create("SharedPath", modeObject)->AddComponent<SplinePath>([](SplinePath& p) {
            p.points = {{0, 0, 10000}, {0, 0, 20000}};
        });
        local = Board(modeObject, "Local", shared);
        other = Board(modeObject, "Partner", shared);
        explosion = platform::GameObject::Create("Explosion", modeObject);
        smoke = platform::GameObject::Create("Smoke", modeObject);
        mode = modeObject->AddComponent<CoopMode>([&](CoopMode& m) {
            m.mainCharacter = local;
            m.opponent = other;
            m.sharedSpline = shared;
            m.explosion = explosion;
            m.smoke = smoke;
        });
        modeObject->SetActive(true);
        mode->GameManager = platform::Ref<GameManager>(manager);
        mode->onCharacterLose.Add([this](CharacterController* board) { losers.push_back(board); });
        local->IsMC = true;
        local->SetUp(Deck());
        other->SetUp(Deck());
        mode->Reset();
        mode->SetUp();
    }
    static std::vector<HeroData> Deck() {
        std::vector<HeroData> deck;
        deck.emplace_back(101, 1);
        return deck;
    }
    static CharacterController* Board(platform::GameObject* parent, const std::string& name, SplinePath* sharedPath) {
        platform::GameObject* root = platform::GameObject::Create(name, parent);
        auto* path = platform::GameObject::Create("Path", root)->AddComponent<SplinePath>([](SplinePath& p) {
            p.points = {{0, 0, 0}, {0, 0, 10000}};
        });
        root->AddComponent<TickInterval>();
        return root->AddComponent<CharacterController>([&](CharacterController& b) {
            b.splines.emplace_back(path);
            b.sharedSplines.emplace_back(sharedPath);
        });
    }
    void Frame() {
        platform::Engine::Step(1.0 / 60);
        mode->DoUpdate();
    }
    // Runs the mode's frames until `seconds` after the start of play (a hair past it).
    void RunUntil(double seconds) {
        while (platform::Time::TimeD() < start + seconds + 1e-3) Frame();
    }
    void Start(float period) {
        mode->SetDuration(period);
        mode->StartGame();
        start = platform::Time::TimeD();
    }
    // Sends a mob to the end of the path it walks: it gets there within a frame or two.
    void ToPathEnd(MobController* mob) {
        SplineFollower* follower = mob->Follower();
        const SplinePath* walked = follower->Spline();
        follower->SetPosition(0.999999f);
        for (int i = 0; i < 5 && mob->gameObject().ActiveSelf() && follower->Spline() == walked; ++i) Frame();
    }
    // The board's mobs in the order they were spawned.
    static std::vector<MobController*> BySpawn(const CharacterController& board) {
        std::vector<MobController*> mobs;
        for (const auto& m : board.Mobs)
            if (m) mobs.push_back(m.Get());
        std::sort(mobs.begin(), mobs.end(), [](const MobController* a, const MobController* b) { return a->SpawnNumber < b->SpawnNumber; });
        return mobs;
    }
    static bool Lists(const std::vector<platform::Ref<MobController>>& list, const MobController* mob) {
        return std::any_of(list.begin(), list.end(), [mob](const platform::Ref<MobController>& m) { return m.Raw() == mob; });
    }
    // A killing hit credited to `board` (its hero gone since, as with a poison tick).
    static void KillFor(MobController* mob, CharacterController* board) {
        mob->SetDamageImpact(nullptr, board, 101, 2000000000, false, true);
    }

    GameManager* manager = nullptr;
    CoopMode* mode = nullptr;
    CharacterController* local = nullptr;
    CharacterController* other = nullptr;
    SplinePath* shared = nullptr;
    platform::GameObject* explosion = nullptr;
    platform::GameObject* smoke = nullptr;
    std::vector<CharacterController*> losers;
    double start = 0;
};

}  // namespace gatehold::test
