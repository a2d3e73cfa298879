/*
 * Settles a PVP match and reveals the result step by step. OnWillShow stores trophies, streak and
 * rank at once through UpdateResult, then starts a chain of delayed steps and count-ups that ends
 * at the next button. The coins are only worked out there; Pay hands them over later, by way of
 * Continue, a rewarded ad or the application quitting, and settled_ lets just one of these
 * through. Each showing has its own number in showing_, which delayed callbacks compare so that
 * one left from an earlier showing does nothing.
 */
#include "matches/results/EndgameView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "battle/GameConfig.h"
#include "battle/match/MatchTrace.h"
#include "battle/tutorial/TutorialHandler.h"
#include "framework/boot/GlobalConfig.h"
#include "framework/data/LocalData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "framework/util/PoolSystem.h"
#include "matches/FireStore.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "presentation/audio/MusicController.h"
#include "presentation/effects/AnimRequestManager.h"
#include "presentation/effects/CurrencyAnimRequest.h"
#include "presentation/views/ViewManager.h"
#include "presentation/widgets/CountUpText.h"
#include "progression/CurrencyFacade.h"
#include "progression/RankConfig.h"
#include "progression/RankHandler.h"
#include "progression/TriggerHandler.h"
#include "progression/TriggerManager.h"
#include "progression/quests/GameActions.h"
#include "progression/quests/UserQuest.h"
#include "services/AdsManager.h"
#include "services/ads/NativeAds.h"
#include "services/analytics/TrackingController.h"

namespace gatehold {
namespace {

// Kept as 64-bit values so that sums formed in 64 bits can be compared with them before they are
// narrowed.
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// The other player's trophies come from their record, so every sum is kept in range.
int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp(value, kMin, kMax)); }

// factor x amount, rounded half to even; the product is formed in long double, which holds a
// float times a 62-bit integer closely enough that only sums far past the 32-bit range differ.
int32_t Scaled(float factor, int64_t amount) {
    // Ties go to the even neighbour: 1.5 x 15 = 22.5 gives 22, and 1.5 x 25 = 37.5 gives 38.
    const long double rounded = std::nearbyintl(static_cast<long double>(factor) * static_cast<long double>(amount));
    // NaN compares false with both bounds below and would reach the cast, which is undefined for
    // it. The bounds are tested before the cast for the same reason.
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<long double>(kMax)) return static_cast<int32_t>(kMax);
    if (rounded <= static_cast<long double>(kMin)) return static_cast<int32_t>(kMin);
    return static_cast<int32_t>(rounded);
}

// to_string already brings the minus, so only the plus is added; 0 becomes "+0".
std::string Signed(int32_t value) { return (value < 0 ? "" : "+") + std::to_string(value); }

// A coin balance as a whole count.
std::string Balance(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

void Show(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class T>
void Show(const platform::ObjectRef<T>& part, bool shown) {
    if (T* p = part.Get()) p->gameObject().SetActive(shown);
}
// A reference to a GameObject takes this overload and not the template, because a non-template
// wins when both fit equally well.
void Show(const platform::ObjectRef<platform::GameObject>& part, bool shown) { Show(part.Get(), shown); }

// Stays silent for a missing, disabled or inactive source.
void Play(const platform::ObjectRef<platform::AudioSource>& sound) {
    if (platform::AudioSource* s = sound.Get(); s && s->IsActiveAndEnabled()) s->Play();
}

}  // namespace

void EndgameView::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "winTitle", winTitle);
    Need(missing, "loseTitle", loseTitle);
    Need(missing, "rewardZone", rewardZone);
    Need(missing, "trophyText", trophyText);
    Need(missing, "coinText", coinText);
    Need(missing, "coinStreakText", coinStreakText);
    Need(missing, "coinTotalText", coinTotalText);
    Need(missing, "winStreakText", winStreakText);
    Need(missing, "x2Button", x2Button);
    Need(missing, "nextButton", nextButton);
    Need(missing, "trophyCup", trophyCup);
    Need(missing, "achievementProcess", achievementProcess);
    Need(missing, "scoreSfx", scoreSfx);
    Need(missing, "winSfx", winSfx);
    Need(missing, "loseSfx", loseSfx);
}

