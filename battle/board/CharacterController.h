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
#include "battle/board/MobGrid.h"
#include "battle/match/EffectTally.h"
#include "matches/records/GameMatchData.h"
#include "platform/Event.h"
#include "platform/JsonVisit.h"
#include "platform/Random.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/effects/GameVFX.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {

class ActorSlot;
class BaseTrap;
class BossController;
class BossData;
class BotController;
class HeroController;
class HeroMobData;
class MiniMobData;
class MobController;
class TickInterval;

class CharacterController : public platform::Component {
    GATEHOLD_TYPE(CharacterController)
public:
    using BoardEvent = platform::Event<CharacterController*>;
    using MobEvent = platform::Event<MobController*>;
    using GateEvent = platform::Event<CharacterController*, MobController*>;
    using MergeEvent = platform::Event<CharacterController*, HeroController*, HeroController*>;
    using LevelUpEvent = platform::Event<CharacterController*, int32_t>;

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
    // Half-size of the box in which a dragged hero looks for slots.
    static constexpr float kSlotSearchHalfSize = 0.5f;
    // The physics layer of the slots' colliders.
    static constexpr int kPadLayer = 8;
    static constexpr const char* kBuySfx = "Buy Hero";
    static constexpr const char* kLevelUpSfx = "Level Up";
    static constexpr const char* kMergeSfx = "Merge Hero";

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
    // The bot playing the board, when one does (the opponent's; the local one under autoplay).
    platform::Ref<BotController> Bot;
    int32_t Gold = 0;
    int32_t Heart = 0;
    std::unique_ptr<gatehold::GameMatchData> GameMatchData;
    platform::Ref<HeroController> SelectedHero;
    platform::Ref<ActorSlot> HighlightSlot;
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
    // The traps laid for this board that are still open; the board closes them when it stops.
    std::vector<platform::Ref<BaseTrap>> Traps;
    // What the board's effects, traps and abilities did in this match.
    EffectTallies Tallies;

    BoardEvent onLose;
    MobEvent onKillMob;
    GateEvent onMobReachGate;
    // A merge on the board: (board, the hero merged away, the hero that went up a grade).
    MergeEvent onMergeHero;
    // A hero type levelled up: (board, the type's definition id).
    LevelUpEvent onLevelUpHero;
    // A mob left the board's lists by dying or at the gate, after the kill and gate events.
    GateEvent onMobLeave;

    bool SlotFree() const { return !FreeSlots.empty(); }
    int32_t UsedSlot() const { return MaxFreeSlot - static_cast<int32_t>(FreeSlots.size()); }
    bool SlotAvailable() const { return UsedSlot() < MaxSlot; }
    bool CanBuySlot() const { return Gold >= BuySlotCost && MaxSlot < MaxFreeSlot; }
    bool CanShuffle() const;
    bool HasLost() const { return loseRaised_; }
    // Whether the board's gold income is ticking.
    bool IncomeTicking();

    void SetUp(const DeckConfig& deckConfig);
    void SetUp(std::vector<HeroData> deckDatas);
    void SetLineUpFormation(const gatehold::LineUpFormation& formation);
    void SetMap(const std::string& picture) { MapPicture = picture; }

    void Prepare();
    void StartPlay();
    void Pause();
    void Resume();
    void Stop();

    // The hero actions. Each answers whether it did what it was asked; a refused action changes
    // nothing and charges nothing. Both boards follow the same rules; only the local board
    // records its actions, notifies its displays and has touch input on its heroes.

    // The price of the next hero of the type (a price record is made when the type has none).
    int32_t GetBuyCost(int32_t heroDetailId);
    // Raises the type's price after a purchase.
    void UpdateBuyCost(int32_t heroDetailId);
    // The cheapest type (the first in map order on ties; with shared prices a random one); none
    // for an empty deck.
    HeroDeck* FindHeroMinBuyCost();
    // A hero of the type onto a random free slot; false when the board has no room.
    bool BuyHero(int32_t heroDetailId);
    // A hero of the type onto `slot`: refused (false) for a type not in the deck, a slot that is
    // none, not this board's or not free, a board already holding MaxSlot heroes, or too little
    // gold.
    bool BuyHero(int32_t heroDetailId, ActorSlot* slot);
    // Refused for a type not in the deck, at the highest level, or with too little gold.
    bool LevelUpHero(int32_t heroDetailId);
    // Whether hero1 may be merged into hero2: two different heroes of this board, of one type
    // and one grade below the highest.
    bool CanMerge(const HeroController* hero1, const HeroController* hero2) const;
    // hero1 (the dragged one) merged away, hero2 one grade up on its own slot.
    bool DoMergeHero(HeroController* hero1, HeroController* hero2);
    // Two heroes of this board exchange slots.
    bool DoSwapHero(HeroController* hero1, HeroController* hero2);
    // A hero of this board onto a free slot of this board.
    bool DoHeroChangeSlot(HeroController* hero, ActorSlot* newSlot);
    // The drag-and-drop hooks of the board's heroes.
    void OnHeroSelected(HeroController* hero);
    void OnHeroDragged(HeroController* hero);
    bool CheckHeroReleased(HeroController* hero);
    // The cascade merge of a new hero, only with GameConfig::autoMerge.
    void CheckMerge(HeroController* newHero);
    void RemoveHero(HeroController* hero);
    // The deck entry of a type; none when the deck has none.
    HeroData* FindDeckData(int32_t heroDetailId);
    // The number of the board's heroes of the type.
    size_t HeroCount(int32_t heroDetailId) const;
    // The sum of the damage a second of the board's heroes (criticals left out).
    double DamagePerSecond() const;
    // The highest grade on the board (0 without heroes).
    int32_t HighestStar() const;

