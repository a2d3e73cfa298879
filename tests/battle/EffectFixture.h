#pragma once
// The board fixture on a copy of the shipped content whose hero numbers a test may set: a hero's
// base effect values, attack and attack speed are what its effects and abilities read at class 1
// and level 1, so a test states the very number it asserts on.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "battle/board/CharacterController.h"
#include "battle/bullets/Bullet.h"
#include "battle/heroes/HeroController.h"
#include "battle/mobs/MobController.h"
#include "battle/mobs/MobData.h"
#include "framework/items/ItemAsset.h"
#include "framework/util/PoolSystem.h"
#include "platform/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "tests/battle/board/BoardFixture.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::test {

constexpr int32_t kBramble = 103;
constexpr int32_t kStorm = 105;
constexpr int32_t kMason = 106;
constexpr int32_t kGale = 108;
constexpr int32_t kMoon = 110;
constexpr int32_t kRune = 111;
constexpr int32_t kVoid = 112;
constexpr int32_t kDawn = 113;
constexpr int32_t kTide = 114;

// A boss's data (or a plain mob's), for the rules that tell the two apart.
class TestMobData : public MobData {
public:
    explicit TestMobData(bool boss) { isBoss = boss; }
    std::unique_ptr<MobData> Clone() const override { return std::make_unique<TestMobData>(*this); }
    float GetSpeed() const override { return 1; }
    int64_t GetHeal() const override { return 1000; }
};

class EffectFixture : public BoardFixture {
protected:
    void SetUp() override {
        std::filesystem::copy(GATEHOLD_CONFIG_DIR, config_.Path(), std::filesystem::copy_options::recursive);
        platform::Resources::SetConfigRoot(config_.Path().string());
        platform::Application::SetPersistentDataPath(data_.Path().string());
        BoardFixture::SetUp();
        ItemAsset::Reload();
        GameConfig::Reload();
    }
    void TearDown() override { platform::Resources::SetConfigRoot(GATEHOLD_CONFIG_DIR); }
    // A fresh engine for the next case of a table, on this content.
    void Restart() {
        BoardFixture::Restart();
        platform::Resources::SetConfigRoot(config_.Path().string());
        ItemAsset::Reload();
        GameConfig::Reload();
    }
    // A mob as the board fixture makes one, on the mobs' layer that the shipped effects and traps
    // look at.
    static MobController* Mob(CharacterController& board, int64_t heal, float position = 0.5f) {
        MobController* mob = BoardFixture::Mob(board, heal, position);
        mob->gameObject().SetLayer(kMobLayer);
        return mob;
    }
    static constexpr int kMobLayer = 9;

    // Sets stats of hero `id` (each kept in its stored kind) and reads the heroes again.
    void Tune(int32_t id, std::initializer_list<std::pair<const char*, float>> stats) {
        const std::filesystem::path file = config_ / "GameAssets/ItemAsset.json";
        nlohmann::json items = nlohmann::json::parse(std::ifstream(file));
        for (auto& item : items["items"]) {
            if (item["id"] != id) continue;
            for (auto& row : item["stats"])
                for (const auto& [name, value] : stats)
                    if (row["name"] == name)
                        row["value"]["m_IntValue"] =
                            row["value"]["m_Type"] == "Float" ? std::bit_cast<int32_t>(value) : static_cast<int32_t>(value);
        }
        std::ofstream(file) << items.dump();
        ItemAsset::Reload();
    }

    // A pooled bullet of `hero`'s template, as the hero sets one up, not yet fired.
    static Bullet* BulletOf(HeroController& hero, MobController* target, int32_t damage) {
        Bullet* bullet = PoolSystem::RequireObject(hero.BulletTemplate());
        bullet->transform().SetPosition(hero.GunPoint().transform.Position());
        bullet->Target.Set(target);
        bullet->Hero.Set(&hero);
        bullet->Damage = damage;
        bullet->Critical = false;
        return bullet;
    }
    // A hero placed on slot `i` with its own attacks held (the test fires for it).
    static HeroController* Quiet(CharacterController& board, int32_t type, int i) {
        HeroController* hero = Place(board, type, i);
        hero->AttackEnabled = false;
        return hero;
    }
    static void Seconds(double s) { platform::Engine::StepFrames(static_cast<int>(s * 60.0 + 0.5)); }

    TempFolder config_;
    TempFolder data_;
};

}  // namespace gatehold::test
