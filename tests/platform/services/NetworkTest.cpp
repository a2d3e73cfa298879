/*
 * Fetches pages from a local server through WebRequest and checks how each request ends, then
 * checks the device's reachability flag. Get returns at once and the work goes on in another
 * thread, so a test polls with WaitDone before it reads the error or the response code.
 */
#include "platform/services/Network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/platform/services/LocalHttpServer.h"

namespace gatehold::platform {
namespace {

// Waits at most `seconds` of real time for the request; a test that fails here fails fast.
bool WaitDone(const WebRequest& request, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.IsDone() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asks once more, so a request that finished just as the time ran out still counts as done.
    return request.IsDone();
}

TEST(WebRequestTest, APageThatAnswersIsASuccessAndAnErrorStatusIsNot) {
    struct Case {
        int status;
        bool ok;
    };
    for (Case c : {Case{200, true}, Case{204, true}, Case{404, false}, Case{503, false}}) {
        test::LocalHttpServer server(c.status);
        auto request = WebRequest::Get(server.Url(), 5);
        ASSERT_TRUE(WaitDone(*request, 10)) << c.status;
        // A 404 or 503 sets the error text but keeps its response code, so callers can tell an
        // answered failure by its status.
        EXPECT_EQ(request->Error().empty(), c.ok) << c.status << ": " << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.status);
    }
}

TEST(WebRequestTest, AServerThatNeverAnswersEndsInATimeOutWithoutHoldingTheCaller) {
    test::LocalHttpServer server(test::LocalHttpServer::Silent);
    const auto started = std::chrono::steady_clock::now();
    auto request = WebRequest::Get(server.Url(), 0.3);
    EXPECT_FALSE(request->IsDone()) << "the request runs on its own thread";
    // The 200 ms bound lies below the 0.3 s time-out, so a Get that waited for the request to end
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    ASSERT_TRUE(WaitDone(*request, 10));
    EXPECT_FALSE(request->Error().empty());
}

TEST(WebRequestTest, NothingListeningIsAnError) {
    std::string url;
    {
        // The server frees its port at the end of this scope. The address is copied first and then
        // points at a port where this server no longer listens.
        test::LocalHttpServer gone(200);
        url = gone.Url();
    }
    auto request = WebRequest::Get(url, 2);
    ASSERT_TRUE(WaitDone(*request, 10));
    EXPECT_FALSE(request->Error().empty());
}

TEST(WebRequestTest, OnlyWebAddressesAreFetched) {
    auto request = WebRequest::Get("file:///etc/hostname", 2);
    ASSERT_TRUE(WaitDone(*request, 10));
    EXPECT_FALSE(request->Error().empty());
}

TEST(NetworkTest, TheReachabilityFlagIsTheDevicesAndStartsReachable) {
    EXPECT_TRUE(Network::IsReachable());
    Network::SetReachable(false);
    EXPECT_EQ(Network::InternetReachability(), NetworkReachability::NotReachable);
    // Mobile data counts as reachable, just as the starting state does.
    Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Network::IsReachable());
}

}  // namespace
}  // namespace gatehold::platform
