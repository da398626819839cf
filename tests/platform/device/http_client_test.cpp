#include "platform/device/http_client.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/device/device.hpp"
#include "platform/device/device_platform.hpp"
#include "platform/device/loopback_endpoint.hpp"
#include "tests/platform/device/test_servers.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::HttpFailure;
using platform::HttpResult;
using ::testing::HasSubstr;
using ::testing::Not;

class HttpClientTest : public testing_support::EngineFixture {
  protected:
    HttpClientTest() : platform_(platform::DevicePlatform::Install(engine)) {}

    platform::HttpClient& Http() { return platform_.http; }
    platform::Device& Device() { return platform_.device; }

    // Waits for every request to have its result on the dispatcher, then runs the frame that
    // delivers it.
    void Settle(platform::HttpClient& client) {
        client.WaitIdle();
        Frames(1);
    }

    // One GET, waited for; the result it delivered (a failure "no result" if none came).
    HttpResult Fetch(platform::HttpClient& client, const std::string& url, double timeout = 5.0) {
        std::optional<HttpResult> got;
        int calls = 0;
        auto request = client.Get(url, timeout, [&](const HttpResult& r) {
            got = r;
            ++calls;
        });
        Settle(client);
        EXPECT_EQ(calls, 1) << url;
        EXPECT_TRUE(request.Done());
        return got.value_or(HttpResult{HttpFailure::Transfer, 0, {}, "no result delivered"});
    }
    HttpResult Fetch(const std::string& url, double timeout = 5.0) {
        return Fetch(Http(), url, timeout);
    }

    platform::DevicePlatform platform_;
};

TEST_F(HttpClientTest, PingOfTheLoopbackEndpointSucceeds) {
    platform::LoopbackEndpoint endpoint;
    const HttpResult r = Fetch(endpoint.PingUrl());
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ok");
    EXPECT_FALSE(r.IsHttpError());
    EXPECT_EQ(endpoint.Pings(), 1);
}

TEST_F(HttpClientTest, AnErrorStatusIsAResponseWithThatStatus) {
    platform::LoopbackEndpoint endpoint;
    const HttpResult r = Fetch(endpoint.Url() + "/missing?x=1");
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.status, 404);
    EXPECT_TRUE(r.IsHttpError());
}

TEST_F(HttpClientTest, AHostAliasSendsPlainRequestsOnPortEightyToItsTarget) {
    platform::LoopbackEndpoint endpoint;
    Http().AddHostAlias("checkpoint.localhost", "127.0.0.1", endpoint.Port());
    const HttpResult r = Fetch("http://checkpoint.localhost/ping");
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.body, "ok");
    EXPECT_EQ(endpoint.Pings(), 1);
    // Another port, or https, is not the alias's.
    EXPECT_FALSE(Fetch("http://checkpoint.localhost:1/ping", 1.0).Succeeded());
    EXPECT_FALSE(Fetch("https://checkpoint.localhost/ping", 1.0).Succeeded());
    EXPECT_EQ(endpoint.Pings(), 1);
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    device_test::RefusingPort port;
    const HttpResult r = Fetch(port.Url());
    EXPECT_EQ(r.failure, HttpFailure::ConnectionFailed);
    EXPECT_THAT(r.error, HasSubstr("refused"));
}

TEST_F(HttpClientTest, SilentPeerTimesOutWithinItsLimit) {
    device_test::RawPeer peer(device_test::RawPeer::Mode::Silent);
    const HttpResult r = Fetch(peer.Url("/ping"), 0.3);
    EXPECT_EQ(r.failure, HttpFailure::TimedOut);
    EXPECT_THAT(r.error, HasSubstr("timed out after 0.3 s"));
    EXPECT_EQ(peer.Accepted(), 1);
    // The transfer is stopped, not left hanging on the connection.
    EXPECT_TRUE(peer.WaitClosedByClient(1));
}

