// The board's hero actions: buying, levelling, merging, swapping and moving heroes, and the drag
// and drop that leads to them on the local board.
#include <algorithm>
#include <limits>

#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/board/FormationContainer.h"
#include "battle/heroes/HeroController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/MatchTrace.h"
#include "battle/tutorial/TutorialHandler.h"
#include "matches/realtime/ClientNetwork.h"
#include "framework/util/PoolSystem.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tween.h"
#include "platform/physics/Physics.h"
#include "presentation/audio/SfxPlayer.h"
#include "presentation/effects/FXManager.h"

namespace gatehold {

using platform::Ref;
using ActionType = GameMatchData::ActionType;

namespace {
// Falls back to a default-built config while GameConfig::Ins() gives none, so the callers read
// prices and rules without a null check.
const GameConfig& Config() {
    static const GameConfig defaults;
    const GameConfig* config = GameConfig::Ins();
    return config ? *config : defaults;
}

std::string HeroName(const HeroController& hero) { return hero.Data.Detail.Name(); }
std::string SlotId(const ActorSlot* slot) { return slot ? std::to_string(slot->id) : std::string("none"); }

// Only while someone listens.
void Trace(const CharacterController& board, const std::string& what) {
    // Puts the board's side after the first word: "swap A slot 1" becomes "swap", the side, then
    // "A slot 1". The text must hold a space, since without one the second substr would throw.
    MatchTrace::Line(what.substr(0, what.find(' ')) + " " + MatchTrace::Side(board) + what.substr(what.find(' ')));
}

// Moves a hero to a point over 0.2 s, as slot changes do.
void SlideTo(HeroController& hero, const platform::Vector3& position) {
    // Ends a slide still running on the object first, so two moves never pull the hero towards
    // different points.
    platform::Tweens::KillAll(&hero.gameObject());
    platform::Tweens::Move(hero.transform(), position, 0.2);
}
}  // namespace

// Gives a pointer into HeroDeckDatas itself: a level put on it stays with the deck, and the
// pointer holds only until the vector is refilled or resized.
HeroData* CharacterController::FindDeckData(int32_t heroDetailId) {
    for (HeroData& entry : HeroDeckDatas)
        if (entry.DetailId() == heroDetailId) return &entry;
    return nullptr;
}

size_t CharacterController::HeroCount(int32_t heroDetailId) const {
    auto it = HeroIdMap.find(heroDetailId);
    if (it == HeroIdMap.end()) return 0;
    // Refs that have gone empty stay in the list until RemoveHero sweeps them out, so the list's
    // size alone could be too high.
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const Ref<HeroController>& h) { return static_cast<bool>(h); }));
}

double CharacterController::DamagePerSecond() const {
    double sum = 0;
    for (const auto& hero : Heros)
        if (hero) sum += hero->DamagePerSecond();
    return sum;
}

int32_t CharacterController::HighestStar() const {
    int32_t best = 0;
    for (const auto& hero : Heros)
        if (hero) best = std::max(best, hero->Star());
    return best;
}

bool CharacterController::OwnsSlot(const ActorSlot* slot) const {
    return slot && std::find(Slots.begin(), Slots.end(), slot) != Slots.end();
}

// Null has to be refused before the search: a Ref that has gone empty yields null too and would
// match it.
bool CharacterController::OwnsHero(const HeroController* hero) const {
    return hero && std::any_of(Heros.begin(), Heros.end(), [hero](const Ref<HeroController>& h) { return h.Get() == hero; });
}

// The guard sits here so that LevelUpHero, the merge and the moves need no check for a missing
// record. Each action is stamped with the board's EslapedTime.
void CharacterController::Record(ActionType type, int32_t heroDetailId, int32_t slot1, int32_t slot2) {
    if (IsMC && GameMatchData) GameMatchData->AddAction(EslapedTime, type, heroDetailId, slot1, slot2);
}

void CharacterController::ShowFx(GameVFX vfx, const platform::Vector3& position) const {
    if (FXManager* fx = FXManager::Ins()) fx->ShowFx(vfx, position);
}