    void AddGold(int64_t gold);
    void AddHeart(int32_t heart);
    // The board loses now, whatever its hearts (a mob at the Coop common gate); like running out
    // of hearts, once a match.
    void Lose();
    // True when a slot was bought; never charges otherwise.
    bool BuySlot();

    // A wave mob or a mini-boss; none (logged) when the data gives a mob that cannot be set up.
    MobController* SpawnHeroMob(HeroMobData& data);
    // A boss skill's small mob from its own template; `position` (when given) is where it stands.
    // None (logged) without a template that makes a mob, or with data it refuses.
    MobController* SpawnMiniMob(MiniMobData& data, platform::Vector3* position);
    // The boss fight's boss: every mob of the board first gives its remaining health to
    // `bossData.additionHeal` and leaves. `bossData` is this board's own copy. None (logged) when
    // the row's template makes no boss.
    BossController* SpawnBoss(BossData& bossData);
    // The board's boss while it is in play; none otherwise.
    BossController* Boss() const { return boss_.Get(); }
    // A mob of the shared path joins the board's lists, and the board's death handling joins the
    // mob's: the mob then reports its death to every board that fights it.
    void AddSharedMob(MobController* mob);
    // The mob leaves the board's lists (and is no longer its boss), with no event.
    void RemoveMob(const MobController* mob);
    MobController* OnFindTarget(const HeroController& hero);
    MobController* FindTarget(gatehold::TargetType type);
    std::vector<MobController*> FindNearestMob(const MobController* target, size_t maxAmount);
    bool OnCheckHaveMob() const { return !Mobs.empty(); }
    // A random point on one of the board's paths (relative positions min..max), in the world.
    platform::Vector3 GetRandomPointOnPath(float min, float max) { return GetRandomPointOnPath(min, max, nullptr); }
    // The same, with the path's direction of travel there (normalised) in `direction`.
    platform::Vector3 GetRandomPointOnPath(float min, float max, platform::Vector3* direction);
    // Re-sorts the targeting order when its time has come.
    void UpdateSortedMobs();
    // The board's mobs by place, current for this frame.
    const MobGrid& Grid();
    // A mob was put somewhere at once (sent back to its path's start): the grid is built again.
    void MobMoved() { grid_.MarkDirty(); }
    void AddTrap(BaseTrap* trap);
    void RemoveTrap(const BaseTrap* trap);

protected:
    void OnCreated() override;
    void Update() override;

private:
    // The battle model prefab of a deck entry; none (logged) when it has no HeroController.
    platform::GameObject* HeroTemplate(const HeroData& data) const;
    HeroController* CreateHero(const HeroData& data, ActorSlot& slot);
    void SetupHero(HeroController& hero, const HeroData& sampleData, ActorSlot& slot);
    bool OwnsSlot(const ActorSlot* slot) const;
    bool OwnsHero(const HeroController* hero) const;
    // The nearest slot in the search box around `hero`; none when there is none.
    ActorSlot* FindSlotAround(const HeroController& hero) const;
    void Record(gatehold::GameMatchData::ActionType type, int32_t heroDetailId, int32_t slot1, int32_t slot2 = -1);
    void ShowFx(GameVFX vfx, const platform::Vector3& position) const;
    void SetupMob(MobController& mob);
    void OnMobDead(MobController* mob);
    void OnMobEndPath(MobController* mob);
    // The board's boss is gone (killed, at the gate, cleared): "Boss Leave" is notified.
    void LeaveBoss();
    void OnRevenueTick();
    void ShowHearts();
    TickInterval* Income();

    platform::Ref<TickInterval> income_;
    MobGrid grid_;
    platform::Ref<platform::GameObject> heroMobPrefab_;
    platform::Ref<BossController> boss_;
    bool loseRaised_ = false;
};

}  // namespace gatehold
