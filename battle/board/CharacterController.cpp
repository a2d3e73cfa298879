/*
 * Runs one board of a match: its gold and hearts, its slots, and the mobs, boss and traps on it.
 * SetUp loads the deck and starting values, Prepare resets the counters and enables the board,
 * StartPlay starts the income, and Stop clears the board again. Spawned mobs pass through
 * SetupMob, which hooks their path end and death back to this board; RemoveMob then takes them off
 * before listeners hear of it. Targeting reads Mobs, while PrivateMobs and SharedMobs record which
 * of those were spawned here and which were handed in, so the three must change together.
 */
#include "battle/board/CharacterController.h"

#include <algorithm>

#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/FormationContainer.h"
#include "battle/bosses/BossController.h"
#include "battle/bosses/BossData.h"
#include "battle/heroes/HeroController.h"
#include "battle/hub/GameBroker.h"
#include "battle/tutorial/TutorialHandler.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/HeroMobController.h"
#include "battle/mobs/HeroMobData.h"
#include "battle/mobs/MiniMobController.h"
#include "battle/mobs/MiniMobData.h"
#include "battle/traps/BaseTrap.h"
#include "framework/data/UserProperty.h"
#include "framework/time/TickInterval.h"
#include "framework/util/PoolSystem.h"
#include "matches/bot/BotController.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "presentation/world/SplinePath.h"