void EndgameView::OnCreated() {
    View::OnCreated();
    // After schedules its steps on executer_, so it is bound when the view is created, before a
    // showing uses it.
    executer_.Bind(&gameObject());
}

void EndgameView::OnWillShow(const ViewParams& params) {
    // Ends what is left of an earlier reveal before its parts are hidden again below.
    StopReveal();
    // From here on, callbacks that captured the old number are stale and do nothing.
    ++showing_;
    settled_ = false;
    coinsPaid_ = 0;
    nextShown_ = false;
    Show(trophyText, false);
    Show(coinText, false);
    Show(coinStreakText, false);
    Show(coinTotalText, false);
    Show(winStreakText, false);
    Show(trophyCup, false);
    Show(x2Button, false);
    Show(nextButton, false);
    Show(winTitle, false);
    Show(loseTitle, false);
    Show(rewardZone, false);
    Show(achievementProcess, false);
    if (MusicController::Exists())
        if (MusicController* music = MusicController::Ins()) music->StopMenuMusic();

    // Without parameters the match counts as a loss against an opponent with 0 trophies.
    isWin_ = ParamOr<bool>(params, 0, false);
    Play(isWin_ ? winSfx : loseSfx);
    TrackingController::TrackingStatusMatch(isWin_ ? "Win" : "Lose");

    opponentTrophy_ = ParamOr<int32_t>(params, 1, 0);
    // Stored before the first animation starts, so leaving in the middle of the reveal costs no
    // trophies.
    UpdateResult(opponentTrophy_);
    UpdateUI();
    NativeAds::CheckAndShowInter();
    TrackingController::TrackingCountWave();
}

// Returns a default row when there is no config or no row for the trophies, so callers need no
// null test. That row is static, so the reference to it stays valid.
const RankConfig& EndgameView::RankOf(int32_t trophy) {
    static const RankConfig kDefaultRow;
    const GameConfig* config = GameConfig::Ins();
    const RankConfig* row = config ? config->FindRankByTrophy(trophy) : nullptr;
    return row ? *row : kDefaultRow;
}

// Works out the new trophies without storing them. A win adds the opponent's rank points plus the
// streak bonus: 100 trophies, 30 points, and a streak of 3 at 2 each give 136. A loss takes the
// player's own points less half the opponent's: with 20 and 30 that is 5, leaving 95.
int32_t EndgameView::UpdateTrophyLocal(int32_t myTrophy, int32_t opponentTrophy, int32_t winStreak) const {
    const RankConfig& opponent = RankOf(opponentTrophy);
    if (isWin_) {
        // A losing streak is negative and counts as 0, so it cannot shrink the reward of a win.
        const int64_t streak = std::max<int64_t>(0, winStreak);
        return Saturate(int64_t{myTrophy} + opponent.point + streak * opponent.pointStreak);
    }
    const RankConfig& mine = RankOf(myTrophy);
    // Exact in double: both points are 32-bit integers and one of them is halved.
    const double lost = std::nearbyint(static_cast<double>(mine.point) - 0.5 * static_cast<double>(opponent.point));
    // Against a much higher rank the loss can come out negative, such as 10 - 15 = -5; it is
    // raised to 0, so losing never adds trophies.
    return Saturate(int64_t{myTrophy} - static_cast<int64_t>(std::max(0.0, lost)));
}

