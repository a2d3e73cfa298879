/*
 * Shows how the ads service would decide and makes real requests to it, inside a booted session.
 * WithAds checks the options and the content, boots, waits for a first ad and then runs either the
 * status printer or the request loop. In the loop, Requests asks for one ad at a time and notes
 * both the decision and the later answer, while AdsRequest steps frames and flushes after each
 * one. That steady flushing matters, because the end of an interstitial is noticed by polling.
 * Answers are printed in the order they arrive, and whatever is still open at the end is listed
 * last.
 */
#include "app/AdsCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/ContentCommand.h"
#include "app/NumberOption.h"
#include "app/RunCommand.h"
#include "app/ServiceState.h"
#include "app/Session.h"
#include "app/SessionOptionsCli.h"
#include "app/SessionScript.h"
#include "framework/boot/AssetFailures.h"
#include "framework/data/UserProperty.h"
#include "framework/util/StringExt.h"
#include "platform/engine/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Network.h"
#include "services/AdsManager.h"
#include "services/ads/AdsDisplayObj.h"
#include "services/ads/NativeAds.h"
#include "services/config/RemoteConfigManager.h"

namespace gatehold::app {

namespace {

constexpr int64_t kMaxTimes = 1000;
// One day. Together with kMaxTimes it bounds a run to 999 gaps of a day each.
constexpr int64_t kMaxEvery = 86400;
// Networks that have loaded nothing this long after the boot are not going to.
constexpr double kStartSeconds = 30;
// After the last request, answers are waited for this much longer than an ad stays on screen.
constexpr double kAnswerMarginSeconds = 10;

using AdError = AdsManager::AdError;

const char* YesNo(bool value) { return value ? "true" : "false"; }

// Two decimals in a fixed form: 5 becomes "5.00".
std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// Boots, lets the networks load their first ad, runs `work` and quits; the exit code of `work`
// unless the options, the content, the boot or the save fail.
int WithAds(const AdsOptions& options, std::ostream& out, std::ostream& err, bool traced,
            const std::function<int(Session&, AdsManager&)>& work) {
    // Unusable options give 2; the content check that follows gives 1. Both come before the
    // session is opened.
    if (!Session::CheckOptions(options.session, err)) return 2;
    if (!ContentPasses("ads", out, err)) return 1;
    Session session;
    // Returned directly, without `done`: a session that did not open has nothing to finish.
    if (!session.Open(options.session, err)) return session.OpenFailureCode();
    // Started before the boot, so what it traces during the boot is printed too. Declared after
    // the session, it is destroyed first.
    std::optional<TraceToStream> trace;
    if (traced) trace.emplace(out, "ads: ");
    // Once the session is open, each way out goes through this, so that Finish gets to close the
    // session and can still change the code.
    auto done = [&](int code) { return Finish(session, code, "ads", out, err); };
    if (!session.LoadFirstScene("Boot", err) || !BootToFirstView(session, err, "ads")) return done(1);
    if (!AssetFailures::All().empty()) return done(1);
    AdsManager* ads = AdsManager::Ins();
    if (!ads) {
        err << "gatehold: the ads service is not available\n";
        return done(1);
    }
    const auto startFrames = static_cast<int64_t>(kStartSeconds / kFrameSeconds);
    // Waits no frame if the networks have not started, and stops at the first loaded ad. Reaching
    // the limit is no failure: `work` then runs without a loaded ad, and its output shows that.
    for (int64_t i = 0; ads->NetworkStarted() && !ads->HasLoadedAnAd() && i < startFrames; ++i) session.StepFrame(kFrameSeconds);
    return done(work(session, *ads));
}

// True when the whole text is one integer that fits 64 bits. "12" and "-3" pass; "12s", "+5", " 5"
// and the empty text do not, as from_chars takes no plus sign or leading blank and the end must be
// reached.
bool IsDecimalInteger(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value);
    return !text.empty() && read.ec == std::errc() && read.ptr == end;
}

void PrintList(const char* name, const AdsDisplayList& list, std::ostream& out) {
    if (list.Empty()) {
        out << "  " << name << ": none\n";
        return;
    }
    for (const auto& [key, obj] : list.Entries()) out << "  " << name << " " << key << ": " << obj->ToString() << "\n";
}

void PrintStatus(const AdsManager& ads, std::ostream& out) {
    out << "networks: interstitial-and-rewarded " << (ads.NetworkStarted() ? "started" : "not started") << ", first ad "
        << (ads.HasLoadedAnAd() ? "loaded" : "not loaded") << ", native " << (ads.NativeStarted() ? "started" : "not started")
        << (AdsManager::TakesDebugShortcut() ? "; a debug build answers every show at once" : "") << "\n";
    const NativeAds::RemoteGameConfig& gate = NativeAds::GetGameConfig();
    // Both counters are 32-bit; the sum below is widened first so that it cannot overflow.
    const int32_t wins = UserProperty::WinCount().AsInt(), losses = UserProperty::LoseCount().AsInt();
    out << "gate:\n";
    out << "  game_config " << StringExt::JsonQuoted(RemoteConfigManager::GetConfig(RemoteConfigManager::GAME_CONFIG)) << ": ENABLE_INTER "
        << YesNo(gate.ENABLE_INTER) << ", ENABLE_NATIVE " << YesNo(gate.ENABLE_NATIVE) << "\n";
    out << "  Remove Ads " << UserProperty::RemoveAds().AsInt() << ", wins " << wins << " + losses " << losses << " = "
        << static_cast<int64_t>(wins) + losses << "\n";
    out << "  ShouldShowInter " << YesNo(NativeAds::ShouldShowInter()) << ", ShouldShowNative " << YesNo(NativeAds::ShouldShowNative())
        << "\n";
    out << "pacing:\n";
    for (const char* key : {RemoteConfigManager::FREE_INTER_LEVEL, RemoteConfigManager::FREE_INTER_TYPE,
                            RemoteConfigManager::FREE_INTER_TIME, RemoteConfigManager::FREE_INTER_CNT}) {
        // The text as configured is printed beside the number the code gets from it, so a value
        // that does not parse shows up next to its replacement.
        const std::string read = RemoteConfigManager::GetConfig(key);
        out << "  " << key << " " << StringExt::JsonQuoted(read) << " -> " << RemoteConfigManager::GetConfigInt(key)
            << (IsDecimalInteger(read) ? "" : " (no decimal integer: the built-in default)") << "\n";
    }
    // MinValue stands for no interstitial shown yet and is printed as "none", not as a date.
    const bool never = ads.LastShowInter() == platform::DateTime::MinValue();
    out << "  skip counter " << ads.FreePassInter() << ", last interstitial " << (never ? "none" : ReadableTime(ads.LastShowInter()))
        << ", rewarded ad this match " << YesNo(ads.HasShowRewardAdsThisTime()) << "\n";
    out << "display lists:\n";
    PrintList("INTER", ads.DisplayList(AdsManager::AdsType::INTER), out);
    PrintList("REWARDED", ads.DisplayList(AdsManager::AdsType::REWARDED), out);
    PrintList("BANNER", ads.DisplayList(AdsManager::AdsType::BANNER), out);
    PrintList("NATIVE", ads.DisplayList(AdsManager::AdsType::NATIVE), out);
}

// One request of `ads request` and how it went.
struct Asked {
    int64_t number = 0;
    double askedAt = 0;
    // What the request led to at the moment of asking. The answer may come many frames later and
    // is kept apart in the fields below.
    std::string decided;
    bool shown = false;
    // Until this is set, `success`, `error` and `answeredAt` hold just their defaults.
    bool answered = false;
    bool success = false;
    AdError error = AdError::NONE;
    double answeredAt = 0;
};

// Keeps the requests in two orders: `all_` as they were asked, `order_` as they were answered.
// Rewarded ads answer through a callback; an interstitial has none and is watched through
// `pendingInterstitial_`.
class Requests {
public:
    Requests(AdsManager& ads, std::ostream& out, bool rewarded) : ads_(ads), out_(out), rewarded_(rewarded) {}