int32_t CharacterController::GetBuyCost(int32_t heroDetailId) {
    if (Config().sharedBuyCost) return BuyCost;
    // try_emplace leaves an existing record alone, so asking for a price never resets one that
    // purchases have raised.
    auto [it, made] = HeroDeckMap.try_emplace(heroDetailId, HeroDeck{Config().baseBuyCost, 0, heroDetailId});
    (void)made;
    return it->second.buyCost;
}

// The rise itself grows with each purchase: the new price is the old one plus baseBuyCost plus
// nextBuyCost times the purchases made before this one. With a base of 10 and a next of 5, a type
// costs 10, then 20, 35 and 55. Under shared prices the same sum runs on BuyCost and BuyTimes for
// all types together.
void CharacterController::UpdateBuyCost(int32_t heroDetailId) {
    const GameConfig& config = Config();
    auto [it, made] = HeroDeckMap.try_emplace(heroDetailId, HeroDeck{config.baseBuyCost, 0, heroDetailId});
    (void)made;
    HeroDeck& record = it->second;
    // Sums saturate: a long match never wraps a price round to a bargain.
    if (config.sharedBuyCost) {
        // The product is taken in 64 bits, as two large 32-bit factors could overflow before the
        // saturating sums get to clamp anything.
        const int64_t step = static_cast<int64_t>(config.nextBuyCost) * BuyTimes;
        BuyCost = platform::math::AddSaturated(BuyCost, platform::math::AddSaturated(static_cast<int64_t>(config.baseBuyCost), step));
        BuyTimes = platform::math::AddSaturated(BuyTimes, 1);
    } else {
        const int64_t step = static_cast<int64_t>(config.nextBuyCost) * record.buyTime;
        record.buyCost = platform::math::AddSaturated(record.buyCost, platform::math::AddSaturated(static_cast<int64_t>(config.baseBuyCost), step));
    }
    // Raised after the price, so the first purchase adds a step of zero. It counts under shared
    // prices as well, where the step comes from BuyTimes instead.
    record.buyTime = platform::math::AddSaturated(record.buyTime, 1);
}

HeroDeck* CharacterController::FindHeroMinBuyCost() {
    if (HeroDeckMap.empty()) return nullptr;
    if (Config().sharedBuyCost) {
        auto it = HeroDeckMap.begin();
        // All types cost the same here, so one draw from the board's own stream picks the position
        // in the map. An added draw anywhere shifts the later draws of this board.
        std::advance(it, Rng.Range(0, static_cast<int32_t>(HeroDeckMap.size())));
        return &it->second;
    }
    // Only types with a price record compete. The strict comparison keeps the earlier entry on a
    // tie: prices 20, 10, 10 give the second record.
    HeroDeck* best = nullptr;
    for (auto& [id, record] : HeroDeckMap)
        if (!best || record.buyCost < best->buyCost) best = &record;
    return best;
}

bool CharacterController::BuyHero(int32_t heroDetailId) {
    // Refused before the draw, so a full board does not use up a random number. Free slots alone
    // are not enough: with MaxFreeSlot 15, MaxSlot 6 and 9 slots free, 6 are used and the buy is
    // refused.
    if (FreeSlots.empty() || !SlotAvailable()) return false;
    ActorSlot* slot = FreeSlots[static_cast<size_t>(Rng.Range(0, static_cast<int32_t>(FreeSlots.size())))];
    return BuyHero(heroDetailId, slot);
}

