#pragma once
// The in-match tutorial: during a new player's first matches a pointing hand teaches the board's
// three actions in order (1 buy a hero from the deck bar, 2 merge two equal heroes, 3 level a
// type up). The step reached is saved in UserSaveData, so a step is never taught backwards;
// after the tutorial the hand still shows, a few times in all, how to merge when the board is
// full.
//
// The board, the deck bar and the match's end call the static operations. The hand points at the
// local board (GameManager MainCharacter) and at the deck bar the match view shows, in PVP and in
// Coop alike. The saved progress moves whether or not a hand is on screen; the hand itself
// belongs to the match view, so while no handler is in the scene nothing is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/tutorial/TutorialAnimatorListener.h"
#include "battle/views/UIInGameDeck.h"
#include "framework/boot/SingletonMono.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"

namespace gatehold {

class HeroController;

class TutorialHandler : public SingletonMono<TutorialHandler> {
    GATEHOLD_TYPE(TutorialHandler)
public:
    // A drag of the hand lasts a second; the hand's drag animation starts one every this often.
    static constexpr double kDragCycleSeconds = 1.5;
    static constexpr const char* kTriggerActiveRemoveAds = "Active Remove Ads Package";
    static constexpr const char* kTriggerOfferRemoveAds = "Offer Remove Ads";

    // The rectangle that carries the hand, moved to the point shown.
    platform::ObjectRef<platform::GameObject> container;
    platform::ObjectRef<platform::Animator> animator;
    platform::ObjectRef<TutorialAnimatorListener> animatorListener;
    platform::ObjectRef<platform::GameObject> handObject;

    template <class V>
    void Visit(V& v) {
        v("container", container);
        v("animator", animator);
        v("animatorListener", animatorListener);
        v("handObject", handObject);
    }

    // What the hand shows now, for whoever reads the screen.
    struct Pointing {
        // 0: nothing; 1 to 3: the step; -1: the full-board merge hint.
        int32_t step = 0;
        // A tap on this element (steps 1 and 3).
        platform::Ref<platform::GameObject> tapTarget;
        // A drag from the hero on `fromSlot` to the one on `toSlot` (step 2, the merge hint).
        int32_t fromSlot = -1;
        int32_t toSlot = -1;
    };

    // Whether the tutorial has ended (the saved step is past 3); true without a save.
    static bool Ended();
    // Shows `step` after `delaySeconds` of real time, when no step is pending or showing and the
    // step is the saved one or the next.
    static void PreparePlayStep(int32_t step, float delaySeconds);
    // Hides a pending or showing step and saves `step` as reached (the next one with a jump).
    static void CancelStep(int32_t step, bool jumpToNextStep);
    // After a purchase that left the board without a free slot: shows a merge of an equal pair.
    static void PlayMergeFullSlot();
    static void StopGuideMergeFullSlot();
    // At the end view's hiding: one try fewer; the steps start over or end for good.
    static void ResetTutorial();

    // The live handler, never made for the asking.
    static TutorialHandler* Live() { return Exists() ? Ins() : nullptr; }

    platform::DelayHandle StepId;
    bool GuidingMergeFullSlot = false;
    const Pointing& Showing() const { return showing_; }
    bool HandShown() const;
    // The animator's two bools as last set.
    bool Touching() const { return touch_; }
    bool Dragging() const { return drag_; }

    void PlayStep(int32_t step);
    void HideHandTut();
    void PlayTouch(const platform::GameObject& target);
    void StopTouch();

protected:
    void Init() override;
    void Update() override;
    // The view that holds the hand has gone: a pending step with it, so the next can come.
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct HeldHero {
        platform::Ref<HeroController> hero;
        uint32_t life = 0;
        HeroController* Get() const;
    };

    void SetTouch(bool on);
    void SetDrag(bool on);
    void StartDrag(int32_t type, std::vector<HeldHero> heroes, int32_t step);
    void RunDrag();
    // A world point as a local point of the handler's rectangle; false without the cameras.
    bool LocalPointOf(const platform::Vector3& world, platform::Vector2& local) const;
    bool LocalPointOfElement(const platform::GameObject& element, platform::Vector2& local) const;
    void PutContainer(const platform::Vector2& local);
    void ShowContainer();
    // The deck bar on screen (the one of the mode played); the last one found while none shows.
    UIInGameDeck* Deck();

    Pointing showing_;
    bool touch_ = false;
    bool drag_ = false;
    // The drag shown: the type whose first two heroes it joins (step 2), or the pair (the hint).
    int32_t dragType_ = 0;
    std::vector<HeldHero> dragPair_;
    double nextDrag_ = 0;
    platform::Tween::Ptr dragTween_;
    platform::Ref<UIInGameDeck> deck_;
    // The random card of step 1: a stream of its own, so the hand never shifts a board's draws.
    platform::Random rng_{0x7475746F7269616CULL};
};

}  // namespace gatehold