namespace gatehold {

using platform::Ref;

namespace {
// Without a tuning asset the board runs on a default-built GameConfig, so callers can use the
// result unchecked. Fetch it again in each method instead of keeping the reference, since the
// answer changes when an asset appears.
const GameConfig& Config() {
    static const GameConfig defaults;
    const GameConfig* config = GameConfig::Ins();
    return config ? *config : defaults;
}
}  // namespace

bool CharacterController::CanShuffle() const { return Gold >= Config().shuffleCost; }

TickInterval* CharacterController::Income() {
    if (!income_) income_ = Ref<TickInterval>(gameObject().GetComponent<TickInterval>());
    return income_.Get();
}

void CharacterController::OnCreated() {
    if (TickInterval* tick = Income()) {
        // Cleared so that the board's handler is the one subscriber and a tick pays once. The tick
        // stays disabled until StartPlay restarts it.
        tick->onTick.Clear();
        tick->onTick.Add([this] { OnRevenueTick(); });
        tick->interval = Config().revenueInterval;
        tick->SetEnabled(false);
    }
    Slots = gameObject().GetComponentsInChildren<ActorSlot>(true);
    Bot = Ref<BotController>(gameObject().GetComponent<BotController>());
    Stop();
}

void CharacterController::Update() { EslapedTime += platform::Time::unscaledDeltaTime(); }

void CharacterController::SetUp(const DeckConfig& deckConfig) {
    std::vector<HeroData> deck;
    deck.reserve(deckConfig.heros.size());
    for (const Hero* card : deckConfig.heros)
        if (card) deck.emplace_back(*card);
    SetUp(std::move(deck));
}

// FreeSlots is refilled before it is counted, so MaxFreeSlot is the number of all the board's
// slots and the ceiling BuySlot works against. The deck is moved into HeroDeckDatas before
// anything points into it.
void CharacterController::SetUp(std::vector<HeroData> deckDatas) {
    const GameConfig& config = Config();
    FreeSlots = Slots;
    loseRaised_ = false;
    BuyTimes = 0;
    Revenue = 0;
    BuyCost = config.baseBuyCost;
    Heart = kHearts;
    ShowHearts();
    MaxSlot = config.initSlot;
    Gold = config.initGold;
    BuySlotCost = config.buySlotCost;
    SelectedHero.Reset();
    HighlightSlot.Reset();
    HeroDeckDatas = std::move(deckDatas);
    MaxFreeSlot = static_cast<int32_t>(FreeSlots.size());
    HeroDeckMap.clear();
    for (const HeroData& entry : HeroDeckDatas)
        HeroDeckMap[entry.DetailId()] = HeroDeck{config.baseBuyCost, 0, entry.DetailId()};
    // The formation holds pointers into HeroDeckDatas. Adding, removing or reassigning entries
    // there can leave them dangling, so a changed deck needs a new formation.
    gatehold::LineUpFormation formation;
    formation.heros.reserve(HeroDeckDatas.size());
    for (HeroData& entry : HeroDeckDatas) formation.heros.push_back(&entry);
    SetLineUpFormation(formation);
    if (!IsMC) return;
    GameBroker::Notify(GameBroker::Scope::SetUp);
    GameMatchData = std::make_unique<gatehold::GameMatchData>(config.matchDataVersion);
    GameMatchData->SetMatchData(HeroDeckDatas, LineUpFormation);
    GameMatchData->PlayerName = UserProperty::PlayerName();
}

void CharacterController::SetLineUpFormation(const gatehold::LineUpFormation& formation) {
    LineUpFormation = formation;
    if (FormationContainer* display = formationContainer.Get()) display->SetFormation(LineUpFormation);
}

void CharacterController::Prepare() {
    SetEnabled(true);
    EslapedTime = 0;
    KillCount = 0;
    Power = 0;
    SpawnCount = 0;
    Tallies.Reset();
    if (BotController* bot = Bot.Get()) bot->Prepare();
}

void CharacterController::StartPlay() {
    // Holds the first sort back for 0.2 s; until then the mobs keep the order they were added in.
    updateMobOrderTime = platform::Time::time() + 0.2f;
    if (TickInterval* tick = Income()) {
        tick->interval = Config().revenueInterval;
        tick->Restart();
    }
    if (IsMC) GameBroker::Notify(GameBroker::Scope::Revenue);
    if (IsMC && !TutorialHandler::Ended()) TutorialHandler::PreparePlayStep(1, 0.1f);
}

bool CharacterController::IncomeTicking() {
    TickInterval* tick = Income();
    return tick && tick->IsActiveAndEnabled();
}

// Stops the heroes' attacks and nothing else: the income tick, the traps and the mobs are not
// touched here. Heroes added after the call are not covered.
void CharacterController::Pause() {
    for (auto& hero : Heros)
        if (hero) hero->AttackEnabled = false;
}

void CharacterController::Resume() {
    for (auto& hero : Heros)
        if (hero) hero->AttackEnabled = true;
}

// Also run from OnCreated, so it has to work on a board that never played. Heroes leave their
// slots before the slots are cleared, and the pass over the slots then catches what is left.
void CharacterController::Stop() {
    // Copied first: a closing trap leaves the list.
    std::vector<Ref<BaseTrap>> traps;
    traps.swap(Traps);
    for (auto& trap : traps)
        if (trap) trap->CloseTrap();
    for (auto& hero : Heros)
        if (hero) {
            hero->RemoveSlot();
            hero->gameObject().SetActive(false);
        }
    Heros.clear();
    for (ActorSlot* slot : Slots) slot->RemoveHero();
    FreeSlots = Slots;
    // Copied first: a mob leaving play must not change the list being walked.
    std::vector<Ref<MobController>> leaving;
    leaving.swap(Mobs);
    for (auto& mob : leaving)
        if (mob) mob->Deactive();
    PrivateMobs.clear();
    SharedMobs.clear();
    LeaveBoss();
    HeroDeckMap.clear();
    HeroIdMap.clear();
    Gold = 0;
    GameBroker::Notify(GameBroker::Scope::Gold);
    SetEnabled(false);
    if (BotController* bot = Bot.Get()) bot->SetEnabled(false);
    if (TickInterval* tick = Income()) tick->SetEnabled(false);
    for (ActorSlot* slot : Slots) slot->SetHighlight(false);
}

void CharacterController::AddGold(int64_t gold) {
    // Saturates before the cap, so a huge amount cannot wrap to a negative balance: at 95 gold and
    // a cap of 100, adding 10 gives 100.
    Gold = std::min(Config().maxGold, platform::math::AddSaturated(Gold, gold));
    if (IsMC) GameBroker::Notify(GameBroker::Scope::Gold);
}

void CharacterController::OnRevenueTick() {
    const GameConfig& config = Config();
    // The content check refuses a unit of 0; a board never divides by it all the same.
    const int32_t unit = config.revenueGoldUnit > 0 ? config.revenueGoldUnit : 1;
    // Integer division pays for full units only: at 2 per unit of 10, 57 gold earns 2 * 5 = 10.
    // The product is taken in 64 bits and clamped, because two 32-bit factors can exceed the range
    // of Revenue.
    const int64_t revenue = static_cast<int64_t>(config.revenuePerUnit) * (Gold / unit);
    Revenue = static_cast<int32_t>(std::clamp<int64_t>(revenue, INT32_MIN, INT32_MAX));
    const int32_t before = Gold;
    Gold = std::min(config.maxGold, platform::math::AddSaturated(Gold, Revenue));
    if (MatchTrace::On())
        MatchTrace::Line(std::string("income ") + MatchTrace::Side(*this) + " +" + std::to_string(Revenue) + " gold: " +
                         std::to_string(before) + " -> " + std::to_string(Gold));
    if (IsMC) GameBroker::Notify(GameBroker::Scope::GoldRevenue);
}

void CharacterController::ShowHearts() {
    for (size_t i = 0; i < heartRenderers.size(); ++i)
        if (heartRenderers[i]) heartRenderers[i]->SetActive(static_cast<int32_t>(i) < Heart);
}

void CharacterController::AddHeart(int32_t heart) {
    // Floored at 0, so losing 3 hearts with 1 left gives 0. Listeners hear of the new count before
    // Lose raises onLose.
    Heart = std::max(0, platform::math::AddSaturated(Heart, heart));
    ShowHearts();
    if (IsMC) GameBroker::Notify(GameBroker::Scope::Heart);
    if (Heart > 0) return;
    Lose();
}

void CharacterController::Lose() {
    // Once per match: a board that has lost cannot lose again, whatever touches its hearts.
    if (loseRaised_) return;
    // Set before the call, so a handler that takes another heart cannot raise the loss again.
    // SetUp arms it for the next match.
    loseRaised_ = true;
    onLose.Invoke(this);
}

bool CharacterController::BuySlot() {
    // The price charged is the one asked: a purchase that cannot add a slot costs nothing.
    if (!CanBuySlot()) return false;
    // Charged at the present price and raised afterwards: at 50 this slot costs 50 and the next
    // 60.
    Gold = std::max(0, Gold - BuySlotCost);
    MaxSlot = std::min(MaxFreeSlot, MaxSlot + 1);
    BuySlotCost = platform::math::AddSaturated(BuySlotCost, 10);
    if (IsMC) GameBroker::Notify(GameBroker::Scope::GoldSlot);
    return true;
}

MobController* CharacterController::SpawnHeroMob(HeroMobData& data) {
    // Loaded once and kept; a failed load leaves the reference empty, so the next spawn tries
    // again.
    if (!heroMobPrefab_) {
        const TemplateRef& path = Config().heroMobTemplate;
        heroMobPrefab_ = Ref<platform::GameObject>(path ? platform::Resources::LoadPrefab(path.path) : nullptr);
        if (!heroMobPrefab_) {
            platform::Log::Error("No hero mob template at \"" + path.path + "\": the mob is not spawned");
            return nullptr;
        }
    }
    platform::GameObject* object = PoolSystem::RequireObject(heroMobPrefab_.Get());
    auto* mob = object ? object->GetComponent<HeroMobController>() : nullptr;
    if (!mob) {
        platform::Log::Error("The hero mob template has no HeroMobController: the mob is not spawned");
        if (object) object->SetActive(false);
        return nullptr;
    }
    // The side has to be in the data before SetData hands it to the mob. A mob that refuses its
    // data is switched off and never enters the board's lists.
    data.isMc = IsMC;
    if (!mob->SetData(data)) {
        object->SetActive(false);
        return nullptr;
    }
    SetupMob(*mob);
    return mob;
}

// The prefab is checked before an object is taken from the pool. On a null return position is left
// as it was.
MobController* CharacterController::SpawnMiniMob(MiniMobData& data, platform::Vector3* position) {
    platform::GameObject* prefab = data.mobTemplate ? platform::Resources::LoadPrefab(data.mobTemplate.path) : nullptr;
    if (!prefab || !prefab->GetComponent<MobController>()) {
        platform::Log::Error("No mob template at \"" + data.mobTemplate.path + "\": the small mob is not spawned");
        return nullptr;
    }
    platform::GameObject* object = PoolSystem::RequireObject(prefab);
    auto* mob = object ? object->GetComponent<MobController>() : nullptr;
    if (!mob) return nullptr;
    data.isMc = IsMC;
    if (!mob->SetData(data)) {
        object->SetActive(false);
        return nullptr;
    }
    SetupMob(*mob);
    if (position) *position = mob->transform().Position();
    return mob;
}

BossController* CharacterController::SpawnBoss(BossData& bossData) {
    // Copied first: a mob leaving play must not change the list being walked.
    std::vector<Ref<MobController>> leaving;
    leaving.swap(Mobs);
    for (auto& mob : leaving)
        if (MobController* m = mob.Get()) {
            // The boss absorbs the health still on the board: mobs with 100, 50 and 25 left add
            // 175 to additionHeal. It is read before Deactive, while the mob is still in play.
            bossData.additionHeal = platform::math::AddSaturated(bossData.additionHeal, m->Heal);
            m->Deactive();
        }
    PrivateMobs.clear();
    SharedMobs.clear();
    LeaveBoss();
    // Flagged here too, since the early returns below never reach SetupMob and the mob list has
    // already been emptied.
    grid_.MarkDirty();
    bossData.isMc = IsMC;
    const TemplateRef& path = bossData.bossConfig.bossTemplate;
    platform::GameObject* prefab = path ? platform::Resources::LoadPrefab(path.path) : nullptr;
    if (!prefab || !prefab->GetComponent<BossController>()) {
        platform::Log::Error("No boss template at \"" + path.path + "\": boss " + bossData.bossConfig.name + " is not spawned");
        return nullptr;
    }
    platform::GameObject* object = PoolSystem::RequireObject(prefab);
    auto* boss = object ? object->GetComponent<BossController>() : nullptr;
    if (!boss) return nullptr;
    boss->Character = Ref<CharacterController>(this);
    if (!boss->SetData(bossData)) {
        object->SetActive(false);
        return nullptr;
    }
    // Stored before the notice goes out, so whoever reacts to BossSpawn finds the boss in place.
    boss_ = Ref<BossController>(boss);
    SetupMob(*boss);
    GameBroker::Notify(GameBroker::Scope::BossSpawn);
    return boss;
}

void CharacterController::LeaveBoss() {
    if (!boss_) return;
    // Reset comes before the notice so that listeners no longer see a boss, and a second call
    // sends nothing.
    boss_.Reset();
    GameBroker::Notify(GameBroker::Scope::BossLeave);
}

void CharacterController::SetupMob(MobController& mob) {
    mob.SetPath(splines.empty() ? nullptr : splines.front().Get());
    // A pooled mob can come back with the handlers of its last use. Without clearing, one death
    // could be reported twice, or to a board the mob has left.
    mob.onEndPath.Clear();
    mob.onEndPath.Add([this](MobController* m) { OnMobEndPath(m); });
    mob.onDead.Clear();
    mob.onDead.Add([this](MobController* m) { OnMobDead(m); });
    mob.RespawnTime = platform::Time::time() + Config().mobRespawnTime;
    mob.Active();
    ++SpawnCount;
    mob.SpawnNumber = SpawnCount;
    PrivateMobs.emplace_back(&mob);
    Mobs.emplace_back(&mob);
    grid_.MarkDirty();
}

void CharacterController::AddSharedMob(MobController* mob) {
    // Twice on one board would pay its kill twice.
    if (!mob || std::any_of(Mobs.begin(), Mobs.end(), [mob](const Ref<MobController>& m) { return m.Raw() == mob; })) return;
    SharedMobs.emplace_back(mob);
    Mobs.emplace_back(mob);
    grid_.MarkDirty();
    // Added beside the existing handlers, not in place of them, because the board that spawned the
    // mob needs its own. SetupMob clears the list, so it must run before a mob is shared.
    mob->onDead.Add([this](MobController* m) { OnMobDead(m); });
}

void CharacterController::RemoveMob(const MobController* mob) {
    auto same = [mob](const Ref<MobController>& m) { return m.Raw() == mob; };
    std::erase_if(PrivateMobs, same);
    std::erase_if(SharedMobs, same);
    std::erase_if(Mobs, same);
    // Death and path end both come through here, so this is where a boss that goes by itself is
    // let go.
    if (boss_.Raw() == mob) LeaveBoss();
}

void CharacterController::OnMobDead(MobController* mob) {
    // Off the lists first, so a listener that looks for targets cannot get this mob again. A
    // shared mob's death reaches the boards that hold it, and the credit test below keeps the pay
    // to one.
    RemoveMob(mob);
    // The board credited with the hit is paid, even when its hero has gone since it caused the
    // damage (a poison tick, a trap).
    if (mob->LastHitBoard.Get() != this) {
        onMobLeave.Invoke(this, mob);
        return;
    }
    HeroController* killer = mob->LastHitHero.Get();
    const int32_t before = Gold;
    AddGold(mob->Gold);
    // Counts the mob's full health, whatever part this board dealt: a last hit of 10 on a mob of
    // 500 adds 500.
    Power += static_cast<double>(mob->MaxHeal);
    if (MatchTrace::On()) {
        const std::string name = mob->DisplayName();
        const std::string by = killer ? killer->Data.Detail.Name() + " star " + std::to_string(killer->Star())
                                      : HeroDetail(mob->LastHitHeroId).Name() + " (gone)";
        MatchTrace::Line(std::string("kill ") + MatchTrace::Side(*this) + " #" + std::to_string(mob->SpawnNumber) + " " + name +
                         " by " + by + ": gold " + std::to_string(before) + " -> " + std::to_string(Gold));
    }
    GameBroker::Notify(GameBroker::Scope::Damage);
    onKillMob.Invoke(mob);
    onMobLeave.Invoke(this, mob);
}

// Gives no gold or Power. onMobReachGate goes out before onMobLeave, so gate listeners act before
// the mob is announced as gone.
void CharacterController::OnMobEndPath(MobController* mob) {
    RemoveMob(mob);
    onMobReachGate.Invoke(this, mob);
    onMobLeave.Invoke(this, mob);
}

void CharacterController::UpdateSortedMobs() {
    const float now = platform::Time::time();
    // After a sort at 10.0, calls up to 10.2 use the order as it stands, with mobs added since
    // then at the end.
    if (now <= updateMobOrderTime) return;
    updateMobOrderTime = now + 0.2f;
    const bool shared = !SharedMobs.empty();
    auto isPrivate = [this](const MobController* m) {
        return std::any_of(PrivateMobs.begin(), PrivateMobs.end(), [m](const Ref<MobController>& p) { return p.Raw() == m; });
    };
    // a before b. Shared mobs lead while there are any; then the mob further along its path.
    auto before = [&](MobController* a, MobController* b) {
        if (shared) {
            const bool pa = isPrivate(a), pb = isPrivate(b);
            // Here pb being true means a is shared and b private, so a goes first.
            if (pa != pb) return pb;
        }
        return a->MovePosition() > b->MovePosition();
    };
    // Insertion sort: stable, so equal mobs keep their order on every build, and nearly free on
    // a list that was sorted 0.2 s ago.
    for (size_t i = 1; i < Mobs.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            MobController* a = Mobs[j].Get();
            MobController* b = Mobs[j - 1].Get();
            if (!a || !b || !before(a, b)) break;
            std::swap(Mobs[j], Mobs[j - 1]);
        }
    }
}

