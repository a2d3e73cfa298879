/*
 * Answers ad loads from a scripted list of outcomes and tracks what the game does with each ad.
 * LoadAd settles the result on the caller's thread, where the network's unlocked state is used,
 * and passes only finished values to a worker that runs the callback. An ad's registrations and
 * destroyed mark have their own lock, since the ad crosses threads.
 */
#include "platform/services/NativeAdNetwork.h"

#include <algorithm>

#include "platform/engine/EngineScopedState.h"
#include "platform/engine/GameObject.h"
#include "platform/services/OutcomeList.h"
#include "platform/services/WorkerThread.h"

namespace gatehold::platform {

bool NativeAd::Register(const std::string& role, const GameObject* view) {
    if (!view) return false;
    std::lock_guard guard(lock_);
    // Only the view's name is kept, so the view may go away later; registering the same role again
    // replaces the name.
    registered_[role] = view->Name();
    return true;
}

std::map<std::string, std::string> NativeAd::Registered() const {
    std::lock_guard guard(lock_);
    return registered_;
}

bool NativeAd::Destroyed() const {
    std::lock_guard guard(lock_);
    return destroyed_;
}

void NativeAd::Destroy() {
    std::lock_guard guard(lock_);
    // Only marks the ad; its memory goes with the last shared pointer.
    destroyed_ = true;
}

namespace {
struct NativeNetworkState {
    bool initialized = false;
    std::string appId;
    // Starts with one entry because Next subtracts one from the list's size, which would wrap on
    // an empty list.
    OutcomeList<NativeOutcome> outcomes{{NativeOutcome::Filled}};
    int loads = 0;
};
NativeNetworkState& State() { return EngineScopedState<NativeNetworkState>(); }
}  // namespace

void NativeAdNetwork::Initialize(const std::string& appId) {
    State().initialized = true;
    State().appId = appId;
}

bool NativeAdNetwork::IsInitialized() { return State().initialized; }
const std::string& NativeAdNetwork::AppId() { return State().appId; }

void NativeAdNetwork::LoadAd(const std::string& unitId, Loaded onLoaded, Failed onFailed) {
    auto& s = State();
    ++s.loads;
    // Decided here, on the caller's thread: the worker only answers.
    NativeOutcome outcome = s.outcomes.Next();
    // Every load uses up an outcome, even one refused below. With no-fill then filled, a first
    // load before Initialize takes the no-fill, and later loads are filled.
    s.outcomes.Use();
    if (!s.initialized || unitId.empty()) outcome = NativeOutcome::NoFill;
    const std::string error = !s.initialized ? "Not initialised." : unitId.empty() ? "No ad unit." : "No fill.";
    std::shared_ptr<NativeAd> ad = outcome == NativeOutcome::Filled ? SampleAd() : nullptr;
    RunOnWorkerThread([ad, error, loaded = std::move(onLoaded), failed = std::move(onFailed)] {
        if (ad) {
            if (loaded) loaded(ad);
        } else if (failed) {
            failed(error);
        }
    });
}

void NativeAdNetwork::SetOutcomes(const std::vector<NativeOutcome>& outcomes) { State().outcomes.Set(outcomes); }

NativeOutcome NativeAdNetwork::NextOutcome() { return State().outcomes.Next(); }

int NativeAdNetwork::Loads() { return State().loads; }

std::shared_ptr<NativeAd> NativeAdNetwork::SampleAd() {
    auto ad = std::make_shared<NativeAd>();
    ad->headline = "Sample native ad";
    ad->body = "An ad the local network serves.";
    ad->advertiser = "Local ads";
    ad->callToAction = "Open";
    ad->icon = "native-icon";
    ad->images = {"native-image"};
    ad->adChoicesLogo = "native-adchoices";
    ad->starRating = 4.5;
    ad->adapterClassName = "LocalNativeAdapter";
    return ad;
}

}  // namespace gatehold::platform
