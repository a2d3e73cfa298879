/*
 * Steps the connection watcher through game frames, with a switchable reachability flag and a
 * local web server as the probe page, and checks the events it raises and the answers its
 * callbacks get. The fixture turns the two events into the words "lost" and "back" in one list, so
 * a test checks their number and their order together. A test that probes writes the probe
 * settings first, then asks for a check and keeps frames running until the probe has ended.
 * Reachability is looked at on game seconds, while the probe waits in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "matches/connectivity/ConnectivityConfig.h"
#include "matches/connectivity/InternetConnectionWatcher.h"
#include "platform/services/Network.h"
#include "tests/platform/services/LocalHttpServer.h"
#include "tests/services/ServicesFixture.h"

namespace gatehold {
namespace {

using platform::Network;

class InternetConnectionWatcherTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        watcher_ = InternetConnectionWatcher::Ins();
        watcher_->onNoConnection.Add([this] { events_.push_back("lost"); });
        watcher_->onHaveConnection.Add([this] { events_.push_back("back"); });
    }
    void Probe(const std::string& url, double timeout) {
        test::Put(config_ / "GameAssets/ConnectivityConfig.json",
            R"({"probeUrl": ")" + url + R"(", "probeTimeoutSeconds": )" + std::to_string(timeout) + "}");
        // The reload makes the address and the timeout just written count for the checks that
        // follow.
        ConnectivityConfig::Reload();
    }
    // Frames until the probe has ended, at most `seconds` of real time.
    void UntilProbeEnds(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (watcher_->IsProbing() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            // The page is awaited in real time while a frame is only simulated time, so the short
            // sleep keeps the loop from racing through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    InternetConnectionWatcher* watcher_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(InternetConnectionWatcherTest, AnOnlineDeviceRaisesNothing) {
    Seconds(10);
    EXPECT_TRUE(watcher_->HasInternet);
    EXPECT_TRUE(events_.empty());
}

TEST_F(InternetConnectionWatcherTest, TheFlagTurningOffAndOnIsSeenWithinTwoSecondsEachWay) {
    Seconds(1);
    Network::SetReachable(false);
    int frames = 0;
    while (events_.empty() && frames < 600) Frames(1), ++frames;
    EXPECT_EQ(events_, std::vector<std::string>{"lost"});
    // Two seconds at 60 frames a second are 120 frames; one more is allowed for the frame that
    // sees the change.
    EXPECT_LE(frames, 2 * 60 + 1);
    Network::SetReachable(true);
    frames = 0;
    while (events_.size() < 2 && frames < 600) Frames(1), ++frames;
    EXPECT_EQ(events_, (std::vector<std::string>{"lost", "back"}));
    EXPECT_LE(frames, 2 * 60 + 1);
}

TEST_F(InternetConnectionWatcherTest, AnImmediateCheckAnswersItsCallbackWithTheState) {
    std::vector<bool> answers;
    watcher_->CheckInternetNoPing([&](bool online) { answers.push_back(online); });
    Network::SetReachable(false);
    watcher_->CheckInternetNoPing([&](bool online) { answers.push_back(online); });
    // No frame has run since the two calls: both answers, and the "lost" event below, come inside
    // CheckInternetNoPing itself.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(events_, std::vector<std::string>{"lost"});
}

TEST_F(InternetConnectionWatcherTest, WithoutAProbeAddressNothingIsFetched) {
    const int before = platform::WebRequest::Started();
    watcher_->CheckInternet();
    Seconds(1);
    EXPECT_EQ(platform::WebRequest::Started(), before);
    EXPECT_TRUE(watcher_->HasInternet);
}

TEST_F(InternetConnectionWatcherTest, AProbeThatHangsTimesOutOneAtATimeWithoutHoldingTheFrames) {
    test::LocalHttpServer server(test::LocalHttpServer::Silent);
    Probe(server.Url(), 0.3);
    const int before = platform::WebRequest::Started();
    std::vector<bool> answers;
    watcher_->CheckInternet([&](bool online) { answers.push_back(online); });
    watcher_->CheckInternet([&](bool online) { answers.push_back(online); });
    Frames(5);
    EXPECT_TRUE(watcher_->IsProbing()) << "the frames went on while the page was awaited";
    EXPECT_EQ(platform::WebRequest::Started() - before, 1) << "a second probe waits for the running one";
    UntilProbeEnds(10);
    ASSERT_FALSE(watcher_->IsProbing());
    // The one probe answers both waiting callbacks, while the loss is raised as a single event.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(events_, std::vector<std::string>{"lost"});
    // The platform still says reachable: the next reachability check wins.
    Seconds(2.1);
    EXPECT_EQ(events_, (std::vector<std::string>{"lost", "back"}));
}

TEST_F(InternetConnectionWatcherTest, AProbeThatGetsThePageKeepsTheDeviceOnline) {
    test::LocalHttpServer server(204);
    Probe(server.Url(), 5);
    // Starts as the wrong answer, so a callback that is not called fails the test.
    bool answer = false;
    watcher_->CheckInternet([&](bool online) { answer = online; });
    UntilProbeEnds(10);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(InternetConnectionWatcherTest, AProbeWhileUnreachableAnswersOfflineWithoutFetching) {
    test::LocalHttpServer server(204);
    Probe(server.Url(), 5);
    Network::SetReachable(false);
    bool answer = true;
    watcher_->CheckInternet([&](bool online) { answer = online; });
    // Checked without a frame in between, since the offline answer comes inside the call.
    EXPECT_FALSE(answer);
    EXPECT_EQ(server.Requests(), 0);
}

}  // namespace
}  // namespace gatehold
