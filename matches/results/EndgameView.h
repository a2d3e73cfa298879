#pragma once
// "Endgame", the results of a PVP match. Everything the match earned is settled the moment the
// view shows (trophies, the highest count, the win streak, the rank, the cloud profile and the
// quest progress), so a player who leaves during the reveal keeps it; only the coins wait for the
// player's choice: the next button pays them, the double button pays twice as much once a
// rewarded video was watched. Each showing pays its coins once, whichever way it is left; an
// application quit while the coins are still owed pays the plain amount.
//
// The reveal runs on the view's own delayed calls: the title and the trophies gained with the
// trophy road at the count before the match, the cups flying to the trophy label, the road's bars
// running to the new count, then the coins, the streak bonus and the total.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/View.h"
#include "progression/achievements/AchievementProcessScv.h"

namespace gatehold {

class RankConfig;

class EndgameView : public View, public LayoutParts {
    GATEHOLD_TYPE(EndgameView)
public:
    static constexpr const char* kName = "Endgame";
    // The view shown once the coins are settled.
    static constexpr const char* kNextView = "Main";
    // At most this many cups fly, however many trophies were won.
    static constexpr int32_t kMaxCups = 10;

    // The reveal, in seconds of game time: each wait runs after the step before it.
    static constexpr double kWinLoseDelay = 0.2;
    static constexpr double kCurrentTrophyDelay = 0.5;
    static constexpr double kProgressDelayWin = 0.5;
    static constexpr double kProgressDelayLoss = 0.2;
    static constexpr double kTrophyCountSeconds = 0.5;
    static constexpr double kCupFlySeconds = 0.5;
    static constexpr double kCupStagger = 0.02;
    static constexpr double kCoinCountSeconds = 1;

    platform::ObjectRef<platform::GameObject> winTitle;
    platform::ObjectRef<platform::GameObject> loseTitle;
    platform::ObjectRef<platform::GameObject> rewardZone;
    platform::ObjectRef<platform::Text> trophyText;
    platform::ObjectRef<platform::Text> coinText;
    platform::ObjectRef<platform::Text> coinStreakText;
    platform::ObjectRef<platform::Text> coinTotalText;
    platform::ObjectRef<platform::Text> winStreakText;
    platform::ObjectRef<platform::Button> x2Button;
    platform::ObjectRef<platform::Button> nextButton;
    platform::ObjectRef<platform::Image> trophyCup;
    // The trophy road, shown at the trophies before the match and animated to the new count.
    platform::ObjectRef<AchievementProcessScv> achievementProcess;
    platform::ObjectRef<platform::AudioSource> scoreSfx;
    platform::ObjectRef<platform::AudioSource> winSfx;
    platform::ObjectRef<platform::AudioSource> loseSfx;

    template <class V>
    void Visit(V& v) {
        View::Visit(v);
        v("winTitle", winTitle);
        v("loseTitle", loseTitle);
        v("rewardZone", rewardZone);
        v("trophyText", trophyText);
        v("coinText", coinText);
        v("coinStreakText", coinStreakText);
        v("coinTotalText", coinTotalText);
        v("winStreakText", winStreakText);
        v("x2Button", x2Button);
        v("nextButton", nextButton);
        v("trophyCup", trophyCup);
        v("achievementProcess", achievementProcess);
        v("scoreSfx", scoreSfx);
        v("winSfx", winSfx);
        v("loseSfx", loseSfx);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The parameters: whether the player won (bool) and the opponent's trophies (a 32-bit
    // integer; 0 for the coach).
    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;

    // Settles the match against an opponent of `opponentTrophy` trophies, in one write.
    void UpdateResult(int32_t opponentTrophy);
    // The trophies after the match, before the floor at 0: a win adds the opponent rank's points
    // and, for a winning streak, its streak points per win; a loss takes the own rank's points
    // less half the opponent rank's, never adding any. Saturates at the 32-bit range.
    int32_t UpdateTrophyLocal(int32_t myTrophy, int32_t opponentTrophy, int32_t winStreak) const;
    // Starts the reveal.
    void UpdateUI();

    // The next button: pays the coins (once per showing), then the main view.
    void Continue();
    // The double button: a rewarded video; watched to its reward, twice the coins are paid (once
    // per showing) and the main view opens. Any other ending leaves the view as it is.
    void WatchAds();
    // The answer of the video that WatchAds asked for during showing `showing`. An answer for
    // another showing, or one after the coins were paid, changes nothing.
    void OnRewardedAd(uint64_t showing, bool success);

    // The result of the match shown.
    bool IsWin() const { return isWin_; }
    int32_t OpponentTrophy() const { return opponentTrophy_; }
    int32_t LastTrophy() const { return lastTrophy_; }
    int32_t NewTrophy() const { return newTrophy_; }
    int32_t DeltaTrophy() const { return deltaTrophy_; }
    int32_t WinStreakAfter() const { return winStreakAfter_; }
    int32_t WinCoin() const { return winCoin_; }
    int32_t WinStreakCoin() const { return winStreakCoin_; }
    int32_t TotalWinCoin() const { return totalWinCoin_; }
    // The coins this showing paid; 0 until paid.
    int32_t CoinsPaid() const { return coinsPaid_; }
    // Whether this showing's coins are settled (paid, or nothing to pay and left).
    bool Settled() const { return settled_; }
    // Whether the reveal has come to the next button.
    bool NextShown() const { return nextShown_; }
    // Counts the showings; an ad answer names the showing it belongs to.
    uint64_t Showing() const { return showing_; }
    // The cups flying now.
    int32_t CupsFlying() const;

protected:
    void OnCreated() override;
    // The coins still owed are paid as by the next button.
    void OnApplicationQuit() override;

private:
    void ShowWinLose();
    void ShowCurrentTrophy();
    // The trophy progress; goes on to the coins when it ends.
    void PlayProgressAnim();
    void ShowCoinEarn();
    void ShowCoinStreak();
    void ShowCoinTotal();
    void ShowNext();

    // Adds `amount` coins in one write with what the choice changes; `how` names the choice
    // in the trace.
    void Pay(int32_t amount, bool doubled, const char* how);
    // Counts `text` from 0 to `to` (shown with `prefix`), then runs `done`.
    void CountUp(platform::Text* text, int32_t to, double seconds, const std::string& prefix, std::function<void()> done);
    // Schedules `step` after `seconds` on the view's own calls, for this reveal only.
    void After(double seconds, void (EndgameView::*step)());
    void StopReveal();
    // The rank row of a trophy count; without a rank table, a row of the defaults.
    static const RankConfig& RankOf(int32_t trophy);

    bool isWin_ = false;
    int32_t opponentTrophy_ = 0;
    int32_t lastTrophy_ = 0;
    int32_t newTrophy_ = 0;
    int32_t deltaTrophy_ = 0;
    int32_t winStreakAfter_ = 0;
    int32_t winCoin_ = 0;
    int32_t winStreakCoin_ = 0;
    int32_t totalWinCoin_ = 0;
    int32_t coinsPaid_ = 0;
    bool settled_ = false;
    bool nextShown_ = false;
    uint64_t showing_ = 0;

    platform::Executer executer_;
    std::vector<platform::Tween::Ptr> tweens_;
    std::vector<platform::Ref<platform::GameObject>> cups_;
};

}  // namespace gatehold
