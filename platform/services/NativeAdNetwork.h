#pragma once
// Stand-in of the native ad network's SDK: initialised with the app id, it loads native ads for
// an ad unit and answers each load on a worker thread of its own, as the SDK does, so the game
// must hand the answer to the main thread before it touches anything. Each load takes the next
// native outcome (`filled` or `no-fill`, the last one repeating; `filled` until set). Part of
// the engine's process reset.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace gatehold::platform {

class GameObject;

// One loaded native ad: its assets, and the views the game registered for them (the SDK counts
// impressions and clicks on registered views).
class NativeAd {
public:
    std::string headline;
    std::string body;
    std::string advertiser;
    std::string callToAction;
    // Texture names; an empty icon means the ad has none.
    std::string icon;
    std::vector<std::string> images;
    std::string adChoicesLogo;
    double starRating = 0;
    std::string adapterClassName;

    // Registers `view` as the ad's element `role` ("icon", "image", "body", "advertiser",
    // "callToAction", "adChoices", "headline"); false (nothing registered) without a view.
    bool Register(const std::string& role, const GameObject* view);
    std::map<std::string, std::string> Registered() const;
    // Whether the game let the ad go.
    bool Destroyed() const;
    void Destroy();

private:
    mutable std::mutex lock_;
    std::map<std::string, std::string> registered_;
    bool destroyed_ = false;
};

class NativeAdNetwork {
public:
    NativeAdNetwork() = delete;
    using Loaded = std::function<void(const std::shared_ptr<NativeAd>&)>;
    using Failed = std::function<void(const std::string& error)>;

    static void Initialize(const std::string& appId);
    static bool IsInitialized();
    static const std::string& AppId();
    // Loads one ad for `unitId`; exactly one of the two answers runs, on a worker thread.
    static void LoadAd(const std::string& unitId, Loaded onLoaded, Failed onFailed);

    static void SetOutcomes(const std::vector<NativeOutcome>& outcomes);
    static NativeOutcome NextOutcome();
    static int Loads();
    // The ad a filled load hands over.
    static std::shared_ptr<NativeAd> SampleAd();
};

}  // namespace gatehold::platform