// Reads the old streak and trophies before writing the new ones, because the coins, the trophy
// change and the trace all start from the values before the match.
void EndgameView::UpdateResult(int32_t opponentTrophy) {
    // The stats, the quest progress and the rank are one change on disk.
    LocalData::WriteTogether result;
    const int32_t streak = UserProperty::WinStreak().AsInt();
    const int32_t trophyBefore = UserProperty::Trophy().AsInt();
    // The coin factor is that of the rank held before this match, even if the win lifts the player
    // to a higher one.
    const RankConfig& row = RankOf(trophyBefore);
    const GameConfig* config = GameConfig::Ins();
    const int32_t coinWin = config ? config->coinWin : 0;
    const int32_t coinWinStreak = config ? config->coinWinStreak : 0;

    winCoin_ = isWin_ ? Scaled(row.coinWinFactor, coinWin) : 0;
    // Counts the streak before this win, so a first win earns no bonus. With a factor of 1.5, 50
    // coins a win, 10 per streak step and a streak of 3, the win pays 75 and the streak 45, 120 in
    // total. The product is formed in 64 bits so it cannot overflow.
    winStreakCoin_ = isWin_ && streak > 0 ? Scaled(row.coinWinFactor, int64_t{streak} * coinWinStreak) : 0;
    totalWinCoin_ = Saturate(int64_t{winCoin_} + winStreakCoin_);

    lastTrophy_ = trophyBefore;
    // Trophies stop at 0, and the change is taken after that: a player with 5 who would lose 12
    // ends at 0 with a change of -5.
    newTrophy_ = std::max(0, UpdateTrophyLocal(lastTrophy_, opponentTrophy, streak));
    deltaTrophy_ = Saturate(int64_t{newTrophy_} - lastTrophy_);
    UserProperty::SetTrophy(StatValue(newTrophy_));
    UserProperty::SetMaxTrophy(StatValue(std::max(newTrophy_, UserProperty::MaxTrophy().AsInt())));

    // A win after a losing streak only ends it; a loss after a winning one only ends that.
    if (isWin_)
        winStreakAfter_ = streak < 0 ? 0 : Saturate(int64_t{streak} + 1);
    else
        winStreakAfter_ = streak <= 0 ? Saturate(int64_t{streak} - 1) : 0;
    // From 3, a win gives 4 and a loss 0; from -2, a loss gives -3 and a win 0. From 0, a win
    // gives 1 and a loss -1.
    UserProperty::SetWinStreak(StatValue(winStreakAfter_));

    FireStore::UpdatePVPProfile();
    // Only gains count towards the quest; a loss does not take progress back.
    if (deltaTrophy_ > 0) UserQuest::DoAction(GameActions::GetTrophies(), deltaTrophy_);
    const int32_t rankBefore = UserProperty::Rank().AsInt();
    // Is handed no trophy count, so it has to come after SetTrophy.
    RankHandler::UpdateRankByTrophy();

    if (MatchTrace::On())
        MatchTrace::Line(std::string("results: ") + (isWin_ ? "win" : "loss") + ", trophies " + std::to_string(lastTrophy_) +
                         " -> " + std::to_string(newTrophy_) + " (" + Signed(deltaTrophy_) + "), streak " +
                         std::to_string(winStreakAfter_) + ", rank " + std::to_string(rankBefore) + " -> " +
                         std::to_string(UserProperty::Rank().AsInt()) + ", coins " + std::to_string(winCoin_) + " + " +
                         std::to_string(winStreakCoin_) + " streak = " + std::to_string(totalWinCoin_));
}

// Runs a step of the reveal later, provided the same showing is still on. StopReveal cancels
// waiting steps, and the number also stops one that would run after a new showing began.
void EndgameView::After(double seconds, void (EndgameView::*step)()) {
    const uint64_t showing = showing_;
    executer_.Delay(seconds, [this, showing, step] {
        if (showing == showing_) (this->*step)();
    });
}

void EndgameView::UpdateUI() { After(kWinLoseDelay, &EndgameView::ShowWinLose); }