    void Ask(int64_t number) {
        auto asked = std::make_shared<Asked>();
        asked->number = number;
        asked->askedAt = platform::Time::UnscaledTimeD();
        // Stored before the ad is asked for, since the answer can arrive inside that call. Flush
        // comes after it, when `decided` has been filled in, so even an instant answer prints a
        // complete line.
        all_.push_back(asked);
        if (rewarded_)
            AskRewarded(asked);
        else
            AskInterstitial(asked);
        Flush();
    }

    // Prints the answers that came in, in the order they came.
    void Flush() {
        // The interstitial counts as closed once no full-screen ad is showing. The time noted is
        // that of this call, so it is as exact as the flushing is frequent.
        if (pendingInterstitial_ && !ads_.IsShowingFullScreenAd()) {
            Answered(pendingInterstitial_, true, AdError::NONE);
            pendingInterstitial_.reset();
        }
        // `printed_` carries over between calls, so each answer is printed once.
        for (; printed_ < order_.size(); ++printed_) {
            const Asked& a = *order_[printed_];
            out_ << "request " << a.number << ": " << (rewarded_ ? "rewarded" : "interstitial") << ": " << a.decided;
            // Left out for interstitials, whose success and error are fixed values and tell
            // nothing.
            if (rewarded_) out_ << ", answered (" << YesNo(a.success) << ", " << AdsManager::ErrorName(a.error) << ")";
            out_ << " after " << SecondsText(a.answeredAt - a.askedAt) << " s\n";
        }
    }

