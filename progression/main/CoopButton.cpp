#include "progression/main/CoopButton.h"

#include <algorithm>
#include <stdexcept>

#include "battle/GameConfig.h"
#include "battle/hub/GameBroker.h"
#include "battle/match/GameManager.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserSaveData.h"
#include "framework/util/NumberExt.h"
#include "framework/util/StringExt.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "presentation/effects/CurrencyParticle.h"
#include "progression/CurrencyFacade.h"
#include "progression/main/GuideHand.h"
#include "services/AdsManager.h"
#include "services/IAPOfferDialog.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {
namespace {

// The tuning values a missing asset leaves at their defaults.
const GameConfig& Config() {
    static const GameConfig defaults;
    const GameConfig* config = GameConfig::Ins();
    return config ? *config : defaults;
}

// A negative setting (a hand-edited asset) would refill to less than nothing or pay the player
// for a refill: both read as 0.
int32_t MostPlays() { return std::max(0, Config().coopMaxPlayTime); }
int32_t RefillCost() { return std::max(0, Config().coopPlayTimeCost); }

// Seconds from now until the refill on the local clock (negative once it has passed). A time a
// file holds in UTC is read as the local time of that moment.
double SecondsToRefill(const UserSaveData& save) {
    const auto clock = platform::WallClock::Current();
    platform::DateTime refresh = save.coopNextRefreshTime;
    if (refresh.Kind() == platform::DateTimeKind::Utc) refresh = refresh.ToLocalTime(clock->LocalOffset());
    return (refresh - clock->LocalNow()).TotalSeconds();
}

// The refill is due at its time exactly, not only a tick after it.
bool RefillDue(const UserSaveData& save) { return save.countDownPlayTime && SecondsToRefill(save) <= 0; }

bool GuidePending() {
    const UserSaveData* save = UserSaveData::Ins();
    // The PVP guide comes first: a player is pointed at one button at a time.
    return save && save->guidePlayCoop && !save->guidePlayPVP;
}

}  // namespace

void CoopButton::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "countDownNode", countDownNode);
    Need(missing, "playNode", playNode);
    Need(missing, "playButton", playButton);
    Need(missing, "countDownTime", countDownTime);
    Need(missing, "playTimeText", playTimeText);
    Need(missing, "buyCostText", buyCostText);
}

std::string CoopButton::PlaysText(int32_t plays, int32_t most) {
    const std::vector<std::string> args{std::to_string(plays), std::to_string(most)};
    const std::string pattern = StringExt::ToLocalized(kPlaysKey);
    try {
        return StringExt::Format(pattern, args);
    } catch (const std::exception& e) {
        // A translation with a broken placeholder must not take the main screen down.
        platform::Log::Warning(std::string("CoopButton: the text of ") + kPlaysKey + " (\"" + pattern +
                               "\") cannot be formatted: " + e.what());
        return args[0] + "/" + args[1];
    }
}

void CoopButton::OnEnable() {
    subscription_.Subscribe(UserSaveData::Ins(), this, false, {UserSaveData::kCoop});
    ShowGuideHandLater(*this, executer_, tutorialHandTouch, GuidePending, kHandDelaySeconds);
}

void CoopButton::OnDisable() {
    subscription_.Unsubscribe(this);
    executer_.CancelAll();
}

// A destroyed button is never called back, even if it was taken away without being disabled.
void CoopButton::OnDestroy() { subscription_.Unsubscribe(this); }

void CoopButton::Update() {
    UserSaveData* save = UserSaveData::Ins();
    if (save && RefillDue(*save)) save->Notify({UserSaveData::kCoop});
}

void CoopButton::OnNotify(IObservable*, const Scopes&) {
    UserSaveData* save = UserSaveData::Ins();
    if (!save) return;
    if (RefillDue(*save)) {
        save->countDownPlayTime = false;
        save->coopPlayTime = MostPlays();
        save->Save();
    }
    const bool playable = save->coopPlayTime > 0;
    if (playTimeText) playTimeText->SetText(PlaysText(std::max(0, save->coopPlayTime), MostPlays()));
    if (buyCostText) buyCostText->SetText(NumberExt::ToShortString(RefillCost(), 4));
    if (countDownTime && save->countDownPlayTime) countDownTime->StartWithDuration(static_cast<float>(SecondsToRefill(*save)));
    if (playButton) playButton->interactable = playable;
    if (playNode) playNode->SetActive(playable);
    for (platform::GameObject* node : {countDownNode.Get(), buyNode.Get(), adNode.Get()})
        if (node) node->SetActive(!playable);
}

void CoopButton::PlayCoop() {
    UserSaveData* save = UserSaveData::Ins();
    if (!save || save->coopPlayTime <= 0) return;
    if (save->guidePlayCoop) {
        save->guidePlayCoop = false;
        save->dirty = true;
        executer_.CancelAll();
        HideHand();
    }
    // The play is spent when the match starts, not here: a search given up costs nothing.
    if (GameManager* manager = GameBroker::Manager()) manager->PlayCoop();
}

void CoopButton::BuyPlayTime() {
    UserSaveData* save = UserSaveData::Ins();
    // Offered only to a player with no play left: a tap that reaches it otherwise buys nothing.
    if (!save || save->coopPlayTime > 0) return;
    const int32_t cost = RefillCost();
    const double diamonds = Cash::Value();
    if (diamonds < cost) {
        IAPOfferDialog::Show(cost - diamonds);
        return;
    }
    {
        // The diamonds and the plays they buy reach the files together or not at all.
        LocalData::WriteTogether refill;
        Cash::AddValue(-static_cast<double>(cost), true);
        save->countDownPlayTime = false;
        save->coopPlayTime = MostPlays();
        save->Notify({UserSaveData::kCoop});
        save->Save();
    }
    // The burst needs the scene's particle templates; without them there is nothing to play.
    if (buyCostText && CurrencyParticle::Exists()) CurrencyParticle::PlayCash(buyCostText->gameObject().transform);
    TrackingController::TrackingDimondBuyDual(cost);
}

void CoopButton::WatchAddBuyPlayTime() {
    AdsManager* ads = AdsManager::Ins();
    if (!ads) return;
    // The reward belongs to the save block, not to this button: it is paid even if the button
    // went away while the video showed.
    ads->ShowRewardedAds([](bool success, AdsManager::AdError) {
        if (!success) return;
        UserSaveData* save = UserSaveData::Ins();
        if (!save) return;
        save->coopPlayTimeForSearching = 1;
        // One more up to the maximum; plays above it (a maximum lowered since) are not taken away.
        const int32_t most = MostPlays();
        if (save->coopPlayTime < most) save->coopPlayTime = std::max(0, save->coopPlayTime) + 1;
        save->Notify({UserSaveData::kCoop});
        save->Save();
        TrackingController::TrackingAdsBuyDual();
    });
}

void CoopButton::HideHand() { HideGuideHand(tutorialHandTouch); }

}  // namespace gatehold
