#pragma once
// Stand-in of the interstitial-and-rewarded ad network. The game initialises it with an app key
// and its ad units, loads interstitials, asks whether an ad is ready and shows one; the network
// answers through the listener's events, always on the main thread: from inside the call that
// caused them, or from Update, which the game calls every frame.
//
// What it answers is set per ad kind, as one outcome or a list used one request at a time (the
// last one repeating): rewarded `rewarded|closed|no-fill|show-fail`, interstitial
// `filled|no-fill|show-fail`, native `filled|no-fill` (see NativeAdNetwork). A no-fill is used by
// the request that finds no ad ready (and interstitial loads fail while one is next); the other
// outcomes by the show. A shown ad stays on screen for `onScreenSeconds` of unscaled time, 0 by
// default: an ad that closes within the show call. Until anything is set the network fills and
// rewards everything, and `Scripted` is false. Part of the engine's process reset.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gatehold::platform {

enum class RewardedOutcome { Rewarded, Closed, NoFill, ShowFail };
enum class InterstitialOutcome { Filled, NoFill, ShowFail };
enum class NativeOutcome { Filled, NoFill };

// What an `--ads` file or a script sets.
struct AdOutcomes {
    std::vector<RewardedOutcome> rewarded;
    std::vector<InterstitialOutcome> interstitial;
    std::vector<NativeOutcome> native;
    std::optional<double> onScreenSeconds;
};

// The network's events. Any member may be left empty.
struct AdNetworkListener {
    std::function<void()> interstitialReady;
    std::function<void(const std::string& error)> interstitialLoadFailed;
    std::function<void()> interstitialOpened;
    std::function<void()> interstitialShowSucceeded;
    std::function<void(const std::string& error)> interstitialShowFailed;
    std::function<void()> interstitialClosed;
    std::function<void()> rewardedOpened;
    std::function<void()> rewardedStarted;
    std::function<void(bool available)> rewardedAvailabilityChanged;
    std::function<void(const std::string& placement)> rewardedRewarded;
    std::function<void()> rewardedEnded;
    std::function<void()> rewardedClosed;
    std::function<void(const std::string& error)> rewardedShowFailed;
};

class AdNetwork {
public:
    AdNetwork() = delete;

    static constexpr const char* kRewardedUnit = "REWARDED_VIDEO";
    static constexpr const char* kInterstitialUnit = "INTERSTITIAL";
    static constexpr const char* kBannerUnit = "BANNER";
    // The longest stay on screen a file or script may ask for.
    static constexpr double kMaxOnScreenSeconds = 3600;

    static void Init(const std::string& appKey, const std::vector<std::string>& adUnits, AdNetworkListener listener);
    static bool IsInitialized();
    static const std::string& AppKey();
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial(const std::string& placement);
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(const std::string& placement);
    static void OnApplicationPause(bool paused);
    // Delivers the events that are due: load answers asked for before this frame, the end of an
    // ad whose time on screen is over, a change of the rewarded video's availability.
    static void Update();

    // Outcomes; each setter makes the network scripted.
    static void SetOutcomes(const AdOutcomes& outcomes);
    static void SetRewardedOutcome(RewardedOutcome outcome);
    static void SetInterstitialOutcome(InterstitialOutcome outcome);
    static void SetOnScreenSeconds(double seconds);
    static double OnScreenSeconds();
    static bool Scripted();
    // The outcomes of one kind by their names; false, with the reason, for an unknown kind or
    // outcome.
    static bool SetOutcomeByName(const std::string& kind, const std::string& outcome, std::string& error);
    // Reads an `--ads` file: {"rewarded": "rewarded", "interstitial": ["no-fill", "filled"],
    // "native": "filled", "onScreenSeconds": 2}; every member optional, nothing else allowed.
    static bool LoadOutcomesFile(const std::string& file, AdOutcomes& outcomes, std::string& error);
    static bool ParseOutcomes(const std::string& text, AdOutcomes& outcomes, std::string& error);
    // The names of a kind's outcomes, "a|b|c"; empty for an unknown kind.
    static std::string OutcomeNames(const std::string& kind);

    // What was asked and what is on screen.
    struct OnScreen {
        std::string kind;  // "rewarded" or "interstitial"
        std::string placement;
    };
    static std::optional<OnScreen> AdOnScreen();
    // The next outcomes, without using them.
    static RewardedOutcome NextRewardedOutcome();
    static InterstitialOutcome NextInterstitialOutcome();
    static int RewardedShows();
    static int InterstitialShows();
    static int InterstitialLoads();
    static bool Paused();
};

}  // namespace gatehold::platform