    // Comparing sizes is enough because Answered puts a request into `order_` at most once.
    bool AllAnswered() const { return order_.size() == all_.size(); }

    // For the end of the run: goes by asking order and reads the `answered` flag, so it does not
    // overlap with what Flush has printed.
    void PrintUnanswered() {
        for (const auto& a : all_)
            if (!a->answered)
                out_ << "request " << a->number << ": " << (rewarded_ ? "rewarded" : "interstitial") << ": " << a->decided
                     << ", not answered\n";
    }

private:
    void Answered(const std::shared_ptr<Asked>& asked, bool success, AdError error) {
        // The first answer counts. A second entry in `order_` would print the request twice and
        // upset the count in AllAnswered.
        if (asked->answered) return;
        asked->answered = true;
        asked->success = success;
        asked->error = error;
        asked->answeredAt = platform::Time::UnscaledTimeD();
        order_.push_back(asked);
    }

    void AskRewarded(const std::shared_ptr<Asked>& asked) {
        // This and the show count are read before the call, because the call itself can change
        // both.
        const bool busy = ads_.IsShowingFullScreenAd();
        const int shows = platform::AdNetwork::RewardedShows();
        // The callback can outlive this object. Weak, it does not keep the request alive, and once
        // Requests is gone lock() gives null, so a late answer does not reach `this`.
        std::weak_ptr<Asked> weak = asked;
        auto answer = [this, weak](bool success, AdError error) {
            if (auto a = weak.lock()) Answered(a, success, error);
        };
        // As the game's offers ask: the callback only reads the answer (nothing is granted).
        ads_.ShowRewardedAds(answer);
        // The order decides the wording. An ad already on screen explains the outcome first; then
        // a risen show count, say from 3 to 4, proves that this request put a video up. After that
        // an answer given within the call is read by its error, and "asked" is left for what none
        // of these explains.
        if (busy)
            asked->decided = "another ad is on screen";
        else if (platform::AdNetwork::RewardedShows() > shows)
            asked->decided = "shown";
        else if (asked->answered && asked->error == AdError::NO_INTERNET)
            asked->decided = "offline";
        else if (asked->answered && asked->error == AdError::NO_FILL)
            asked->decided = "no video ready";
        else if (AdsManager::TakesDebugShortcut())
            asked->decided = "shown (a debug build answers at once)";
        else
            asked->decided = "asked";
    }

