/*
 * Plays an ad network from a script: what a request or a show leads to comes from an outcome list
 * per ad kind, and the listener's events report it. A load request is only noted and is answered
 * by Update in a later frame, while a show fires its events at once and either closes the ad
 * inside the call or leaves that to Update. One engine-scoped state holds the listener, the lists
 * and the single ad on screen. Init with a non-empty app key has to come first, since Update does
 * nothing without it. The JSON readers fill an AdOutcomes, which takes effect only through
 * SetOutcomes.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/EngineScopedState.h"
#include "platform/engine/Time.h"
#include "platform/services/NativeAdNetwork.h"
#include "platform/services/OutcomeList.h"

namespace gatehold::platform {

namespace {

// An outcome list longer than this is a mistake, not a plan of requests.
constexpr size_t kMaxOutcomes = 10000;
// A file this large is no outcome file.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

// The ad on screen. `rewarded` is read only when a rewarded video ends, and `endsAt`, in unscaled
// time, is filled in by PutOnScreen, so callers pass 0 for it.
struct Showing {
    AdNetwork::OnScreen ad;
    RewardedOutcome rewarded = RewardedOutcome::Rewarded;
    double endsAt = 0;
};

struct AdNetworkState {
    bool initialized = false;
    std::string appKey;
    std::vector<std::string> units;
    AdNetworkListener listener;
    OutcomeList<RewardedOutcome> rewarded{{RewardedOutcome::Rewarded}};
    OutcomeList<InterstitialOutcome> interstitial{{InterstitialOutcome::Filled}};
    double onScreenSeconds = 0;
    bool scripted = false;
    // Set when Update answers a load, cleared when a show takes the ad. A show refused because
    // another ad is on screen leaves it set.
    bool interstitialLoaded = false;
    bool loadAsked = false;
    // Update answers only once the frame count has passed this value. A repeated request before
    // the answer moves it forward, and both get one answer.
    int64_t loadAskedFrame = 0;
    // The availability the listener last heard (a network starts without a video).
    bool announced = false;
    std::optional<Showing> showing;
    int rewardedShows = 0;
    int interstitialShows = 0;
    int interstitialLoads = 0;
    bool paused = false;
};
AdNetworkState& State() { return EngineScopedState<AdNetworkState>(); }

bool HasUnit(const std::string& unit) {
    const auto& units = State().units;
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// Looks at the next outcome without using it, so Update can ask every frame without moving the
// list on. An ad of either kind on screen makes the video unavailable.
bool RewardedAvailableNow() {
    const auto& s = State();
    return s.initialized && HasUnit(AdNetwork::kRewardedUnit) && !s.showing && s.rewarded.Next() != RewardedOutcome::NoFill;
}

// Listener members are copied before they run: a reaction may call back into the network.
template <class F, class... Args>
void Fire(const F& member, const Args&... args) {
    // A reaction that calls Init replaces the listener, which would destroy the very function that
    // is running if it were called in place.
    F copy = member;
    if (copy) copy(args...);
}

// Ends the ad and tells the listener. For a video the reward comes first, then ended, then closed;
// a video whose outcome is Closed skips only the reward.
void EndShowing() {
    auto& s = State();
    if (!s.showing) return;
    // Copied and cleared before any event fires, so a reaction to the close can already show the
    // next ad, and the placement passed to the reward event stays valid if it does.
    const Showing ended = *s.showing;
    s.showing.reset();
    if (ended.ad.kind == "interstitial") {
        Fire(s.listener.interstitialClosed);
        return;
    }
    if (ended.rewarded == RewardedOutcome::Rewarded) Fire(s.listener.rewardedRewarded, ended.ad.placement);
    Fire(s.listener.rewardedEnded);
    Fire(s.listener.rewardedClosed);
}

void PutOnScreen(Showing showing) {
    auto& s = State();
    // The end is fixed here, so a later change of the on-screen time affects only later ads. Shown
    // at 10 with 2 seconds set, an ad ends in the first Update at about 12.
    showing.endsAt = Time::UnscaledTimeD() + s.onScreenSeconds;
    s.showing = std::move(showing);
    // With 0 seconds the closing events fire before the show call returns, and AdOnScreen never
    // reports the ad.
    if (s.onScreenSeconds <= 0) EndShowing();
}

// These tables serve both the parsing of names and the lists of expected names in errors, so an
// outcome added to the enum needs its entry here to be settable by name.
const std::vector<std::pair<const char*, RewardedOutcome>> kRewardedNames{
    {"rewarded", RewardedOutcome::Rewarded}, {"closed", RewardedOutcome::Closed}, {"no-fill", RewardedOutcome::NoFill},
    {"show-fail", RewardedOutcome::ShowFail}};
const std::vector<std::pair<const char*, InterstitialOutcome>> kInterstitialNames{
    {"filled", InterstitialOutcome::Filled}, {"no-fill", InterstitialOutcome::NoFill}, {"show-fail", InterstitialOutcome::ShowFail}};
const std::vector<std::pair<const char*, NativeOutcome>> kNativeNames{{"filled", NativeOutcome::Filled},
                                                                      {"no-fill", NativeOutcome::NoFill}};

template <class Outcome>
std::string Names(const std::vector<std::pair<const char*, Outcome>>& names) {
    std::string text;
    for (const auto& [name, value] : names) text += (text.empty() ? "" : "|") + std::string(name);
    return text;
}

// Matches the whole name, case included; `out` is left alone when nothing matches.
template <class Outcome>
bool Lookup(const std::vector<std::pair<const char*, Outcome>>& names, const std::string& text, Outcome& out) {
    for (const auto& [name, value] : names)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

// One outcome or a non-empty list of them.
template <class Outcome>
bool ReadKind(const nlohmann::json& value, const char* kind, const std::vector<std::pair<const char*, Outcome>>& names,
              std::vector<Outcome>& out, std::string& error) {
    // Reads one item and appends it. For a rewarded item "fill" the error reads: rewarded: "fill"
    // is no outcome (expected rewarded|closed|no-fill|show-fail). Dumping with `replace` matters
    // because the default handler throws on text that is not valid UTF-8.
    auto one = [&](const nlohmann::json& item) {
        Outcome outcome{};
        if (!item.is_string() || !Lookup(names, item.get<std::string>(), outcome)) {
            error = std::string(kind) + ": " + item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                    " is no outcome (expected " + Names(names) + ")";
            return false;
        }
        out.push_back(outcome);
        return true;
    };
    if (!value.is_array()) return one(value);
    if (value.empty()) {
        error = std::string(kind) + ": an empty list (give one outcome or a list of them)";
        return false;
    }
    if (value.size() > kMaxOutcomes) {
        error = std::string(kind) + ": more than " + std::to_string(kMaxOutcomes) + " outcomes";
        return false;
    }
    // Order is kept, since it is the order of use: ["no-fill", "filled"] gives NoFill, then
    // Filled. A bad item stops the reading with the earlier ones already in `out`.
    for (const auto& item : value)
        if (!one(item)) return false;
    return true;
}

}  // namespace

void AdNetwork::Init(const std::string& appKey, const std::vector<std::string>& adUnits, AdNetworkListener listener) {
    auto& s = State();
    // An empty key leaves the network uninitialised, yet the listener is still stored, so failed
    // loads and shows are reported to it.
    s.initialized = !appKey.empty();
    s.appKey = appKey;
    s.units = adUnits;
    s.listener = std::move(listener);
    // Makes the next Update announce an available video to the new listener. Outcomes, counters
    // and a loaded interstitial survive a second Init.
    s.announced = false;
}

bool AdNetwork::IsInitialized() { return State().initialized; }
const std::string& AdNetwork::AppKey() { return State().appKey; }

void AdNetwork::LoadInterstitial() {
    auto& s = State();
    if (!s.initialized || !HasUnit(kInterstitialUnit)) {
        Fire(s.listener.interstitialLoadFailed, std::string("Interstitial is not initialised."));
        return;
    }
    // Counts accepted requests only, whereas the show counters also count shows that fail.
    ++s.interstitialLoads;
    s.loadAsked = true;
    s.loadAskedFrame = Time::frameCount();
}

// Not a plain query: with no ad loaded it may use up an outcome. With the list no-fill, filled,
// loads fail until this is asked once; the next load then succeeds.
bool AdNetwork::IsInterstitialReady() {
    auto& s = State();
    if (s.interstitialLoaded) return true;
    // The request that finds no ad uses up its no-fill.
    if (s.interstitial.Next() == InterstitialOutcome::NoFill) s.interstitial.Use();
    return false;
}

void AdNetwork::ShowInterstitial(const std::string& placement) {
    auto& s = State();
    ++s.interstitialShows;
    // A show refused here uses no outcome, so the script stays in step with the shows that really
    // took an ad.
    if (!s.interstitialLoaded || s.showing) {
        Fire(s.listener.interstitialShowFailed, std::string(s.showing ? "Another ad is on screen." : "No ads to show."));
        return;
    }
    const InterstitialOutcome outcome = s.interstitial.Next();
    // The outcome and the loaded ad are spent before any event fires, so a reaction sees the state
    // after this show. A failed show spends the ad too, and a new load is needed.
    s.interstitial.Use();
    s.interstitialLoaded = false;
    if (outcome == InterstitialOutcome::ShowFail) {
        Fire(s.listener.interstitialShowFailed, std::string("Show failed."));
        return;
    }
    Fire(s.listener.interstitialOpened);
    Fire(s.listener.interstitialShowSucceeded);
    // The outcome here only fills the field; EndShowing returns before reading it for an
    // interstitial.
    PutOnScreen({{"interstitial", placement}, RewardedOutcome::Rewarded, 0});
}

bool AdNetwork::IsRewardedVideoAvailable() {
    auto& s = State();
    // Like IsInterstitialReady, asking can move the list on: with no-fill, rewarded the first call
    // answers false and the second true, if the unit is set up and no ad is showing.
    if (s.initialized && s.rewarded.Next() == RewardedOutcome::NoFill) {
        s.rewarded.Use();
        return false;
    }
    return RewardedAvailableNow();
}

void AdNetwork::ShowRewardedVideo(const std::string& placement) {
    auto& s = State();
    ++s.rewardedShows;
    // A no-fill that comes next fails the show but stays in the list; IsRewardedVideoAvailable is
    // what uses it.
    if (!RewardedAvailableNow()) {
        Fire(s.listener.rewardedShowFailed, std::string(s.showing ? "Another ad is on screen." : "No ads to show."));
        return;
    }
    const RewardedOutcome outcome = s.rewarded.Next();
    s.rewarded.Use();
    if (outcome == RewardedOutcome::ShowFail) {
        Fire(s.listener.rewardedShowFailed, std::string("Show failed."));
        return;
    }
    Fire(s.listener.rewardedOpened);
    Fire(s.listener.rewardedStarted);
    PutOnScreen({{"rewarded", placement}, outcome, 0});
}

// Only recorded for Paused; Update does not look at it.
void AdNetwork::OnApplicationPause(bool paused) { State().paused = paused; }
bool AdNetwork::Paused() { return State().paused; }

void AdNetwork::Update() {
    auto& s = State();
    if (!s.initialized) return;
    // Runs before the availability check below, so a video that becomes available again through
    // this close is announced in the same frame. The epsilon absorbs rounding in the time sum.
    if (s.showing && Time::UnscaledTimeD() + Time::kEpsilon >= s.showing->endsAt) EndShowing();
    if (s.loadAsked && Time::frameCount() > s.loadAskedFrame) {
        // Cleared before the answer fires, so a reaction may ask for another load, which is then
        // answered in a later frame.
        s.loadAsked = false;
        // The no-fill is only looked at, so every load fails until IsInterstitialReady uses it up.
        if (s.interstitial.Next() == InterstitialOutcome::NoFill) {
            Fire(s.listener.interstitialLoadFailed, std::string("No fill."));
        } else {
            s.interstitialLoaded = true;
            Fire(s.listener.interstitialReady);
        }
    }
    if (HasUnit(kRewardedUnit)) {
        // Only changes are announced. A video that stays on screen across an Update gives false,
        // then true after it closes if the next outcome is not a no-fill.
        const bool available = RewardedAvailableNow();
        if (s.announced != available) {
            s.announced = available;
            Fire(s.listener.rewardedAvailabilityChanged, available);
        }
    }
}

void AdNetwork::SetOutcomes(const AdOutcomes& outcomes) {
    auto& s = State();
    s.scripted = true;
    // A kind missing from `outcomes` is handed on as an empty list, so OutcomeList::Set decides
    // what that means; a missing on-screen time keeps the current one.
    s.rewarded.Set(outcomes.rewarded);
    s.interstitial.Set(outcomes.interstitial);
    NativeAdNetwork::SetOutcomes(outcomes.native);
    if (outcomes.onScreenSeconds) s.onScreenSeconds = *outcomes.onScreenSeconds;
}

void AdNetwork::SetRewardedOutcome(RewardedOutcome outcome) {
    State().scripted = true;
    State().rewarded.Set({outcome});
}

void AdNetwork::SetInterstitialOutcome(InterstitialOutcome outcome) {
    State().scripted = true;
    State().interstitial.Set({outcome});
}

void AdNetwork::SetOnScreenSeconds(double seconds) {
    State().scripted = true;
    // Out-of-range values are pulled in, 5000 becoming 3600 and -1 becoming 0, whereas
    // ParseOutcomes refuses them.
    State().onScreenSeconds = std::clamp(seconds, 0.0, kMaxOnScreenSeconds);
}

double AdNetwork::OnScreenSeconds() { return State().onScreenSeconds; }
bool AdNetwork::Scripted() { return State().scripted; }

bool AdNetwork::SetOutcomeByName(const std::string& kind, const std::string& outcome, std::string& error) {
    AdOutcomes outcomes;
    // Wrapped as a JSON string so ReadKind can check it like a file's value. It is never parsed,
    // so only a single outcome name is accepted, not a list.
    const nlohmann::json value = outcome;
    bool read = false;
    if (kind == "rewarded") read = ReadKind(value, "rewarded", kRewardedNames, outcomes.rewarded, error);
    else if (kind == "interstitial") read = ReadKind(value, "interstitial", kInterstitialNames, outcomes.interstitial, error);
    else if (kind == "native") read = ReadKind(value, "native", kNativeNames, outcomes.native, error);
    else error = "\"" + kind + "\" is no ad kind (expected rewarded, interstitial or native)";
    if (read) SetOutcomes(outcomes);
    return read;
}

std::string AdNetwork::OutcomeNames(const std::string& kind) {
    if (kind == "rewarded") return Names(kRewardedNames);
    if (kind == "interstitial") return Names(kInterstitialNames);
    if (kind == "native") return Names(kNativeNames);
    return "";
}

// Starts from empty outcomes and stops at the first error, so on false `outcomes` may be partly
// filled and should not be applied.
bool AdNetwork::ParseOutcomes(const std::string& text, AdOutcomes& outcomes, std::string& error) {
    outcomes = AdOutcomes{};
    // With exceptions off, malformed text comes back as a discarded value instead of a throw.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "expected a JSON object with rewarded, interstitial, native and onScreenSeconds";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        bool read = true;
        if (key == "rewarded") read = ReadKind(value, "rewarded", kRewardedNames, outcomes.rewarded, error);
        else if (key == "interstitial") read = ReadKind(value, "interstitial", kInterstitialNames, outcomes.interstitial, error);
        else if (key == "native") read = ReadKind(value, "native", kNativeNames, outcomes.native, error);
        else if (key == "onScreenSeconds") {
            // The type test must come first, because get<double> throws on a value that is not a
            // number.
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0 ||
                value.get<double>() > kMaxOnScreenSeconds) {
                error = "onScreenSeconds: expected a number of seconds from 0 to " +
                        std::to_string(static_cast<int>(kMaxOnScreenSeconds)) + ", got " +
                        value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                return false;
            }
            outcomes.onScreenSeconds = value.get<double>();
        } else {
            error = "unknown member \"" + key + "\" (expected rewarded, interstitial, native, onScreenSeconds)";
            return false;
        }
        if (!read) return false;
    }
    return true;
}

bool AdNetwork::LoadOutcomesFile(const std::string& file, AdOutcomes& outcomes, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    // One byte more than the limit is asked for, so a file of exactly 1048576 bytes passes and a
    // longer one shows itself without being read whole.
    std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const std::streamsize got = in.gcount();
    if (got > kMaxFileBytes) {
        error = file + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    // Only bad() counts as a failure: reaching the end of a shorter file sets the fail bit as
    // well, which is the normal case here.
    if (in.bad()) {
        error = "cannot read " + file;
        return false;
    }
    text.resize(static_cast<size_t>(got));
    if (!ParseOutcomes(text, outcomes, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

std::optional<AdNetwork::OnScreen> AdNetwork::AdOnScreen() {
    const auto& s = State();
    if (!s.showing) return std::nullopt;
    return s.showing->ad;
}

RewardedOutcome AdNetwork::NextRewardedOutcome() { return State().rewarded.Next(); }
InterstitialOutcome AdNetwork::NextInterstitialOutcome() { return State().interstitial.Next(); }
int AdNetwork::RewardedShows() { return State().rewardedShows; }
int AdNetwork::InterstitialShows() { return State().interstitialShows; }
int AdNetwork::InterstitialLoads() { return State().interstitialLoads; }

}  // namespace gatehold::platform
