#pragma once
// One player's board in a match: its slots and the heroes on them, the deck of the match with a
// price per hero type, the line-up, in-match gold with its income, the hearts, the mobs on its
// paths in targeting order, and for the local player the record of every board action.
//
// The board owns its deck entries (HeroDeckDatas); the line-up points at them, so a level or a
// grade reached on the board is what the other board's mobs copy. Each board draws from its own
// random stream, seeded from the match, so one board's draws never shift the other's.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/HeroData.h"
#include "battle/TargetType.h"
#include "battle/board/DeckConfig.h"
#include "battle/board/HeroDeck.h"
#include "battle/board/FormationContainer.h"
#include "battle/board/LineUpFormation.h"
#include "matches/records/GameMatchData.h"
#include "platform/Event.h"
#include "platform/JsonVisit.h"
#include "platform/Random.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {

class ActorSlot;
class HeroController;
class HeroMobData;
class MobController;
class TickInterval;

class CharacterController : public platform::Component {
    GATEHOLD_TYPE(CharacterController)
public:
    using BoardEvent = platform::Event<CharacterController*>;
    using MobEvent = platform::Event<MobController*>;
    using GateEvent = platform::Event<CharacterController*, MobController*>;

    // Scene values.
    platform::ObjectRef<platform::GameObject> padContainer;
    platform::ObjectRef<FormationContainer> formationContainer;
    // Private paths; mobs start on the first.
    std::vector<platform::ObjectRef<SplinePath>> splines;
    // The shared paths of the Coop field (none in PVP).
    std::vector<platform::ObjectRef<SplinePath>> sharedSplines;
    std::vector<platform::ObjectRef<platform::GameObject>> heartRenderers;

    template <class V>
    void Visit(V& v) {
        v("padContainer", padContainer);
        v("formationContainer", formationContainer);
        v("splines", splines);
        v("sharedSplines", sharedSplines);
        v("heartRenderers", heartRenderers);
    }

    // The match's hearts: a fixed number, not a setting.
    static constexpr int32_t kHearts = 3;

    std::vector<HeroData> HeroDeckDatas;
    std::vector<ActorSlot*> Slots;
    std::vector<ActorSlot*> FreeSlots;
    std::vector<platform::Ref<HeroController>> Heros;
    std::vector<platform::Ref<MobController>> PrivateMobs;
    std::vector<platform::Ref<MobController>> SharedMobs;
    // Every mob the board fights, in targeting order as of the last sort.
    std::vector<platform::Ref<MobController>> Mobs;
    std::map<int32_t, std::vector<platform::Ref<HeroController>>> HeroIdMap;
    std::map<int32_t, HeroDeck> HeroDeckMap;
    bool IsMC = false;
    int32_t Gold = 0;
    int32_t Heart = 0;
    std::unique_ptr<gatehold::GameMatchData> GameMatchData;
    platform::Ref<HeroController> SelectedHero;
    gatehold::LineUpFormation LineUpFormation;
    float EslapedTime = 0;
    float updateMobOrderTime = 0;
    int32_t Revenue = 0;
    int32_t MaxSlot = 0;
    int32_t MaxFreeSlot = 0;
    int32_t BuyCost = 0;
    int32_t BuyTimes = 0;
    int32_t BuySlotCost = 0;
    int32_t Trophy = 0;
    int32_t KillCount = 0;
    double Power = 0;
    std::string PlayerName;
    // The stage picture put on the board's floor.
    std::string MapPicture;
    // Mobs spawned on the board in this match (the trace numbers them).
    int32_t SpawnCount = 0;
    platform::Random Rng;

    BoardEvent onLose;
    MobEvent onKillMob;
    GateEvent onMobReachGate;

    bool SlotFree() const { return !FreeSlots.empty(); }
    int32_t UsedSlot() const { return MaxFreeSlot - static_cast<int32_t>(FreeSlots.size()); }
    bool SlotAvailable() const { return UsedSlot() < MaxSlot; }
    bool CanBuySlot() const { return Gold >= BuySlotCost && MaxSlot < MaxFreeSlot; }
    bool CanShuffle() const;
    bool HasLost() const { return loseRaised_; }

    void SetUp(const DeckConfig& deckConfig);
    void SetUp(std::vector<HeroData> deckDatas);
    void SetLineUpFormation(const gatehold::LineUpFormation& formation);
    void SetMap(const std::string& picture) { MapPicture = picture; }

    void Prepare();
    void StartPlay();
    void Pause();
    void Resume();
    void Stop();

    void AddGold(int64_t gold);
    void AddHeart(int32_t heart);
    // True when a slot was bought; never charges otherwise.
    bool BuySlot();

    // A wave mob or a mini-boss; none (logged) when the data gives a mob that cannot be set up.
    MobController* SpawnHeroMob(HeroMobData& data);
    void AddSharedMob(MobController* mob);
    MobController* OnFindTarget(const HeroController& hero);
    MobController* FindTarget(gatehold::TargetType type);
    std::vector<MobController*> FindNearestMob(const MobController* target, size_t maxAmount);
    bool OnCheckHaveMob() const { return !Mobs.empty(); }
    // A random point on one of the board's paths (relative positions min..max), in the world.
    platform::Vector3 GetRandomPointOnPath(float min, float max);
    // Re-sorts the targeting order when its time has come.
    void UpdateSortedMobs();

protected:
    void OnCreated() override;
    void Update() override;

private:
    void SetupMob(MobController& mob);
    void OnMobDead(MobController* mob);
    void OnMobEndPath(MobController* mob);
    void RemoveMob(const MobController* mob);
    void OnRevenueTick();
    void ShowHearts();
    TickInterval* Income();

    platform::Ref<TickInterval> income_;
    platform::Ref<platform::GameObject> heroMobPrefab_;
    bool loseRaised_ = false;
};

}  // namespace gatehold