bool CharacterController::BuyHero(int32_t heroDetailId, ActorSlot* slot) {
    // These first three checks return before the tutorial or the price is touched; a lack of gold,
    // room or model is found later and still runs the tutorial part at the end.
    HeroData* entry = FindDeckData(heroDetailId);
    if (!entry) {
        platform::Log::Error("Hero Data " + std::to_string(heroDetailId) + " not found!");
        return false;
    }
    if (!slot || !OwnsSlot(slot)) {
        platform::Log::Error("BuyHero - no slot of this board for hero " + std::to_string(heroDetailId));
        return false;
    }
    if (std::find(FreeSlots.begin(), FreeSlots.end(), slot) == FreeSlots.end()) {
        platform::Log::Error("BuyHero - Slot " + std::to_string(slot->id) + " is not free!");
        return false;
    }
    if (IsMC && !TutorialHandler::Ended()) TutorialHandler::CancelStep(1, false);
    // Read before UpdateBuyCost raises it: this is the amount checked against the gold, charged
    // and traced.
    const int32_t price = GetBuyCost(heroDetailId);
    // A board holds at most MaxSlot heroes, whoever buys; and nobody pays for a hero whose model
    // cannot be had.
    const bool bought = SlotAvailable() && Gold >= price && HeroTemplate(*entry);
    // Stays null on a refused buy, and the result needs both the purchase and a hero that was
    // really created.
    HeroController* hero = nullptr;
    if (bought) {
        const int32_t before = Gold;
        Gold -= price;
        UpdateBuyCost(heroDetailId);
        // Taken off the free list by hand, because SetupHero puts the hero on the slot without
        // touching FreeSlots. Left there, the slot could be sold again and UsedSlot would count
        // one hero too few.
        std::erase(FreeSlots, slot);
        SfxPlayer::PlaySound(kBuySfx);
        hero = CreateHero(*entry, *slot);
        // With a real-time opponent the hero goes to them through the service, not the record.
        const bool sent = IsMC && hero && ClientNetwork::SendHero(*hero);
        if (MatchTrace::On())
            Trace(*this, "buy " + entry->Detail.Name() + " on slot " + SlotId(slot) + " for " + std::to_string(price) + " gold: " +
                             std::to_string(before) + " -> " + std::to_string(Gold));
        if (IsMC) {
            GameBroker::Notify(GameBroker::Scope::BuyHero);
            if (!sent) Record(ActionType::BUY_HERO, heroDetailId, slot->id);
        }
    }
    // Runs for a refused buy too, so the guide cancelled above is set up again whatever came of
    // it.
    if (IsMC) {
        if (TutorialHandler::Ended()) {
            TutorialHandler::PlayMergeFullSlot();
        } else {
            // Two heroes of one type are enough for a pair here; their grades are not compared. A
            // pair leads to step 2, which DoMergeHero cancels, and otherwise step 1 is prepared
            // again, which the next buy cancels.
            const bool pair = std::any_of(HeroIdMap.begin(), HeroIdMap.end(), [this](const auto& kv) { return HeroCount(kv.first) >= 2; });
            TutorialHandler::PreparePlayStep(pair ? 2 : 1, pair ? 1.0f : 3.0f);
        }
    }
    return bought && hero;
}

// Looks for the component on the prefab itself, so BuyHero can ask before charging without
// creating an object. CreateHero asks again when it builds the hero.
platform::GameObject* CharacterController::HeroTemplate(const HeroData& data) const {
    const TemplateRef model = data.Template();
    platform::GameObject* prefab = model ? platform::Resources::LoadPrefab(model.path) : nullptr;
    if (prefab && prefab->GetComponent<HeroController>()) return prefab;
    platform::Log::Error("No battle model with a HeroController at \"" + model.path + "\" for hero " + std::to_string(data.DetailId()));
    return nullptr;
}

// Returns null before any board list is touched when there is no prefab, no pooled object or no
// HeroController on it. The effect waits for SetupHero, which gives the hero its slot.
HeroController* CharacterController::CreateHero(const HeroData& data, ActorSlot& slot) {
    platform::GameObject* prefab = HeroTemplate(data);
    platform::GameObject* object = prefab ? PoolSystem::RequireObject(prefab) : nullptr;
    HeroController* hero = object ? object->GetComponent<HeroController>() : nullptr;
    if (!hero) return nullptr;
    SetupHero(*hero, data, slot);
    ShowFx(GameVFX::MergeDone, hero->transform().Position());
    return hero;
}

