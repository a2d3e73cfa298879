/*
 * Starts Adjust tracking and reads back what reached the SDK and the log: the configuration, the
 * lines written for each report, and the device tokens. Setup writes the service settings before
 * it starts the SDK, because the app token comes from them. Reports are raised on the SDK's side
 * and travel through the tracking's handlers into the fixture's log, where a test notes the length
 * first and then compares the info lines added after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/AdjustSdk.h"
#include "services/analytics/AdjustTracking.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using platform::AdjustSdk;

class AdjustTrackingTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        WriteServices("");
        AdjustTracking::Ins()->InitSDK();
    }
    // The info lines logged since `from`.
    std::vector<std::string> InfoSince(size_t from) const {
        // Lines of other levels are left out, so the SDK's verbose output cannot disturb an exact
        // comparison of the reports.
        std::vector<std::string> out;
        for (size_t i = from; i < log_.lines.size(); ++i)
            if (log_.lines[i].first == platform::LogLevel::Info) out.push_back(log_.lines[i].second);
        return out;
    }
};

TEST_F(AdjustTrackingTest, StartsWithTheSettingsTokenInTheSandboxAtVerboseLevel) {
    auto config = AdjustSdk::Config();
    // Stops the test here if there is no configuration, since the lines below dereference it.
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appToken, "test-app-token");
    EXPECT_EQ(config->environment, platform::AdjustEnvironment::Sandbox);
    EXPECT_EQ(config->logLevel, platform::AdjustLogLevel::Verbose);
    EXPECT_EQ(config->reportObjectName, "Adjust");
    EXPECT_TRUE(log_.Has(platform::LogLevel::Verbose, "[Adjust]: SDK started")) << "the SDK's log reaches the game's";
    EXPECT_FALSE(AppearsAnywhere("test-app-token")) << "the app token is configuration, not a log line";
}

TEST_F(AdjustTrackingTest, AnEmptyTokenStillStartsTheSdk) {
    WriteServices("", "");
    // Setup has already started the SDK with a token, so this second start must replace that
    // configuration for the check below to hold.
    AdjustTracking::Ins()->InitSDK();
    ASSERT_TRUE(AdjustSdk::IsStarted());
    EXPECT_EQ(AdjustSdk::Config()->appToken, "");
}

// `report` raises one event on the SDK's side; `lines` is the complete info output expected for
// it, with the heading first.
struct ReportCase {
    const char* what;
    std::function<void()> report;
    std::vector<std::string> lines;
};

TEST_F(AdjustTrackingTest, EachReportWritesItsHeadingAndThePresentFieldsInOrder) {
    // A text field that is not set gets no line, so the attribution has no campaign line. The
    // retry flag is a bool without an absent state and is written each time: a failure with
    // nothing filled in still gives its heading and "WillRetry: False". A missing link gets a line
    // of its own instead of an empty address.
    const std::vector<ReportCase> cases = {
        {"an attribution without a campaign",
         [] {
             platform::AdjustAttribution a;
             a.trackerName = "Organic";
             a.network = "Organic";
             a.adid = "abc";
             AdjustSdk::ReportAttribution(a);
         },
         {"Attribution changed!", "Tracker name: Organic", "Network: Organic", "ADID: abc"}},
        {"a failed event always tells whether it retries",
         [] {
             platform::AdjustEventFailure e;
             e.message = "no connection";
             e.eventToken = "tok1";
             e.willRetry = true;
             AdjustSdk::ReportEventFailure(e);
         },
         {"Event tracking failed!", "Message: no connection", "EventToken: tok1", "WillRetry: True"}},
        {"a tracked session",
         [] {
             platform::AdjustSessionSuccess s;
             s.timestamp = "2026-03-14";
             s.jsonResponse = R"({"ok":true})";
             AdjustSdk::ReportSessionSuccess(s);
         },
         {"Session tracked successfully!", "Timestamp: 2026-03-14", R"(JsonResponse: {"ok":true})"}},
        {"a failed session", [] { AdjustSdk::ReportSessionFailure({}); }, {"Session tracking failed!", "WillRetry: False"}},
        {"a deferred link", [] { AdjustSdk::ReportDeferredDeeplink("game://open"); },
         {"Deferred deeplink reported!", "Deeplink URL: game://open"}},
        {"a deferred link that is not there", [] { AdjustSdk::ReportDeferredDeeplink(std::nullopt); },
         {"Deferred deeplink reported!", "Deeplink URL is null!"}},
    };
    for (const auto& c : cases) {
        const size_t from = log_.lines.size();
        c.report();
        // The whole list is compared, so an extra line or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(InfoSince(from), c.lines) << c.what;
    }
}

TEST_F(AdjustTrackingTest, EachNewPushTokenReplacesTheLastAndIsNeverWritten) {
    auto* adjust = AdjustTracking::Ins();
    adjust->UninstallListener("token-one-secret");
    adjust->UninstallListener("token-two-secret");
    EXPECT_EQ(AdjustSdk::DeviceToken(), "token-two-secret");
    EXPECT_EQ(AdjustSdk::DeviceTokenCalls(), 2);
    // Both tokens end in this text, so one search covers the replaced token and the current one.
    EXPECT_FALSE(AppearsAnywhere("-secret"));
}

}  // namespace
}  // namespace gatehold
