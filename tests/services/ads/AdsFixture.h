#pragma once
// What the ads service's tests share: the services fixture's folders and clock, the shipped ads
// settings, the analytics back-ends ready, the ads started and their first ad loaded, the
// frame-stamped `ads:` trace, and a recorder of each rewarded request's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data/BasicUserData.h"
#include "matches/cloud/FirebaseManager.h"
#include "platform/Trace.h"
#include "platform/engine/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Network.h"
#include "services/AdsManager.h"
#include "services/analytics/FBManager.h"
#include "services/config/RemoteConfigManager.h"
#include "tests/services/ServicesFixture.h"
#include "tests/services/ads/AdsStandIn.h"

namespace gatehold::test {

// Every answer one rewarded request got.
struct RewardedAnswers {
    std::vector<std::pair<bool, AdsManager::AdError>> answers;
    AdsManager::RewardedCallback Callback() {
        return [this](bool success, AdsManager::AdError error) { answers.emplace_back(success, error); };
    }
};

class AdsFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Prepare();
    }
    void TearDown() override {
        if (traceId_) platform::Trace::Remove(traceId_);
        ServicesFixture::TearDown();
    }

    // A fresh process with the shipped ads settings and the back-ends ready; the ads not started.
    void Fresh() {
        Restart();
        Prepare();
    }

    // Starts the ads and runs frames until the network has loaded its first ad (at most 10 s).
    AdsManager& Start() {
        AdsManager* ads = AdsManager::Ins();
        ads->InitAds();
        for (int i = 0; i < 600 && !ads->HasLoadedAnAd(); ++i) Frames(1);
        return *ads;
    }

    static void Remote(const std::string& key, const std::string& value) { RemoteConfigManager::SetConfigToLocal(key, value); }

    // The `ads:` trace lines from `from` on, without the prefix.
    std::vector<std::string> AdsLines(size_t from = 0) const {
        std::vector<std::string> out;
        for (size_t i = from; i < trace_.size(); ++i) out.push_back(trace_[i]);
        return out;
    }
    size_t AdsLineCount() const { return trace_.size(); }
    bool Traced(const std::string& text, size_t from = 0) const {
        for (size_t i = from; i < trace_.size(); ++i)
            if (trace_[i].find(text) != std::string::npos) return true;
        return false;
    }
    // Whether an analytics event whose text holds `text` was sent from line `from` on.
    static bool Reported(const std::string& text, size_t from) {
        for (const std::string& line : Events(from))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    void Prepare() {
        UseShippedAdsSettings(config_.Path());
        platform::Network::SetReachable(true);
        FirebaseManager::Ins()->firebase_dependencyStatus = platform::FirebaseDependencyStatus::Available;
        FBManager::Ins()->Init();
        BasicUserData::Ins()->matchNum = 3;
        if (traceId_) platform::Trace::Remove(traceId_);
        trace_.clear();
        traceId_ = platform::Trace::Add([this](int64_t, const std::string& line) {
            if (line.rfind("ads: ", 0) == 0) trace_.push_back(line.substr(5));
        });
    }

    std::vector<std::string> trace_;
    int traceId_ = 0;
};

}  // namespace gatehold::test