// Owner, data, slot and handlers are all in place before Setup() runs last. The caller must
// already have taken the slot out of FreeSlots.
void CharacterController::SetupHero(HeroController& hero, const HeroData& sampleData, ActorSlot& slot) {
    hero.SetEnabled(true);
    hero.Owner = Ref<CharacterController>(this);
    hero.SetData(HeroData::FromSample(sampleData));
    hero.SetSlot(&slot);
    hero.SetTouchEnabled(IsMC);
    // Each handler is assigned rather than added, so a pooled object that served before answers to
    // this board alone. They capture the board by pointer, so it must outlive any call the hero
    // makes through them.
    hero.onFindTarget = [this](HeroController* h) { return OnFindTarget(*h); };
    hero.onCheckHaveMob = [this](HeroController*) { return OnCheckHaveMob(); };
    hero.onCheckReleaseHero = [this](HeroController* h) { return CheckHeroReleased(h); };
    hero.onHeroDragged = [this](HeroController* h) { OnHeroDragged(h); };
    hero.onSelected = [this](HeroController* h) { OnHeroSelected(h); };
    // The hero goes into both lists, and RemoveHero takes it out of both: Heros serves ownership
    // checks and sums, HeroIdMap the lookups by type.
    Heros.emplace_back(&hero);
    HeroIdMap[sampleData.DetailId()].emplace_back(&hero);
    hero.Setup();
}

// Also sweeps out refs that have gone empty, in Heros and in the list of this hero's type. The
// pointer itself stays usable after the call, which DoMergeHero relies on when it passes the
// removed hero to its event.
void CharacterController::RemoveHero(HeroController* hero) {
    if (!hero) return;
    std::erase_if(Heros, [hero](const Ref<HeroController>& h) { return !h || h.Get() == hero; });
    if (auto it = HeroIdMap.find(hero->DetailId()); it != HeroIdMap.end())
        std::erase_if(it->second, [hero](const Ref<HeroController>& h) { return !h || h.Get() == hero; });
    ActorSlot* slot = hero->RemoveSlot();
    hero->gameObject().SetActive(false);
    // A slot must be on the free list once at most: a duplicate would make UsedSlot too low and
    // let the board hold more heroes than MaxSlot.
    if (slot && std::find(FreeSlots.begin(), FreeSlots.end(), slot) == FreeSlots.end()) FreeSlots.push_back(slot);
    if (IsMC) GameBroker::Notify(GameBroker::Scope::Slot);
}

bool CharacterController::LevelUpHero(int32_t heroDetailId) {
    HeroData* entry = FindDeckData(heroDetailId);
    if (!entry) {
        platform::Log::Error("Hero Data " + std::to_string(heroDetailId) + " not found!");
        return false;
    }
    SfxPlayer::PlaySound(kLevelUpSfx);
    // Taken before entry->LevelUp(), since the entry is then at another level and the charge and
    // trace need the price of this one.
    const int32_t price = entry->LevelUpCost();
    // Either board: gold first, and nothing is charged for a level that cannot be had.
    if (entry->Level >= entry->MaxLevel() || Gold < price) return false;
    const int32_t before = Gold;
    Gold -= price;
    entry->LevelUp();
    // Heroes already on the board carry their own data and are levelled one by one; the next hero
    // bought is set up from the raised deck entry.
    if (auto it = HeroIdMap.find(heroDetailId); it != HeroIdMap.end()) {
        for (auto& hero : it->second) {
            if (!hero) continue;
            hero->LevelUp();
            if (IsMC) ShowFx(GameVFX::LevelUp, hero->transform().Position());
        }
    }
    if (FormationContainer* display = formationContainer.Get()) {
        // The line-up display belongs to either board and is optional, so it is updated for both,
        // while its effect is shown for the local board alone.
        display->UpdateLevel(heroDetailId, entry->Level);
        if (IsMC)
            if (HeroController* shown = display->FindLineUpHero(heroDetailId)) ShowFx(GameVFX::LevelUp, shown->transform().Position());
    }
    if (MatchTrace::On())
        Trace(*this, "level-up " + entry->Detail.Name() + " to level " + std::to_string(entry->Level) + " for " +
                         std::to_string(price) + " gold: " + std::to_string(before) + " -> " + std::to_string(Gold));
    if (IsMC) {
        // A level belongs to the type and not to one hero, so -1 stands in place of a slot.
        Record(ActionType::LEVEL_UP_HERO, heroDetailId, -1);
        GameBroker::Notify(GameBroker::Scope::Gold);
    }
    // Raised last, when gold, deck entry, heroes and display all agree, so a listener sees the
    // finished state.
    onLevelUpHero.Invoke(this, heroDetailId);
    return true;
}

