/*
 * Runs the search dialog from showing to hiding. Showing it sets the texts, the medal and a zeroed
 * clock, then asks for a native ad, whose answer moves the four searching parts; each update while
 * it is shown advances the clock. Cancelling closes the dialog and also puts the match back to
 * standing.
 */
#include "matches/search/FindOpponentDialog.h"

#include "battle/GameConfig.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "framework/data/UserProperty.h"
#include "framework/util/Helper.h"
#include "matches/phases/PhaseManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "presentation/views/DialogManager.h"
#include "services/ads/NativeAds.h"

namespace gatehold {

namespace {

// Only y changes; x stays as the layout has it, and an unset part is skipped.
void PlaceAtHeight(const platform::ObjectRef<platform::RectTransform>& part, float y) {
    if (platform::RectTransform* rect = part.Get()) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

}  // namespace

// The flag travels as the only view parameter, which OnWillShow reads back at index 0. The result
// is null without a dialog manager or when the cast fails.
FindOpponentDialog* FindOpponentDialog::Show(bool pvp) {
    DialogManager* manager = DialogManager::Ins();
    return manager ? dynamic_cast<FindOpponentDialog*>(manager->ShowWithParams(kName, {pvp})) : nullptr;
}

void FindOpponentDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    const bool pvp = ParamOr<bool>(params, 0, true);
    if (platform::Text* text = pvpText.Get()) text->gameObject().SetActive(pvp);
    if (platform::Text* text = coopText.Get()) text->gameObject().SetActive(!pvp);
    if (UIRankMedal* medal = rankMedal.Get()) {
        const GameConfig* config = GameConfig::Ins();
        medal->SetRank(config ? config->FindRankByTrophy(UserProperty::Trophy().AsInt()) : nullptr);
    }
    // The clock restarts with each showing and is drawn at once, so the time of an earlier search
    // is not seen until the first Update.
    eslapedTime = 0;
    ShowElapsed();
    // The parts make room for a native ad when the gate shows one.
    NativeAds::CheckAndShowNativeBig(LayoutUpdate());
}

void FindOpponentDialog::OnWillHide() {
    Dialog::OnWillHide();
    NativeAds::CheckAndHideNativeBig(LayoutUpdate());
    NativeAds::CheckAndLoadNativeBig();
}

NativeAds::Callback FindOpponentDialog::LayoutUpdate() {
    // The gate may answer after the dialog is gone.
    platform::Ref<FindOpponentDialog> self(this);
    return [self](bool isShowingNative) {
        if (self) self->UpdateUI(isShowingNative);
    };
}

void FindOpponentDialog::UpdateUI(bool isShowingNative) {
    // Both sets are absolute heights, so repeated answers do not add up: the icon sits at 350 with
    // an ad and at 471 without, however often this runs.
    const PartHeights& heights = isShowingNative ? kWithNativeAd : kWithoutNativeAd;
    PlaceAtHeight(SearchingPanelDecor, heights.decor);
    PlaceAtHeight(SearchingPanel, heights.panel);
    PlaceAtHeight(SearchingIcon, heights.icon);
    PlaceAtHeight(SearchingCancel, heights.cancel);
}

void FindOpponentDialog::Update() {
    if (!IsShown()) return;
    eslapedTime += platform::Time::deltaTime();
    ShowElapsed();
}

void FindOpponentDialog::ShowElapsed() {
    if (platform::Text* text = timeText.Get()) text->text = Helper::ToHourFormat(eslapedTime);
}

void FindOpponentDialog::CancelClicked() {
    // A click that comes when the dialog is not shown must not reset the phase or hide the boards.
    if (!IsShown()) return;
    Hide();
    GameManager* manager = GameBroker::Manager();
    if (!manager) return;
    // Leaving the search drops its request: an answer that comes later is ignored.
    if (PhaseManager* phases = manager->PhaseManager()) phases->SetPhase(Phase::Stand);
    // The boards the match had set up go away with it.
    manager->HideAllMode();
}

void FindOpponentDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "pvpText", pvpText);
    Need(missing, "coopText", coopText);
    Need(missing, "timeText", timeText);
    Need(missing, "rankMedal", rankMedal);
    Need(missing, "SearchingPanelDecor", SearchingPanelDecor);
    Need(missing, "SearchingPanel", SearchingPanel);
    Need(missing, "SearchingIcon", SearchingIcon);
    Need(missing, "SearchingCancel", SearchingCancel);
}

}  // namespace gatehold