    void AskInterstitial(const std::shared_ptr<Asked>& asked) {
        // Copied as a number, since `note` below refers to the manager's live record. If the
        // number is unchanged after the call, no interstitial was requested and the request is
        // answered on the spot.
        const int64_t before = ads_.LastInterRequest().number;
        // Read ahead of the call, so the line shows the gate as it stood when the request was
        // made.
        const bool gate = NativeAds::ShouldShowInter();
        NativeAds::CheckAndShowInter();
        const AdsManager::InterRequestNote& note = ads_.LastInterRequest();
        std::string decided = std::string("gate ShouldShowInter ") + YesNo(gate);
        if (note.number == before) {
            asked->decided = decided + ": the gate asked for none, nothing shown";
            Answered(asked, true, AdError::NONE);
            return;
        }
        // Yields for example "gate ShouldShowInter true; pacing allowed: ...; shown". The pacing
        // part is dropped when the note has none.
        if (!note.pacing.empty()) decided += "; pacing " + std::string(note.outcome == "refused" ? "refused" : "allowed") + ": " + note.pacing;
        decided += "; " + note.outcome;
        asked->decided = decided;
        // Still on screen: the answer waits for a later Flush to see it gone. An ad that was shown
        // and is off the screen already falls through and is answered at once.
        if (note.outcome == "shown" && ads_.IsShowingFullScreenAd()) {
            asked->decided += ", closed";
            pendingInterstitial_ = asked;
            return;
        }
        if (note.outcome == "shown") asked->decided += ", closed";
        Answered(asked, true, AdError::NONE);
    }

    AdsManager& ads_;
    std::ostream& out_;
    bool rewarded_;
    // With `order_` and `pendingInterstitial_`, the owner of the requests; the callbacks hold weak
    // references.
    std::vector<std::shared_ptr<Asked>> all_;
    std::vector<std::shared_ptr<Asked>> order_;
    // Index into `order_` of the first answer not printed yet.
    size_t printed_ = 0;
    std::shared_ptr<Asked> pendingInterstitial_;
};

}  // namespace

AdsCommands AddAdsCommands(CLI::App& cli, AdsOptions& options) {
    AdsCommands commands;
    commands.status = cli.add_subcommand("ads", "Print the ads gate's inputs and answers, the interstitial pacing and the display lists");
    AddSessionOptions(commands.status, options.session);
    // A child of `ads`, which without a subcommand prints the status. Both fill the same
    // `options`.
    commands.request = commands.status->add_subcommand("request", "Ask for ads as the game's callers do and print how each was answered");
    commands.request->add_option("KIND", options.kind, "rewarded or interstitial")->required()->check(CLI::IsMember({"rewarded", "interstitial"}));
    AddNumberOption<int64_t>(commands.request, "--times", options.times, 1, kMaxTimes, "How many requests (default 1)");
    AddNumberOption<int64_t>(commands.request, "--every", options.every, 0, kMaxEvery, "Seconds between two requests (default 0)");
    commands.request->add_flag("--offline", options.offline, "The device has no connection while the requests are made");
    AddSessionOptions(commands.request, options.session);
    return commands;
}

int AdsStatus(const AdsOptions& options, std::ostream& out, std::ostream& err) {
    // Run without the trace, so that the output keeps to the status.
    return WithAds(options, out, err, false, [&](Session&, AdsManager& ads) {
        PrintStatus(ads, out);
        return 0;
    });
}

int AdsRequest(const AdsOptions& options, std::ostream& out, std::ostream& err) {
    return WithAds(options, out, err, true, [&](Session& session, AdsManager& ads) {
        // The connection goes after the boot and the wait for a first ad, so the networks could
        // still load one; it is the requests that find the device offline.
        if (options.offline) platform::Network::SetReachable(false);
        Requests requests(ads, out, options.kind == "rewarded");
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the
        // division lands just below a whole number. With 0 seconds no frame passes and the
        // requests follow each other within one frame.
        const auto everyFrames = static_cast<int64_t>(static_cast<double>(options.every) / kFrameSeconds + 0.5);
        for (int64_t n = 1; n <= options.times; ++n) {
            // The gap comes before each request but the first: three requests have two gaps.
            if (n > 1)
                for (int64_t f = 0; f < everyFrames; ++f) {
                    session.StepFrame(kFrameSeconds);
                    requests.Flush();
                }
            requests.Ask(n);
        }
        // Long enough for an ad opened by the last request to run its time on screen, plus the
        // margin. The loop ends sooner once everything is answered.
        const auto waitFrames =
            static_cast<int64_t>((platform::AdNetwork::OnScreenSeconds() + kAnswerMarginSeconds) / kFrameSeconds);
        for (int64_t f = 0; f < waitFrames && !requests.AllAnswered(); ++f) {
            session.StepFrame(kFrameSeconds);
            requests.Flush();
        }
        requests.Flush();
        requests.PrintUnanswered();
        // A refused or unanswered request is a result to print, not a failure of the command.
        return 0;
    });
}

}  // namespace gatehold::app