// Calls `done` at once when the text is missing, so a layout without it still moves on to the next
// step and reaches the button. `done` may be empty.
void EndgameView::CountUp(platform::Text* text, int32_t to, double seconds, const std::string& prefix,
                          std::function<void()> done) {
    if (!text) {
        if (done) done();
        return;
    }
    const uint64_t showing = showing_;
    tweens_.push_back(CountUpText(*text, to, seconds, [prefix](int64_t n) { return prefix + std::to_string(n); },
                                  [this, showing, done] {
                                      if (showing == showing_ && done) done();
                                  }));
}

void EndgameView::ShowWinLose() {
    Show(isWin_ ? winTitle : loseTitle, true);
    Show(trophyText, true);
    Show(achievementProcess, true);
    // Puts the road at the old trophies first, so that PlayProgressAnim has a distance to travel
    // to the new ones.
    if (AchievementProcessScv* road = achievementProcess.Get()) road->SetTrophy(lastTrophy_);
    if (deltaTrophy_ < 0) {
        // A loss shows a plain 0 here and not the trophies lost; no change at all counts up to
        // "+0".
        if (platform::Text* text = trophyText.Get()) text->text = "0";
    } else {
        CountUp(trophyText.Get(), deltaTrophy_, kTrophyCountSeconds, "+", nullptr);
    }
    // Timed from now and not from the end of the count-up above.
    After(kCurrentTrophyDelay, &EndgameView::ShowCurrentTrophy);
}