MobController* CharacterController::OnFindTarget(const HeroController& hero) { return FindTarget(hero.Data.TargetType); }

// Null is a normal answer: for an empty board, for None, and for a picked reference whose mob is
// gone. Callers must check it.
MobController* CharacterController::FindTarget(gatehold::TargetType type) {
    UpdateSortedMobs();
    if (Mobs.empty()) return nullptr;
    switch (type) {
        case TargetType::None:
            return nullptr;
        case TargetType::Front:
            return Mobs.front().Get();
        case TargetType::Strongest: {
            MobController* best = nullptr;
            // The strict comparison keeps the mob earlier in the list on a tie. Health is compared
            // as float, so 16777216 and 16777217 count as equal.
            for (auto& m : Mobs)
                if (m && (!best || static_cast<float>(m->Heal) > static_cast<float>(best->Heal))) best = m.Get();
            return best;
        }
        case TargetType::Random:
        case TargetType::Trap:
            return Mobs[static_cast<size_t>(Rng.Range(0, static_cast<int32_t>(Mobs.size())))].Get();
    }
    return nullptr;
}

// Takes mobs in target order, not by distance from target: with A, B, C, D on the board, target B
// and maxAmount 2 give A and C. A null target excludes none.
std::vector<MobController*> CharacterController::FindNearestMob(const MobController* target, size_t maxAmount) {
    UpdateSortedMobs();
    std::vector<MobController*> out;
    for (auto& m : Mobs) {
        if (out.size() >= maxAmount) break;
        if (m && m.Get() != target) out.push_back(m.Get());
    }
    return out;
}