TEST_F(HttpClientTest, ConnectionThatNeverCompletesTimesOutAndCancelDoesNotWaitForIt) {
    device_test::FullBacklog peer;
    const HttpResult r = Fetch(peer.Url(), 0.2);
    EXPECT_EQ(r.failure, HttpFailure::TimedOut) << r.error;

    int calls = 0;
    auto request = Http().Get(peer.Url(), 0.2, [&](const HttpResult&) { ++calls; });
    request.Cancel();
    EXPECT_EQ(Http().Outstanding(), 0u);
    Frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, PeerHangingUpWithoutAnAnswerFails) {
    device_test::RawPeer peer(device_test::RawPeer::Mode::HangUpAfterRequest);
    const HttpResult r = Fetch(peer.Url());
    EXPECT_EQ(r.failure, HttpFailure::Transfer);
    EXPECT_THAT(r.error, HasSubstr("closed before a full response"));
}

TEST_F(HttpClientTest, MalformedAddressesAreRefusedAtOnce) {
    struct Case {
        const char* url;
        const char* reason;
    };
    const Case cases[] = {
        {"", "is empty"},
        {"not an address", "control character, space"},
        {"example.com/ping", "not an http or https address"},
        {"ftp://example.com/", "not an http or https address"},
        {"file:///etc/passwd", "not an http or https address"},
        {"http://", "has no host"},
        {"http:///ping", "has no host"},
        {"http://:80/", "has no host"},
        {"http://127.0.0.1:99999/", "port"},
        {"http://127.0.0.1:0/", "port"},
        {"http://127.0.0.1:8o/", "port"},
        {"http://127.0.0.1:/", "port"},
        {"http://[::1/", "without ']'"},
        {"http://[]/", "empty IPv6"},
        {"http://exa mple.com/", "space"},
        {"http://example.com/a\r\nHost: evil", "control character"},
        {"http://example.com/\x7f", "control character"},
        {"http://ex\xc3\xa4mple.com/", "non-ASCII"},
        {"http://example.com/<script>", "'<'"},
        {"http://example.com/%zz", "percent-escape"},
        {"http://exa_mple.com/", "character '_'"},
        {"http://-example.com/", "starts or ends with '-'"},
        {"http://example..com/", "empty label"},
        {"http://user:secret@example.com/", "credentials"},
    };
    for (const auto& c : cases) {
        std::optional<HttpResult> got;
        auto request = Http().Get(c.url, 5.0, [&](const HttpResult& r) { got = r; });
        EXPECT_FALSE(got) << "delivered inside Get: " << c.url;
        EXPECT_EQ(Http().Outstanding(), 0u) << c.url;
        Frames(1);
        ASSERT_TRUE(got) << c.url;
        EXPECT_EQ(got->failure, HttpFailure::BadAddress) << c.url;
        EXPECT_THAT(got->error, HasSubstr(c.reason)) << c.url;
        EXPECT_THAT(got->error, Not(HasSubstr("secret"))) << c.url;
        EXPECT_THAT(got->error, Not(HasSubstr("\n"))) << c.url;
    }
}

TEST_F(HttpClientTest, BadTimeOutsAreRefusedAtOnce) {
    platform::LoopbackEndpoint endpoint;
    for (double timeout : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const HttpResult r = Fetch(endpoint.PingUrl(), timeout);
        EXPECT_EQ(r.failure, HttpFailure::BadTimeout) << timeout;
    }
    EXPECT_EQ(endpoint.Pings(), 0);
}

TEST_F(HttpClientTest, OfflineFailsAtOnceWithoutSendingAndOnlineWorksAgain) {
    platform::LoopbackEndpoint endpoint;
    Device().SetOnline(false);
    const HttpResult off = Fetch(endpoint.PingUrl());
    EXPECT_EQ(off.failure, HttpFailure::Offline);
    EXPECT_THAT(off.error, HasSubstr("offline"));
    EXPECT_EQ(endpoint.Pings(), 0);

    Device().SetOnline(true);
    const HttpResult on = Fetch(endpoint.PingUrl());
    EXPECT_TRUE(on.Succeeded()) << on.error;
    EXPECT_EQ(endpoint.Pings(), 1);
}

TEST_F(HttpClientTest, ResultArrivesInTheFrameAfterTheRequestNotBefore) {
    platform::LoopbackEndpoint endpoint;
    std::optional<HttpResult> got;
    auto request = Http().Get(endpoint.PingUrl(), 5.0, [&](const HttpResult& r) { got = r; });
    EXPECT_TRUE(request.Pending());
    Http().WaitIdle();
    EXPECT_FALSE(got);
    EXPECT_FALSE(request.Done());
    Frames(1);
    ASSERT_TRUE(got);
    ASSERT_NE(request.Result(), nullptr);
    EXPECT_EQ(request.Result()->body, "ok");
    EXPECT_FALSE(request.Pending());
}