// Both heroes must share the grade as well as the type. If MaxStar() is 5, two heroes of grade 4
// make one of grade 5, and two of grade 5 are refused.
bool CharacterController::CanMerge(const HeroController* hero1, const HeroController* hero2) const {
    return hero1 && hero2 && hero1 != hero2 && OwnsHero(hero1) && OwnsHero(hero2) && hero1->DetailId() == hero2->DetailId() &&
           hero1->Star() == hero2->Star() && hero2->Star() < Config().MaxStar();
}

bool CharacterController::DoMergeHero(HeroController* hero1, HeroController* hero2) {
    if (!CanMerge(hero1, hero2)) return false;
    const int32_t type = hero1->DetailId();
    // Slot ids and name are read now, because RemoveHero takes hero1 off its slot and switches its
    // object off. A hero without a slot is written as -1.
    const ActorSlot* from = hero1->Slot.Get();
    const int32_t slot1 = from ? from->id : -1;
    const int32_t slot2 = hero2->Slot ? hero2->Slot->id : -1;
    const std::string name = MatchTrace::On() ? HeroName(*hero1) : std::string();
    // Frees hero1's slot and drops it from the lists before hero2 goes up, so the board is one
    // hero fewer and has room for another buy.
    RemoveHero(hero1);
    const int32_t star = hero2->Star() + 1;
    hero2->SetStar(star);
    HeroController* lineUp = nullptr;
    if (FormationContainer* display = formationContainer.Get()) lineUp = display->UpdateStar(*hero2);
    if (IsMC) {
        if (!TutorialHandler::Ended()) TutorialHandler::CancelStep(2, true);
        TutorialHandler::StopGuideMergeFullSlot();
        Record(ActionType::MERGE_HERO, type, slot1, slot2);
    }
    SfxPlayer::PlaySound(kMergeSfx);
    ShowFx(GameVFX::MergeDone, hero2->transform().Position());
    if (lineUp) ShowFx(GameVFX::MergeDone, lineUp->transform().Position());
    if (MatchTrace::On())
        Trace(*this, "merge " + name + " slot " + std::to_string(slot1) + " into slot " + std::to_string(slot2) + ": star " +
                         std::to_string(star));
    // hero1 is already inactive and off the board here; listeners get it only to know which hero
    // was merged away.
    onMergeHero.Invoke(this, hero1, hero2);
    return true;
}

bool CharacterController::DoSwapHero(HeroController* hero1, HeroController* hero2) {
    if (!hero1 || !hero2 || hero1 == hero2 || !OwnsHero(hero1) || !OwnsHero(hero2)) return false;
    // Both heroes leave their slots before either takes a new one, so no slot is asked to hold two
    // at once. FreeSlots needs no change, as both slots end up occupied again.
    ActorSlot* slot1 = hero1->RemoveSlot();
    ActorSlot* slot2 = hero2->RemoveSlot();
    if (!slot1 || !slot2) {
        // A hero off its slot cannot swap: each goes back where it was.
        if (slot1) hero1->SetSlot(slot1);
        if (slot2) hero2->SetSlot(slot2);
        return false;
    }
    hero2->SetSlot(slot1);
    hero1->SetSlot(slot2);
    // SetSlot has already settled who owns which slot; the slide only brings the models there.
    SlideTo(*hero1, slot2->transform().Position());
    SlideTo(*hero2, slot1->transform().Position());
    // One entry covers both heroes: the type is that of hero1, with the slot it left first and the
    // slot it took second.
    if (IsMC) Record(ActionType::SWAP_HERO, hero1->DetailId(), slot1->id, slot2->id);
    if (MatchTrace::On())
        Trace(*this, "swap " + HeroName(*hero1) + " slot " + SlotId(slot1) + " with " + HeroName(*hero2) + " slot " + SlotId(slot2));
    return true;
}