const MobGrid& CharacterController::Grid() {
    grid_.Refresh(Mobs);
    return grid_;
}

void CharacterController::AddTrap(BaseTrap* trap) {
    if (trap && std::none_of(Traps.begin(), Traps.end(), [trap](const Ref<BaseTrap>& t) { return t.Get() == trap; }))
        Traps.emplace_back(trap);
}

void CharacterController::RemoveTrap(const BaseTrap* trap) {
    std::erase_if(Traps, [trap](const Ref<BaseTrap>& t) { return !t || t.Get() == trap; });
}

platform::Vector3 CharacterController::GetRandomPointOnPath(float min, float max, platform::Vector3* direction) {
    if (direction) *direction = platform::Vector3{0, 0, 1};
    const std::vector<platform::ObjectRef<SplinePath>>* paths = &splines;
    // The draw is skipped when there are no shared paths, so their presence shifts the later
    // values from Rng. A shared path is sampled from 0 to 1, whatever range the caller passed.
    if (!sharedSplines.empty() && Rng.Range(0, 2) == 1) {
        paths = &sharedSplines;
        min = 0;
        max = 1;
    }
    if (paths->empty()) return transform().Position();
    SplinePath* path = (*paths)[static_cast<size_t>(Rng.Range(0, static_cast<int32_t>(paths->size())))].Get();
    const float t = Rng.Range(min, max);
    if (!path) return transform().Position();
    if (direction) {
        const platform::Vector3 tangent = path->WorldTangent(t);
        // A zero tangent has no direction to normalise, so the default of +Z stays.
        if (tangent.SqrMagnitude() > 0) *direction = tangent.Normalized();
    }
    return path->WorldPoint(t);
}

}  // namespace gatehold