TEST_F(HttpClientTest, DroppedHandleNeverHearsTheResult) {
    platform::LoopbackEndpoint endpoint;
    int calls = 0;
    {
        auto request = Http().Get(endpoint.PingUrl(), 5.0, [&](const HttpResult&) { ++calls; });
        Http().WaitIdle();  // the result is already on its way to the main thread
    }
    Frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CancelStopsATransferAtOnce) {
    device_test::RawPeer peer(device_test::RawPeer::Mode::Silent);
    int calls = 0;
    auto request = Http().Get(peer.Url(), 30.0, [&](const HttpResult&) { ++calls; });
    ASSERT_TRUE(peer.WaitAccepted(1));
    request.Cancel();
    EXPECT_FALSE(request.Pending());
    EXPECT_EQ(Http().Outstanding(), 0u);
    EXPECT_TRUE(peer.WaitClosedByClient(1));
    Frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, DestroyingTheClientReleasesEveryTransfer) {
    device_test::RawPeer peer(device_test::RawPeer::Mode::Silent);
    int calls = 0;
    platform::HttpRequest first;
    platform::HttpRequest second;
    {
        platform::HttpClient client(engine, Device());
        first = client.Get(peer.Url("/a"), 30.0, [&](const HttpResult&) { ++calls; });
        second = client.Get(peer.Url("/b"), 30.0, [&](const HttpResult&) { ++calls; });
        ASSERT_TRUE(peer.WaitAccepted(2));
    }
    // Both sockets were closed by the destructor.
    EXPECT_TRUE(peer.WaitClosedByClient(2));
    EXPECT_FALSE(first.Pending());
    Frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CompletionMayStartTheNextRequest) {
    platform::LoopbackEndpoint endpoint;
    std::vector<int> statuses;
    platform::HttpRequest next;
    auto first = Http().Get(endpoint.PingUrl(), 5.0, [&](const HttpResult& r) {
        statuses.push_back(r.status);
        next = Http().Get(endpoint.Url() + "/nothing", 5.0,
                          [&](const HttpResult& again) { statuses.push_back(again.status); });
    });
    Settle(Http());
    Settle(Http());
    EXPECT_EQ(statuses, (std::vector<int>{200, 404}));
}

TEST_F(HttpClientTest, OversizedBodyFailsInsteadOfFillingMemory) {
    httplib::Server server;
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    device_test::ServerThread running(server);
    platform::HttpClientOptions options;
    options.maxBodyBytes = 1000;
    platform::HttpClient client(engine, Device(), options);
    const HttpResult r =
        Fetch(client, "http://127.0.0.1:" + std::to_string(running.Port()) + "/big");
    EXPECT_EQ(r.failure, HttpFailure::Transfer);
    EXPECT_THAT(r.error, HasSubstr("larger than 1000 bytes"));
}

