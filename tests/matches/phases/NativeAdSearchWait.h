#pragma once
// Both searches: a native ad in the search dialog gets a longer least wait, drawn from the same
// stream of waits; its ad is shown with the dialog and hidden as play starts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Preferences.h"
#include "services/ads/NativeAds.h"

namespace gatehold::test {

struct SearchSteps {
    std::function<void()> start;       // enters the search
    std::function<double()> leastWait;  // the wait the search drew
    std::function<double()> untilPlay;  // steps until play starts; the time it took
    std::function<void()> stand;        // back to the main screen's phase
};

inline void ExpectANativeAdLengthensTheLeastWait(const SearchSteps& search) {
    struct Case {
        const char* what;
        const char* gameConfig;
        double from, to;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"shipped switches", "{}", 3, 5, {}},
        {"native ads on", R"({"ENABLE_NATIVE": true})", 5, 7, {"ShowNativeAds", "HideNativeAds", "LoadNativeAds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Preferences::SetString("game_config", c.gameConfig);
        std::vector<std::string> calls;
        NativeAds::forwarded = [&calls](const std::string& call) { calls.push_back(call); };
        search.start();
        EXPECT_GE(search.leastWait(), c.from);
        EXPECT_LE(search.leastWait(), c.to);
        ASSERT_GE(search.untilPlay(), search.leastWait() - 1e-6);
        EXPECT_EQ(calls, c.calls);
        NativeAds::forwarded = nullptr;
        search.stand();
    }
}

}  // namespace gatehold::test
