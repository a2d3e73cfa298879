#pragma once
// The one place the game reports analytics facts through. Each operation sends its fact, in each
// back-end's own form, to the game-analytics service, the social app events, the cloud analytics
// and the engine's analytics service, one after another, waiting for none of them.
#include <cstdint>
#include <string>

#include "framework/boot/SingletonMono.h"
#include "platform/services/AnalyticsLog.h"

namespace gatehold {

class TrackingManager : public SingletonMono<TrackingManager> {
    GATEHOLD_TYPE(TrackingManager)
public:
    // The match context the reports carry.
    static inline std::string mode = "Battle";
    static inline int32_t wave = 0;
    static inline bool chestDO = false;

    // Game time since the facade was made; stands still while the time scale is 0.
    float time = 0;

    const std::string& CurrentAdSdk() const { return m_currentAdSdk; }
    void SetCurrentAdSdk(const std::string& sdk) { m_currentAdSdk = sdk; }
    const std::string& CurrentAdPlacement() const { return m_currentAdPlacement; }
    void SetCurrentAdPlacement(const std::string& placement) { m_currentAdPlacement = placement; }
    const std::string& CurrentAdItem() const { return m_currentAdItem; }
    void SetCurrentAdItem(const std::string& item) { m_currentAdItem = item; }
    // The engine analytics service's code of the current ad network.
    int CurrentAdNetworkCode() const;

    // The start-up custom event and its one parameter.
    static constexpr const char* kStartEvent = "app_start";
    static constexpr const char* kStartEventPackage = "package";

    void InitTracking();
    void InitializeFirebase();

    void sendTrackingCurrencyEarn(std::string currency, float amount, const std::string& itemType,
                                  const std::string& itemId, int32_t level, const std::string& where);
    void sendTrackingCurrencySpent(const std::string& currency, float amount, const std::string& itemType,
                                   const std::string& itemId, int32_t level, const std::string& where);
    void sendTrackingIAP(int32_t matchNum, const std::string& package);

    void sendTrackingMatchStatus(int32_t matchNum, const std::string& status);
    void sendTrackingMatchModeWave(int32_t matchNum);

    void sendTrackingAdsInter();
    void sendTrackingAdsRewardedShown();
    void sendTrackingAdsRewarded();
    void sendTrackingAdsInterNoFill();
    void sendTrackingAdsRewardedNoFill();
    void sendTrackingAdsBannerNoFill();
    void sendTrackingAdsNativeNoFill();
    void sendTrackingAdsRewardedNoInternet();
    void sendTrackingAdsBanner();
    void sendTrackingAdsNative();
    void sendTrackingAdImpression(const std::string& sdkName, const std::string& medium, const std::string& source,
                                  const std::string& contentType, const std::string& content,
                                  const std::string& currency, const std::string& value);

    void sendTracking(const std::string& name, int32_t value);

    // A new player level and a new stage; no back-end takes these reports.
    void sendTrackingLevelComplete(int32_t /*level*/) {}
    void sendTrackingStageUp(int32_t /*level*/, int32_t /*stage*/) {}

    // The default decimal text of a 32-bit float: 100 reads "100", 2.5 reads "2.5".
    static std::string NumberText(float value);

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    // The ad no-fill reports differ only in their game-analytics text.
    void SendNoFill(const std::string& kind);
    static int32_t MatchNum();
    // The social back-end's parameters of an ad event: the network and the placement.
    platform::AnalyticsParams AdParams() const;

    std::string m_currentAdSdk;
    std::string m_currentAdPlacement;
    std::string m_currentAdItem;
};

}  // namespace gatehold