bool CharacterController::DoHeroChangeSlot(HeroController* hero, ActorSlot* newSlot) {
    if (!hero || !OwnsHero(hero) || !OwnsSlot(newSlot)) return false;
    // Since the target must be free, it cannot be the slot the hero stands on, and dropping a hero
    // on its own slot changes nothing.
    if (std::find(FreeSlots.begin(), FreeSlots.end(), newSlot) == FreeSlots.end()) return false;
    ActorSlot* old = hero->RemoveSlot();
    // One slot joins the free list and one leaves it, so UsedSlot stays the same and MaxSlot needs
    // no check for a move.
    if (old && std::find(FreeSlots.begin(), FreeSlots.end(), old) == FreeSlots.end()) FreeSlots.push_back(old);
    std::erase(FreeSlots, newSlot);
    hero->SetSlot(newSlot);
    SlideTo(*hero, newSlot->transform().Position());
    if (IsMC) Record(ActionType::CHANGE_SLOT, hero->DetailId(), old ? old->id : -1, newSlot->id);
    if (MatchTrace::On()) Trace(*this, "move " + HeroName(*hero) + " slot " + SlotId(old) + " -> slot " + SlotId(newSlot));
    return true;
}

void CharacterController::OnHeroSelected(HeroController* hero) {
    SelectedHero = Ref<HeroController>(hero);
    // Nothing held, nothing to drop on: a drag that ended without a drop leaves no slot lit.
    if (!hero) {
        if (ActorSlot* previous = HighlightSlot.Get()) previous->SetHighlight(false);
        HighlightSlot.Reset();
    }
    if (!IsMC) return;
    GameBroker::Notify(GameBroker::Scope::SelectHero);
    for (auto& h : Heros) {
        if (!h) continue;
        // Heroes of the held one's type and grade, itself included, stay bright, which points out
        // possible merge partners. The rest are dimmed, and a null hero brings all back to normal.
        const bool same = hero && h->DetailId() == hero->DetailId() && h->Star() == hero->Star();
        h->SetBrightness(hero && !same ? 0.2f : 1.0f);
        h->SetGrayScale(hero && !same ? 0.8f : 0.0f);
    }
}

// The box is 1 unit wide on each side and not turned with the hero. Slots are not checked for
// their owner here, so a neighbouring board's slot can come back and callers must test OwnsSlot.
ActorSlot* CharacterController::FindSlotAround(const HeroController& hero) const {
    const platform::Vector3 at = hero.transform().Position();
    const platform::Vector3 half{kSlotSearchHalfSize, kSlotSearchHalfSize, kSlotSearchHalfSize};
    ActorSlot* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (platform::Collider* collider :
         platform::Physics::OverlapBox(at, half, platform::Quaternion::Identity(), platform::LayerMask::MaskOf(kPadLayer))) {
        // The hero's own collider is never a slot.
        if (&collider->gameObject() == &hero.gameObject()) continue;
        auto* slot = collider->gameObject().GetComponent<ActorSlot>();
        if (!slot) continue;
        // Squared distances order the slots just as real ones do, without a square root: 0.3 and
        // 0.4 units away compare as 0.09 and 0.16.
        const float d = (slot->transform().Position() - at).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = slot;
        }
    }
    return nearest;
}

void CharacterController::OnHeroDragged(HeroController* hero) {
    if (!hero) return;
    ActorSlot* slot = FindSlotAround(*hero);
    if (!slot) return;
    // The old highlight goes out before a new one is lit, so one slot at most is lit. A slot of
    // another board puts the old one out and lights nothing.
    if (ActorSlot* previous = HighlightSlot.Get()) previous->SetHighlight(false);
    HighlightSlot.Reset();
    if (OwnsSlot(slot)) {
        slot->SetHighlight(true);
        HighlightSlot = Ref<ActorSlot>(slot);
    }
}

