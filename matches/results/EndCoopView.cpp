/*
 * Shows the result of a coop match and pays for it. Show passes the two figures to OnWillShow,
 * which starts the count-up and then, once per showing, has Settle store the earnings, whatever
 * becomes of the animation. The end of the wave count brings the next button, whose Continue opens
 * the main view. settled_ guards the payment and is cleared in OnWillHide, so the next match can
 * be paid.
 */
#include "matches/results/EndCoopView.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "battle/match/MatchTrace.h"
#include "battle/tutorial/TutorialHandler.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/util/PoolSystem.h"
#include "framework/util/StringExt.h"
#include "matches/FireStore.h"
#include "platform/engine/GameObject.h"
#include "presentation/audio/MusicController.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/effects/CurrencyAnimRequest.h"
#include "presentation/views/ViewManager.h"
#include "presentation/widgets/CountUpText.h"
#include "progression/CurrencyFacade.h"
#include "services/ads/NativeAds.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {
namespace {

// A card-point balance as a whole count.
std::string Balance(double value) {
    // snprintf cuts a longer number to fit instead of writing past the buffer.
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// A part the layout does not hold is skipped, so callers need no test of their own.
template <class T>
void SetShown(const platform::ObjectRef<T>& part, bool shown) {
    if (T* p = part.Get()) p->gameObject().SetActive(shown);
}

}  // namespace

// The order of the two figures matters, as OnWillShow reads them by position. Null when there is
// no view manager or the view is not an EndCoopView.
EndCoopView* EndCoopView::Show(int32_t cardPoint, int32_t wave) {
    ViewManager* views = ViewManager::Ins();
    return views ? dynamic_cast<EndCoopView*>(views->ShowWithParams(kName, {cardPoint, wave})) : nullptr;
}

void EndCoopView::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "waveText", waveText);
    Need(missing, "cardText", cardText);
    Need(missing, "nextButton", nextButton);
    Need(missing, "winSfx", winSfx);
}

void EndCoopView::OnWillShow(const ViewParams& params) {
    // A repeated showing can find the old count still running, and its end would bring the next
    // button too early.
    StopCount();
    nextShown_ = false;
    SetShown(nextButton, false);
    if (MusicController::Exists())
        if (MusicController* music = MusicController::Ins()) music->StopMenuMusic();
    if (platform::AudioSource* sound = winSfx.Get(); sound && sound->IsActiveAndEnabled()) sound->Play();
    // Read only while unsettled, so a repeated showing keeps the figures that were paid.
    if (!settled_) {
        // The figures come from the match; a count below 0 earns nothing.
        cardPoint_ = std::max(0, ParamOr<int32_t>(params, 0, 0));
        wave_ = std::max(0, ParamOr<int32_t>(params, 1, 0));
    }
    StartCount();
    // A repeated showing stops here with its count-up restarted; payment, ad and tracking do not
    // run again.
    if (settled_) return;
    Settle();
    NativeAds::CheckAndShowInter();
    TrackingController::TrackingCountWave();
    TrackingController::TrackingDualCardResult(cardPoint_);
}

void EndCoopView::Settle() {
    // Set before anything is paid, so a showing that arrives during the payment cannot pay twice.
    settled_ = true;
    const double cardsBefore = CardBox::Value();
    // Read before the write: it feeds both the comparison below and the trace line.
    const int32_t bestBefore = UserProperty::MaxCoopWave().AsInt();
    const UserSaveData* saved = UserSaveData::Ins();
    const int32_t searchesBefore = saved ? saved->coopPlayTimeForSearching : 0;
    {
        // The card points and the counters go out together: a kill leaves all of it or none.
        LocalData::WriteTogether result;
        if (cardPoint_ > 0) CardBox::AddValue(cardPoint_, true);
        // The best wave never falls: with a best of 12, reaching wave 9 stores 12 again.
        UserProperty::SetMaxCoopWave(StatValue(std::max(bestBefore, wave_)));
        if (UserSaveData* save = UserSaveData::Ins()) {
            // Stops at the largest value, since going past it would be undefined for a signed
            // integer.
            if (save->coopPlayTimeForSearching < std::numeric_limits<int32_t>::max()) ++save->coopPlayTimeForSearching;
            save->dirty = true;
        }
        FireStore::UpdateCoopProfile();
    }
    // Only the flying currency effect, asked for once the joint write has ended.
    if (cardPoint_ > 0)
        if (Currency* cards = CardBox::Currency()) AnimRequestManager::AddRequest(CurrencyAnimRequest(*cards, cardPoint_));
    if (MatchTrace::On()) {
        const UserSaveData* save = UserSaveData::Ins();
        MatchTrace::Line("results: coop wave " + std::to_string(wave_) + ", best wave " + std::to_string(bestBefore) + " -> " +
                         std::to_string(UserProperty::MaxCoopWave().AsInt()) + ", card points " + std::to_string(cardPoint_) +
                         ": " + Balance(cardsBefore) + " -> " + Balance(CardBox::Value()) + ", searches " +
                         std::to_string(searchesBefore) + " -> " + std::to_string(save ? save->coopPlayTimeForSearching : 0));
    }
}

void EndCoopView::StartCount() {
    struct Count {
        platform::Text* text;
        std::string shown;
        const char* param;
        int32_t to;
        bool last;
    };
    // The wave entry is marked last, so its end brings the button. Both counts take kCountSeconds.
    const Count counts[] = {{cardText.Get(), StringExt::ToLocalized(kCardsTerm), kCardsParam, cardPoint_, false},
                            {waveText.Get(), StringExt::ToLocalized(kWaveTerm), kWaveParam, wave_, true}};
    for (const Count& count : counts) {
        const bool last = count.last;
        if (!count.text) {
            // With no wave text there is no count to wait for; without this the player would have
            // no button to leave by.
            if (last) ShowNextButton();
            continue;
        }
        // The callbacks outlive `counts`, so they hold copies of the text, the parameter name and
        // the flag.
        tweens_.push_back(CountUpText(
            *count.text, count.to, kCountSeconds,
            [shown = count.shown, param = std::string(count.param)](int64_t n) { return StringExt::FillNamed(shown, param, std::to_string(n)); },
            [this, last] {
                if (last) ShowNextButton();
            }));
    }
}

void EndCoopView::ShowNextButton() {
    nextShown_ = true;
    SetShown(nextButton, true);
}

void EndCoopView::StopCount() {
    for (auto& tween : tweens_)
        if (tween) tween->Kill(false);
    tweens_.clear();
}

void EndCoopView::Continue() {
    // A press that arrives after the view has gone is ignored.
    if (!IsShowing()) return;
    if (ViewManager* views = ViewManager::Ins()) views->Show(kNextView);
}

void EndCoopView::OnWillHide() {
    StopCount();
    // Without this the next match would show the old figures and earn nothing.
    settled_ = false;
    TutorialHandler::ResetTutorial();
    PoolSystem::Clear();
    if (UserSaveData* save = UserSaveData::Ins()) save->UpdateRatingCount();
}

}  // namespace gatehold