// Whatever a peer sends, the request ends within its time-out with one outcome, and the client
// keeps no more of the response than its caps.
TEST_F(HttpClientTest, HostilePeersEndTheRequestWithinItsCaps) {
    using Mode = device_test::RawPeer::Mode;
    struct Case {
        const char* name;
        Mode mode;
        HttpFailure failure;
        const char* message;
    };
    const Case cases[] = {
        {"silent", Mode::Silent, HttpFailure::TimedOut, "timed out after 1.5 s"},
        {"trickling", Mode::Trickle, HttpFailure::TimedOut, "timed out after 1.5 s"},
        {"reset", Mode::Reset, HttpFailure::Transfer, "closed before a full response"},
        {"endless headers", Mode::EndlessHeaders, HttpFailure::Transfer, "headers from 127.0.0.1:"},
        {"one endless header line", Mode::EndlessHeaderLine, HttpFailure::Transfer,
         "header line from 127.0.0.1:"},
        {"endless body", Mode::HugeBody, HttpFailure::Transfer, "is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        device_test::RawPeer peer(c.mode);
        platform::HttpClient client(engine, Device());
        const HttpResult r = Fetch(client, peer.Url("/ping"), 1.5);
        EXPECT_EQ(r.failure, c.failure) << c.name << ": " << r.error;
        EXPECT_THAT(r.error, HasSubstr(c.message)) << c.name;
        const platform::HttpClientOptions caps;
        // libcurl itself holds one unfinished header line up to its own bound of 100 KiB.
        EXPECT_LE(client.LargestResponseKept(), caps.maxBodyBytes + caps.maxHeaderBytes) << c.name;
        if (c.mode != Mode::Reset) {
            EXPECT_TRUE(peer.WaitClosedByClient(1)) << c.name;
        }
    }
}

TEST_F(HttpClientTest, HttpsToAPlainServerIsATlsError) {
    platform::LoopbackEndpoint endpoint;
    const HttpResult r = Fetch("https://127.0.0.1:" + std::to_string(endpoint.Port()) + "/ping");
    EXPECT_EQ(r.failure, HttpFailure::Tls);
    EXPECT_THAT(r.error, HasSubstr("TLS error"));
}

class HttpsTest : public HttpClientTest {
  protected:
    HttpsTest() : server_(certificate_.cert, certificate_.key) {
        server_.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure ok", "text/plain");
        });
        running_ = std::make_unique<device_test::ServerThread>(server_);
    }
    ~HttpsTest() override {
        running_.reset();
        if (!caFile_.empty())
            std::remove(caFile_.c_str());
    }
    std::string Url() const {
        return "https://127.0.0.1:" + std::to_string(running_->Port()) + "/ping";
    }

    device_test::SelfSigned certificate_;
    httplib::SSLServer server_;
    std::unique_ptr<device_test::ServerThread> running_;
    std::string caFile_;
};

TEST_F(HttpsTest, UntrustedCertificateIsRefused) {
    const HttpResult r = Fetch(Url());
    EXPECT_EQ(r.failure, HttpFailure::Tls);
    EXPECT_THAT(r.error, HasSubstr("certificate verification"));
}

TEST_F(HttpsTest, CertificateTrustedThroughTheConfiguredAuthoritiesIsAccepted) {
    caFile_ = certificate_.WritePem();
    platform::HttpClientOptions options;
    options.caCertificateFile = caFile_;
    platform::HttpClient client(engine, Device(), options);
    const HttpResult r = Fetch(client, Url());
    ASSERT_TRUE(r.Succeeded()) << r.error;
    EXPECT_EQ(r.body, "secure ok");
}

TEST_F(HttpsTest, TrustedCertificateForAnotherHostIsRefused) {
    caFile_ = certificate_.WritePem();
    platform::HttpClientOptions options;
    options.caCertificateFile = caFile_;
    platform::HttpClient client(engine, Device(), options);
    // The certificate names 127.0.0.1, not "localhost".
    const HttpResult r =
        Fetch(client, "https://localhost:" + std::to_string(running_->Port()) + "/ping");
    EXPECT_EQ(r.failure, HttpFailure::Tls);
}

// On the virtual clock each answer is seen when it would have arrived, whatever order the
// requests were made in: the answering peer's in the next frame, the slow one's no sooner than
// 3 s after the request, the silent one's time-out exactly 7 s after it.
class HttpVirtualClockTest : public testing_support::EngineFixture,
                             public ::testing::WithParamInterface<std::vector<int>> {
  protected:
    HttpVirtualClockTest()
        : platform_(platform::DevicePlatform::Install(engine, {}, VirtualClock())) {}
    static platform::HttpClientOptions VirtualClock() {
        platform::HttpClientOptions options;
        options.virtualClock = true;
        return options;
    }
    platform::DevicePlatform platform_;
};