// Decides what a drop means, and true means the board has acted on it. The highlight is cleared
// first, whatever the outcome.
bool CharacterController::CheckHeroReleased(HeroController* hero) {
    if (ActorSlot* previous = HighlightSlot.Get()) previous->SetHighlight(false);
    HighlightSlot.Reset();
    if (!hero) return false;
    const GameConfig& config = Config();
    if (ActorSlot* slot = FindSlotAround(*hero)) {
        HeroController* other = slot->HeroInSlot.Get();
        if (other && other != hero && OwnsHero(other)) {
            // Swapping wins over merging: with allowSwapHero on, even a drop on a matching hero
            // exchanges slots. Merging by hand also needs autoMerge to be off.
            if (config.allowSwapHero) return DoSwapHero(hero, other);
            if (!config.autoMerge && CanMerge(hero, other)) return DoMergeHero(hero, other);
        }
    }
    // Reached when the nearest slot is empty, holds the dragged hero itself, or holds one that
    // could be neither swapped nor merged. An occupied slot then fails the free-list test.
    if (config.allowChangePosition) {
        ActorSlot* slot = FindSlotAround(*hero);
        if (slot && OwnsSlot(slot) && std::find(FreeSlots.begin(), FreeSlots.end(), slot) != FreeSlots.end())
            return DoHeroChangeSlot(hero, slot);
    }
    return false;
}

void CharacterController::CheckMerge(HeroController* newHero) {
    const GameConfig& config = Config();
    if (!config.autoMerge || !newHero) return;
    // The new hero counts as one of the group, so with a mergeSize of 3 each grade needs two
    // others.
    const int32_t need = config.mergeSize - 1;
    std::vector<HeroController*> same;
    int32_t top = newHero->Star();
    // Gathers the other heroes of the type at every grade, not just the new hero's, because one
    // merge may climb several grades at once.
    for (auto& h : Heros)
        if (h && h->DetailId() == newHero->DetailId()) {
            top = std::max(top, h->Star());
            if (h.Get() != newHero) same.push_back(h.Get());
        }
    if (need <= 0 || static_cast<int32_t>(same.size()) < need) return;
    auto countAt = [&](int32_t g) { return std::count_if(same.begin(), same.end(), [g](HeroController* h) { return h->Star() == g; }); };
    int32_t g = top;
    // Walks down from the highest grade to find the top of an unbroken run in which each grade
    // from 1 up has enough heroes. A grade that falls short is dropped with all above it, and the
    // run restarts below. With two needed, grades 1, 1, 2 lose the 2 and give grade 2; 1, 1, 2, 2
    // are all used and give grade 3; 1, 2, 2 give no merge.
    while (true) {
        if (countAt(g) < need) {
            top = g - 1;
            std::erase_if(same, [top](HeroController* h) { return h->Star() > top; });
            g = top;
            if (g <= 0) return;
        } else if (g == 1) {
            break;
        } else {
            --g;
        }
    }
    // Each joins the new hero in 0.3 s and leaves the board; the new hero then goes up.
    const auto total = std::make_shared<size_t>(same.size());
    // One above the run's top, whatever grade the new hero had. The counter is shared by all the
    // slides, so the last to finish sets this grade, once.
    const int32_t star = top + 1;
    Ref<HeroController> target(newHero);
    // Kept to tell the same object in a later pooled life apart: if the new hero is gone and its
    // object reused when the slides end, the grade is not given to the wrong hero.
    const uint32_t targetLife = newHero->PoolLife();
    for (HeroController* h : same) {
        // Out of the type's list at once, so HeroCount and LevelUpHero pass over a hero that is on
        // its way out. It stays in Heros, and its slot stays taken, until RemoveHero runs at the
        // end of its slide.
        if (auto it = HeroIdMap.find(h->DetailId()); it != HeroIdMap.end())
            std::erase_if(it->second, [h](const Ref<HeroController>& r) { return r.Get() == h; });
        platform::Tweens::KillAll(&h->gameObject());
        platform::Tweens::Move(h->transform(), newHero->transform().Position(), 0.3)
            ->SetEase(platform::Ease::Linear)
            ->OnComplete([this, ref = Ref<HeroController>(h), total, target, targetLife, star] {
                // The hero is looked up again through its Ref, as it may have gone during the
                // slide; the count goes down either way, so the others can still complete the
                // merge.
                if (HeroController* done = ref.Get()) RemoveHero(done);
                if (--*total == 0)
                    if (HeroController* t = target.Get(); t && t->PoolLife() == targetLife) t->SetStar(star);
            });
    }
}

}  // namespace gatehold