void EndgameView::ShowCurrentTrophy() {
    // Scheduled before the cups, because the early returns below would otherwise end the reveal
    // without coins or a button.
    After(isWin_ ? kProgressDelayWin : kProgressDelayLoss, &EndgameView::PlayProgressAnim);
    platform::Image* cup = trophyCup.Get();
    if (deltaTrophy_ <= 0 || !cup) return;
    platform::GameObject* parent = gameObject().Parent();
    platform::RectTransform* parentRect = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
    platform::RectTransform* cupRect = cup->GetComponent<platform::RectTransform>();
    if (!parentRect || !cupRect) return;
    // The cups fly where the trophies are counted.
    const platform::Component* target = trophyText.Get();
    const platform::RectTransform* targetRect = target ? target->GetComponent<platform::RectTransform>() : nullptr;
    // Both ends are turned into the parent's local space, as the clones are placed under that
    // parent. Without a target the cup stays where it starts.
    const platform::Vector2 from = parentRect->ScreenToLocal(cupRect->ScreenCenter());
    const platform::Vector2 to = targetRect ? parentRect->ScreenToLocal(targetRect->ScreenCenter()) : from;
    const platform::Vector3 scale = cup->transform().LocalScale() * 0.5f;
    // One cup for each trophy gained, up to kMaxCups.
    const int32_t count = std::min(kMaxCups, deltaTrophy_);
    for (int32_t i = 0; i < count; ++i) {
        platform::GameObject* clone = nullptr;
        try {
            clone = PoolSystem::RequireObject(&cup->gameObject());
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("EndgameView: no cup to fly: ") + e.what());
            // Gives up on the remaining cups only; those already flying and the scheduled progress
            // step carry on.
            return;
        }
        if (!clone) return;
        // An object from the pool may still carry tweens of its last use, which would move or hide
        // it in this flight.
        platform::Tweens::KillAll(clone);
        clone->SetParent(parent, false);
        clone->SetActive(true);
        clone->transform.SetLocalScale(scale);
        platform::RectTransform& rect = platform::RectTransform::Of(*clone);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetLocalPosition(from);
        // The tween's callbacks test this reference before each use, so a cup destroyed in flight
        // is left alone.
        platform::Ref<platform::GameObject> flying(clone);
        cups_.push_back(flying);
        // Moves in a straight line, so at t = 0.5 the cup is halfway. The delay grows with `i`,
        // which sends the cups off one after another.
        platform::Tweens::Value(0.0f, 1.0f, kCupFlySeconds,
                                [flying, from, to](float t) {
                                    if (flying)
                                        platform::RectTransform::Of(*flying).SetLocalPosition(
                                            {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                                })
            ->SetEase(platform::Ease::Linear)
            ->SetDelay(kCupStagger * i)
            ->SetTarget(clone)
            ->OnComplete([flying] {
                if (flying) flying->SetActive(false);
            });
    }
}

// A cup switches itself off on landing, so the active ones are those in flight or waiting for
// their delay.
int32_t EndgameView::CupsFlying() const {
    int32_t n = 0;
    for (const auto& cup : cups_)
        if (cup && cup->ActiveSelf()) ++n;
    return n;
}

void EndgameView::PlayProgressAnim() {
    AchievementProcessScv* road = achievementProcess.Get();
    // The coins do not depend on the road: if it is absent or inactive the reveal goes straight on
    // to them.
    if (!road || !road->gameObject().ActiveInHierarchy()) {
        ShowCoinEarn();
        return;
    }
    const uint64_t showing = showing_;
    road->PlayProgressAnim(newTrophy_, [this, showing] {
        if (showing == showing_) ShowCoinEarn();
    });
}

void EndgameView::ShowCoinEarn() {
    Show(rewardZone, true);
    for (const auto* text : {&coinText, &coinStreakText, &coinTotalText}) {
        Show(*text, true);
        if (platform::Text* t = text->Get()) t->text = "0";
    }
    Show(winStreakText, true);
    // Shows the streak the bonus was paid for, one less than the new one: after a fourth win in a
    // row it reads (3). It is held at 0 for losses, and the 64-bit subtraction cannot overflow.
    if (platform::Text* t = winStreakText.Get()) t->text = "(" + std::to_string(std::max<int64_t>(0, int64_t{winStreakAfter_} - 1)) + ")";
    // A loss earns no coins, so the zeros stay, the next button comes at once and doubling is not
    // offered.
    if (!isWin_) {
        nextShown_ = true;
        Show(nextButton, true);
        return;
    }
    Play(scoreSfx);
    // Starts a chain in which each count begins when the one before it ends: win coins, streak
    // coins, total, buttons.
    CountUp(coinText.Get(), winCoin_, kCoinCountSeconds, "", [this] { ShowCoinStreak(); });
}

void EndgameView::ShowCoinStreak() {
    // With no bonus the step is skipped and its text keeps the 0 set by ShowCoinEarn.
    if (winStreakCoin_ <= 0) {
        ShowCoinTotal();
        return;
    }
    Play(scoreSfx);
    CountUp(coinStreakText.Get(), winStreakCoin_, kCoinCountSeconds, "", [this] { ShowCoinTotal(); });
}

void EndgameView::ShowCoinTotal() {
    Play(scoreSfx);
    CountUp(coinTotalText.Get(), totalWinCoin_, kCoinCountSeconds, "", [this] { ShowNext(); });
}

void EndgameView::ShowNext() {
    if (platform::AudioSource* s = scoreSfx.Get()) s->Stop();
    nextShown_ = true;
    Show(nextButton, true);
    const GlobalConfig* global = GlobalConfig::Ins();
    // Doubling is paid for with a rewarded ad, so it is offered only where ads are enabled.
    Show(x2Button, global && global->adsEnabled);
}

// Safe to call with nothing running, and needed both before a new showing and on hiding.
void EndgameView::StopReveal() {
    executer_.CancelAll();
    for (auto& tween : tweens_)
        if (tween) tween->Kill(false);
    tweens_.clear();
    for (auto& cup : cups_)
        if (cup) {
            // The cup flights are not in tweens_, so they are stopped through the clone each has
            // as its target. Switching the clone off keeps a half-flown cup from staying on
            // screen.
            platform::Tweens::KillAll(cup.Get());
            cup->SetActive(false);
        }
    cups_.clear();
}

// Callers test settled_ first; Pay itself does not. It is set at the top, so the other ways to pay
// are closed before any coins move.
void EndgameView::Pay(int32_t amount, bool doubled, const char* how) {
    settled_ = true;
    const double before = Coin::Value();
    {
        // The coins and what the choice changes go out in one write.
        LocalData::WriteTogether payment;
        // Taking the doubled coins also sets the coop search counter back to 1, in the same write
        // as the coins.
        if (doubled)
            if (UserSaveData* save = UserSaveData::Ins()) {
                save->coopPlayTimeForSearching = 1;
                save->dirty = true;
            }
        if (amount > 0) Coin::AddValue(amount, true);
    }
    coinsPaid_ = amount > 0 ? amount : 0;
    if (MatchTrace::On())
        MatchTrace::Line(std::string("results: ") + how + " pays " + std::to_string(coinsPaid_) + " coins: " + Balance(before) +
                         " -> " + Balance(Coin::Value()));
    // A payment of 0 still settles the match and leaves its trace line; only the coin effect is
    // skipped.
    if (amount <= 0) return;
    if (Currency* coin = Coin::Currency()) AnimRequestManager::AddRequest(CurrencyAnimRequest(*coin, amount));
}

void EndgameView::Continue() {
    // Refuses a second press, and a press after a doubled payment.
    if (settled_ || !IsShowing()) return;
    const int32_t total = totalWinCoin_;
    Pay(total, false, "next");
    if (total > 0) TrackingController::TrackingCoinResult(total, false);
    if (ViewManager* views = ViewManager::Ins()) views->Show(kNextView);
}

// Leaves settled_ unset while the ad runs, so next can still be pressed meanwhile; OnRewardedAd
// then turns the late answer away.
void EndgameView::WatchAds() {
    if (settled_ || !IsShowing()) return;
    AdsManager* ads = AdsManager::Ins();
    if (!ads) return;
    // The answer may come after the view is gone or shown again, so it carries a checked reference
    // and the number of this showing.
    platform::Ref<EndgameView> self(this);
    const uint64_t showing = showing_;
    ads->ShowRewardedAds([self, showing](bool success, AdsManager::AdError) {
        if (self) self->OnRewardedAd(showing, success);
    });
}

void EndgameView::OnRewardedAd(uint64_t showing, bool success) {
    // A late answer belongs to a showing whose coins were settled or that has gone.
    if (!success || showing != showing_ || settled_ || !IsShowing()) return;
    const int32_t plain = totalWinCoin_;
    // Doubled in 64 bits and then limited: 120 becomes 240, and a total above half the 32-bit
    // range ends at the maximum.
    const int32_t doubled = Saturate(int64_t{plain} * 2);
    Pay(doubled, true, "double");
    // The reporter doubles what it is given: it is given the plain amount, so that it reports
    // what was paid.
    if (plain > 0) TrackingController::TrackingCoinResult(plain, true);
    if (ViewManager* views = ViewManager::Ins()) views->Show(kNextView);
}

// Pays the plain total if the player quits before choosing, so the earned coins are not lost. No
// other view is opened, as the application is closing.
void EndgameView::OnApplicationQuit() {
    if (settled_ || !IsShowing() || totalWinCoin_ <= 0) return;
    const int32_t total = totalWinCoin_;
    Pay(total, false, "quit");
    TrackingController::TrackingCoinResult(total, false);
}

void EndgameView::OnWillHide() {
    // Comes before PoolSystem::Clear, so the cups are stopped while their pooled objects are still
    // there.
    StopReveal();
    TriggerManager::On(TriggerHandler::kCurrencyGift);
    TutorialHandler::ResetTutorial();
    PoolSystem::Clear();
    if (UserSaveData* save = UserSaveData::Ins()) save->UpdateRatingCount();
}

}  // namespace gatehold
