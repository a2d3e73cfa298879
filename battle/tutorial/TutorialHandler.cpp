/*
 * Drives the pointing hand and the saved tutorial progress. PreparePlayStep queues PlayStep behind
 * a delay, and PlayStep picks a target on the local board or deck bar and starts either a touch or
 * a repeating drag. StepId marks the one step in hand and is released by CancelStep or by the
 * handler's disabling, not by PlayStep, so a step must be cancelled before another can be
 * prepared. The full-board merge hint skips StepId and uses GuidingMergeFullSlot instead. Both
 * kinds of drag run through StartDrag, Update and RunDrag, and HideHandTut clears whatever is
 * shown.
 */
#include "battle/tutorial/TutorialHandler.h"

#include <algorithm>

#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "battle/tutorial/TutorialAnimatorListener.h"
#include "battle/views/UIInGameDeck.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICamera.h"
#include "progression/TriggerManager.h"

namespace gatehold {

namespace {
// Null before a match manager or its main board exists; callers check for it.
CharacterController* LocalBoard() {
    GameManager* manager = GameBroker::Manager();
    return manager ? manager->MainCharacter.Get() : nullptr;
}

// The board's live heroes of a type, in the board's order.
std::vector<HeroController*> HeroesOf(const std::vector<platform::Ref<HeroController>>& list) {
    // Inactive heroes are left out as well as vanished ones, so a hero put back in its pool is not
    // counted towards a pair.
    std::vector<HeroController*> out;
    for (const auto& h : list)
        if (HeroController* hero = h.Get(); hero && hero->gameObject().ActiveInHierarchy()) out.push_back(hero);
    return out;
}

// -1 stands for no slot, as in a fresh Pointing.
int32_t SlotOf(const HeroController* hero) { return hero && hero->Slot ? hero->Slot->id : -1; }
}  // namespace

// The reference alone is not enough with pooled heroes: the same object may have come back as
// another hero. The life count noted when the pair was chosen must still match, and the hero must
// be on screen.
HeroController* TutorialHandler::HeldHero::Get() const {
    HeroController* h = hero.Get();
    return h && h->PoolLife() == life && h->gameObject().ActiveInHierarchy() ? h : nullptr;
}

bool TutorialHandler::Ended() {
    const UserSaveData* save = UserSaveData::Ins();
    return !save || save->TutorialEnded();
}

void TutorialHandler::Init() {
    SingletonMono::Init();
    ShowContainer();
}

void TutorialHandler::OnDisable() {
    // The delayed call holds a plain pointer to this handler, so it is cancelled before the hand
    // is hidden; otherwise a hidden view could still start its step.
    if (StepId.Valid()) platform::DelayedCalls::Cancel(StepId);
    StepId = {};
    HideHandTut();
}

void TutorialHandler::OnDestroy() {
    if (StepId.Valid()) platform::DelayedCalls::Cancel(StepId);
    StepId = {};
    // The tween's callbacks hold `this`, so it has to stop before the object goes.
    if (dragTween_) dragTween_->Kill(false);
    dragTween_.reset();
    SingletonMono::OnDestroy();
}

void TutorialHandler::ShowContainer() {
    // Checked again at every PlayStep, since the saved step may have passed the end after Init.
    if (platform::GameObject* box = container.Get()) box->SetActive(!Ended());
}

bool TutorialHandler::HandShown() const {
    const platform::GameObject* hand = handObject.Get();
    return hand && hand->ActiveInHierarchy();
}

UIInGameDeck* TutorialHandler::Deck() {
    // The match view has a deck bar per mode and shows the one of the mode played: the bar of an
    // earlier match of the other mode is hidden now, and the shown one is looked for again.
    const UIInGameDeck* known = deck_.Get();
    if (!known || !known->gameObject().ActiveInHierarchy())
        if (UIInGameDeck* shown = platform::Engine::FindObjectOfType<UIInGameDeck>()) deck_ = platform::Ref<UIInGameDeck>(shown);
    return deck_.Get();
}

void TutorialHandler::PreparePlayStep(int32_t step, float delaySeconds) {
    TutorialHandler* handler = Live();
    const UserSaveData* save = UserSaveData::Ins();
    if (!handler || !save) return;
    // One step at a time.
    if (handler->StepId.Valid()) return;
    // With step 1 saved, steps 1 and 2 are accepted, while 0 and 3 are refused.
    if (step != save->tutorialStep && step != save->tutorialStep + 1) return;
    handler->StepId = platform::DelayedCalls::After(
        &handler->gameObject(), delaySeconds, [handler, step] { handler->PlayStep(step); }, platform::TimeKind::Real);
}

void TutorialHandler::CancelStep(int32_t step, bool jumpToNextStep) {
    // Only the hand needs a live handler. The save below is updated even when none is in the
    // scene.
    if (TutorialHandler* handler = Live(); handler && handler->StepId.Valid()) {
        platform::DelayedCalls::Cancel(handler->StepId);
        handler->StepId = {};
        handler->HideHandTut();
    }
    UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    save->tutorialStep = std::max(save->tutorialStep, step);
    save->dirty = true;
    // The line above has already raised the saved step, so this holds only when `step` is not
    // behind it. Saved 1, cancelling 1 with a jump gives 2; saved 3, cancelling 1 with a jump
    // stays 3.
    if (jumpToNextStep && step >= save->tutorialStep) save->tutorialStep = step + 1;
}

void TutorialHandler::ResetTutorial() {
    UserSaveData* save = UserSaveData::Ins();
    // Once the tries are used up this does nothing, so the triggers below fire only on the call
    // that uses the last one.
    if (!save || save->tutorialTimes <= 0) return;
    --save->tutorialTimes;
    save->tutorialStep = 0;
    save->dirty = true;
    if (save->tutorialTimes > 0) return;
    // Replaces the 0 written above on the last try. From 2 tries left, the first call leaves 1 and
    // step 0; the second leaves 0 and a step past the last, which ends the tutorial.
    save->tutorialStep = UserSaveData::kLastTutorialStep + 1;
    // The offers are raised only for a player whose RemoveAds property is still 0.
    if (UserProperty::RemoveAds().AsInt() == 0) {
        TriggerManager::On(kTriggerActiveRemoveAds);
        TriggerManager::On(kTriggerOfferRemoveAds);
    }
}

void TutorialHandler::PlayStep(int32_t step) {
    if (platform::GameObject* hand = handObject.Get()) hand->SetActive(true);
    ShowContainer();
    CharacterController* board = LocalBoard();
    if (step == 1) {
        // Only visible cards with hero data can be pointed at. The buy button is preferred as
        // target, with the whole card standing in when it has none.
        std::vector<platform::GameObject*> cards;
        if (UIInGameDeck* deck = Deck())
            for (const auto& card : deck->Heroes())
                if (card && card->gameObject().ActiveInHierarchy() && card->BoundData())
                    cards.push_back(card->BuyButton() ? &card->BuyButton()->gameObject() : &card->gameObject());
        if (cards.empty()) return;
        showing_ = {1, platform::Ref<platform::GameObject>(cards[static_cast<size_t>(rng_.Range(0, static_cast<int32_t>(cards.size())))]), -1, -1};
        PlayTouch(*showing_.tapTarget.Get());
        return;
    }
    if (step == 2) {
        if (!board) return;
        for (const auto& [type, list] : board->HeroIdMap) {
            std::vector<HeroController*> heroes = HeroesOf(list);
            if (heroes.size() < 2) continue;
            // The first type with two live heroes decides: a hero above star 1 among them ends the
            // step without a drag instead of trying the next type. Past this check, the two heroes
            // RunDrag joins are both still unmerged in star.
            if (std::any_of(heroes.begin(), heroes.end(), [](const HeroController* h) { return h->Star() > 1; })) return;
            // Passing the type rather than the two heroes makes RunDrag look them up again on each
            // cycle, so the drag follows changes on the board.
            StartDrag(type, {}, 2);
            return;
        }
        return;
    }
    if (step == 3) {
        if (!board) return;
        UIInGameDeck* deck = Deck();
        if (!deck) return;
        // 0 means no live hero on the board, in which case the first affordable card is taken.
        int32_t firstType = 0;
        for (const auto& [type, list] : board->HeroIdMap)
            if (!HeroesOf(list).empty()) {
                firstType = type;
                break;
            }
        const UIIngameHero* target = nullptr;
        for (const auto& ref : deck->Heroes()) {
            const UIIngameHero* card = ref.Get();
            const HeroData* data = card && card->gameObject().ActiveInHierarchy() ? card->BoundData() : nullptr;
            // Gold equal to the cost is enough: with 50 gold, a cost of 50 passes and 51 does not.
            if (!data || board->Gold < data->LevelUpCost()) continue;
            if (!target) target = card;
            // A card of the type already on the board wins over an earlier affordable one. If
            // cards A and B are both affordable and B is of that type, A is chosen first, then
            // replaced by B, and the search stops.
            if (firstType != 0 && card->HeroDetailId() == firstType) {
                target = card;
                break;
            }
        }
        if (!target || !target->levelUpButton) return;
        showing_ = {3, platform::Ref<platform::GameObject>(&target->levelUpButton->gameObject()), -1, -1};
        PlayTouch(*showing_.tapTarget.Get());
    }
}

void TutorialHandler::PlayTouch(const platform::GameObject& target) {
    SetTouch(true);
    platform::Vector2 local;
    // If the point cannot be worked out, the container stays where it was.
    if (LocalPointOfElement(target, local)) PutContainer(local);
}

void TutorialHandler::StopTouch() { SetTouch(false); }

// Leaves StepId alone: a caller that ends a step must also cancel and clear the handle, as
// CancelStep and OnDisable do.
void TutorialHandler::HideHandTut() {
    SetTouch(false);
    SetDrag(false);
    if (platform::GameObject* hand = handObject.Get()) hand->SetActive(false);
    showing_ = {};
}

void TutorialHandler::PlayMergeFullSlot() {
    TutorialHandler* handler = Live();
    const UserSaveData* save = UserSaveData::Ins();
    CharacterController* board = LocalBoard();
    // The hint needs guides left in the save and a board with no free slot.
    if (!handler || !save || !board || save->guideMergeHero <= 0 || board->SlotAvailable()) return;
    for (const auto& [type, list] : board->HeroIdMap) {
        std::vector<HeroController*> heroes = HeroesOf(list);
        if (heroes.size() < 2) continue;
        // The first star, in order of first appearance, that two heroes share.
        for (HeroController* first : heroes) {
            // Each hero in turn gathers all those of its star, itself included. For stars 3, 1, 2,
            // 1 the 3 finds no partner, then the first 1 forms a group with the last, and RunDrag
            // joins the first two of that group.
            std::vector<HeldHero> group;
            for (HeroController* h : heroes)
                if (h->Star() == first->Star()) group.push_back({platform::Ref<HeroController>(h), h->PoolLife()});
            if (group.size() < 2) continue;
            if (platform::GameObject* hand = handler->handObject.Get()) hand->SetActive(true);
            handler->GuidingMergeFullSlot = true;
            // Type 0 tells RunDrag to use the stored heroes, and -1 marks the merge hint in
            // Showing.
            handler->StartDrag(0, std::move(group), -1);
            return;
        }
    }
}

void TutorialHandler::StopGuideMergeFullSlot() {
    TutorialHandler* handler = Live();
    if (!handler || !handler->GuidingMergeFullSlot) return;
    // Cleared before the save is charged, so repeated calls for one hint use up one guide at most.
    handler->GuidingMergeFullSlot = false;
    UserSaveData* save = UserSaveData::Ins();
    if (!save || save->guideMergeHero <= 0) return;
    --save->guideMergeHero;
    save->dirty = true;
    handler->HideHandTut();
}

void TutorialHandler::SetTouch(bool on) {
    touch_ = on;
    if (platform::Animator* a = animator.Get()) a->SetBool("Touch", on);
}

// Turning the drag off also drops all it was built from: the tween, the pair, the type and the
// listener's handler. Without that, a late animation event could still call RunDrag for a drag
// already ended.
void TutorialHandler::SetDrag(bool on) {
    drag_ = on;
    if (platform::Animator* a = animator.Get()) a->SetBool("Drag", on);
    if (on) return;
    if (dragTween_) dragTween_->Kill(false);
    dragTween_.reset();
    dragPair_.clear();
    dragType_ = 0;
    if (TutorialAnimatorListener* listener = animatorListener.Get()) listener->onStart = nullptr;
}

void TutorialHandler::StartDrag(int32_t type, std::vector<HeldHero> heroes, int32_t step) {
    dragType_ = type;
    dragPair_ = std::move(heroes);
    // The slots stay -1 until RunDrag has found both heroes and their screen points.
    showing_ = {step, {}, -1, -1};
    drag_ = true;
    if (platform::Animator* a = animator.Get()) a->SetBool("Drag", true);
    if (TutorialAnimatorListener* listener = animatorListener.Get()) listener->onStart = [this] { RunDrag(); };
    // The first drag runs at once instead of waiting for a cycle; Update starts the later ones.
    RunDrag();
    nextDrag_ = platform::Time::realtimeSinceStartup() + kDragCycleSeconds;
}

void TutorialHandler::Update() {
    if (!drag_ || platform::Time::realtimeSinceStartup() < nextDrag_) return;
    // Added to the old deadline, not to the present time, so a late frame does not shift the
    // rhythm: a drag started at 10.0 is followed by ones due at 11.5 and 13.0.
    nextDrag_ += kDragCycleSeconds;
    // Goes through the listener when it has a handler, the same way the animation event does;
    // otherwise the drag is run directly.
    if (TutorialAnimatorListener* listener = animatorListener.Get(); listener && listener->onStart)
        listener->OnStart();
    else
        RunDrag();
}

// Finds the two heroes afresh, then moves the container from one to the other. Each early return
// comes before the slots, the tween or the container are touched, so a missing hero or camera only
// skips this cycle and the next one tries again.
void TutorialHandler::RunDrag() {
    HeroController* from = nullptr;
    HeroController* to = nullptr;
    if (dragType_ != 0) {
        CharacterController* board = LocalBoard();
        if (!board) return;
        auto it = board->HeroIdMap.find(dragType_);
        if (it == board->HeroIdMap.end()) return;
        std::vector<HeroController*> heroes = HeroesOf(it->second);
        if (heroes.size() < 2) return;
        from = heroes[0];
        to = heroes[1];
    } else {
        if (dragPair_.size() < 2) return;
        from = dragPair_[0].Get();
        to = dragPair_[1].Get();
    }
    if (!from || !to) return;
    platform::Vector2 p1, p2;
    if (!LocalPointOf(from->transform().Position(), p1) || !LocalPointOf(to->transform().Position(), p2)) return;
    showing_.fromSlot = SlotOf(from);
    showing_.toSlot = SlotOf(to);
    // The previous tween writes to the same container, so it is stopped before the new one starts.
    if (dragTween_) dragTween_->Kill(false);
    PutContainer(p1);
    // Moves in a straight line over one second: from (0, 0) to (100, 40), t = 0.25 puts the
    // container at (25, 10). On completion it returns to the start, ready for the next cycle.
    dragTween_ = platform::Tweens::Value(0, 1, 1.0, [this, p1, p2](float t) { PutContainer(p1 + (p2 - p1) * t); });
    dragTween_->SetUpdate(true)->SetTarget(&gameObject())->OnComplete([this, p1] { PutContainer(p1); });
}

bool TutorialHandler::LocalPointOf(const platform::Vector3& world, platform::Vector2& local) const {
    const platform::Camera* camera = platform::Camera::Main();
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = platform::Canvas::Of(gameObject());
    if (!camera || !rect || !canvas) return false;
    // The main camera projects the world point to the screen; the canvas's own camera then turns
    // that into the handler's local space. Depth is dropped on the way.
    const platform::Vector3 screen = camera->WorldToScreenPoint(world);
    return canvas->Camera().ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y}, local);
}

bool TutorialHandler::LocalPointOfElement(const platform::GameObject& element, platform::Vector2& local) const {
    auto* target = element.GetComponent<platform::RectTransform>();
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = platform::Canvas::Of(gameObject());
    if (!target || !rect || !canvas) return false;
    // An interface element already has a screen position, so its centre needs no main camera,
    // unlike a hero's.
    return canvas->Camera().ScreenPointToLocalPointInRectangle(*rect, target->ScreenCenter(), local);
}

void TutorialHandler::PutContainer(const platform::Vector2& local) {
    if (platform::GameObject* box = container.Get()) platform::RectTransform::Of(*box).SetAnchoredPosition(local);
}

}  // namespace gatehold