TEST_P(HttpVirtualClockTest, EachAnswerArrivesAtItsVirtualTime) {
    platform::LoopbackEndpoint answering;
    device_test::RawPeer slow(device_test::RawPeer::Mode::SlowAnswer, 3.0);
    device_test::RawPeer silent(device_test::RawPeer::Mode::Silent);
    const std::string urls[] = {answering.PingUrl(), slow.Url("/ping"), silent.Url("/ping")};
    double arrived[3] = {-1, -1, -1};
    HttpResult results[3];
    std::vector<platform::HttpRequest> requests;
    Frames(1);
    const double start = engine.GetTime().realTime;
    for (const int peer : GetParam())
        requests.push_back(platform_.http.Get(urls[peer], 7.0, [&, peer](const HttpResult& r) {
            arrived[peer] = engine.GetTime().realTime - start;
            results[peer] = r;
        }));
    Run(7.5);

    const double frame = engine.FrameTime();
    EXPECT_TRUE(results[0].Succeeded()) << results[0].error;
    EXPECT_GT(arrived[0], 0.0);
    EXPECT_LT(arrived[0], arrived[1]);
    EXPECT_TRUE(results[1].Succeeded()) << results[1].error;
    EXPECT_GE(arrived[1], 3.0);
    EXPECT_LT(arrived[1], arrived[2]);
    EXPECT_EQ(results[2].failure, HttpFailure::TimedOut) << results[2].error;
    EXPECT_GE(arrived[2], 7.0 - platform::kTimeEpsilon);
    EXPECT_LT(arrived[2], 7.0 + frame);
}

INSTANTIATE_TEST_SUITE_P(Orders, HttpVirtualClockTest,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{0, 2, 1},
                                           std::vector<int>{1, 0, 2}, std::vector<int>{1, 2, 0},
                                           std::vector<int>{2, 0, 1}, std::vector<int>{2, 1, 0}));

// The run's own endpoint answers "at once": exactly in the frame after the request.
TEST_F(HttpVirtualClockTest, TheRunsOwnEndpointAnswersInTheNextFrame) {
    platform::LoopbackEndpoint endpoint;
    platform_.http.MarkPartOfRun("127.0.0.1", endpoint.Port());
    for (int i = 0; i < 5; ++i) {
        std::optional<std::int64_t> arrivedIn;
        auto request = platform_.http.Get(endpoint.PingUrl(), 7.0, [&](const HttpResult& r) {
            EXPECT_TRUE(r.Succeeded()) << r.error;
            arrivedIn = engine.GetTime().frameCount;
        });
        const std::int64_t asked = engine.GetTime().frameCount;
        Frames(1);
        ASSERT_TRUE(arrivedIn);
        EXPECT_EQ(*arrivedIn, asked + 1);
    }
}

// An endpoint of the run starts with the first request to its name (none before, one in all); one
// that cannot start fails that request as a failed connection, saying why, and is tried again by
// the next. Its answers then count as the run's own: in the frame after the request.
TEST_F(HttpVirtualClockTest, ARunEndpointStartsWithTheFirstRequestToItsName) {
    std::unique_ptr<platform::LoopbackEndpoint> endpoint;
    int opened = 0;
    platform_.http.AddRunEndpoint("checkpoint.localhost", [&] {
        if (++opened == 1)
            throw std::runtime_error("no port today");
        endpoint = std::make_unique<platform::LoopbackEndpoint>();
        return endpoint->Port();
    });
    auto other = platform_.http.Get("http://elsewhere.localhost:1/ping", 1.0, [](auto&) {});
    EXPECT_EQ(opened, 0);

    const auto ping = [&] {
        std::optional<HttpResult> got;
        std::optional<std::int64_t> arrivedIn;
        auto request =
            platform_.http.Get("http://checkpoint.localhost/ping", 7.0, [&](const HttpResult& r) {
                got = r;
                arrivedIn = engine.GetTime().frameCount;
            });
        const std::int64_t asked = engine.GetTime().frameCount;
        Frames(1);
        EXPECT_EQ(arrivedIn, asked + 1);
        return got.value_or(HttpResult{HttpFailure::Transfer, 0, {}, "no result delivered"});
    };
    const HttpResult refused = ping();
    EXPECT_EQ(refused.failure, HttpFailure::ConnectionFailed);
    EXPECT_THAT(refused.error, HasSubstr("no port today"));
    for (int i = 0; i < 2; ++i) {
        const HttpResult r = ping();
        ASSERT_TRUE(r.Succeeded()) << r.error;
        EXPECT_EQ(r.body, "ok");
    }
    EXPECT_EQ(opened, 2);
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->Pings(), 2);
}

}  // namespace
