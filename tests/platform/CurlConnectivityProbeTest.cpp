// The connectivity probe against a live HTTP server on 127.0.0.1 and a closed port there.
#include "platform/CurlConnectivityProbe.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Rillway::Testing {
namespace {

// Polls as the frame loop does, a frame at a time, until the request has an
// answer; gives up after a generous real-time bound so a fault cannot hang the suite.
std::optional<bool> PollUntilAnswered(IProbeRequest& request)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::optional<bool> answer = request.Poll();
    while (!answer && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        answer = request.Poll();
    }
    return answer;
}

TEST(CurlConnectivityProbeTest, AnAnsweredRequestMeansOnline)
{
    LoopbackHttpServer server;
    CurlConnectivityProbe probe;
    auto request = probe.Send(server.Url(), 10);
    EXPECT_EQ(PollUntilAnswered(*request), std::optional<bool>(true));
    EXPECT_EQ(server.Requests(), 1);
    // Asked again once answered, it keeps its answer and sends nothing more.
    EXPECT_EQ(request->Poll(), std::optional<bool>(true));
    EXPECT_EQ(server.Requests(), 1);
}

TEST(CurlConnectivityProbeTest, AClosedPortOrAnErrorStatusMeansOffline)
{
    CurlConnectivityProbe probe;
    {
        ClosedLoopbackPort closed;
        auto request = probe.Send(closed.Url(), 10);
        EXPECT_EQ(PollUntilAnswered(*request), std::optional<bool>(false));
    }
    for (int status : {404, 500}) {
        LoopbackHttpServer server(status);
        auto request = probe.Send(server.Url(), 10);
        EXPECT_EQ(PollUntilAnswered(*request), std::optional<bool>(false)) << status;
        EXPECT_EQ(server.Requests(), 1) << status;
    }
}

TEST(CurlConnectivityProbeTest, ASilentServerIsWaitedForWithoutBlockingUntilTheTimeOut)
{
    LoopbackHttpServer server(200, LoopbackHttpServer::Mode::Silent);
    CurlConnectivityProbe probe;
    auto request = probe.Send(server.Url(), 0.3);
    // A poll returns at once with no answer rather than waiting on the server.
    EXPECT_EQ(request->Poll(), std::nullopt);
    EXPECT_EQ(PollUntilAnswered(*request), std::optional<bool>(false));
    EXPECT_TRUE(server.WaitForRequests(1));
}

TEST(CurlConnectivityProbeTest, OnlyWebAddressesAreAsked)
{
    CurlConnectivityProbe probe;
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1:1/", "not an address"}) {
        auto request = probe.Send(url, 1);
        EXPECT_EQ(PollUntilAnswered(*request), std::optional<bool>(false)) << url;
    }
}

} // namespace
} // namespace Rillway::Testing
