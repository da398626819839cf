// The connectivity check on real HTTP GETs to loopback peers: who decides, when it ends, and that
// it ends exactly once whatever the addresses do.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "ads/connection_manager.hpp"
#include "ads/network.hpp"
#include "platform/device/http_client.hpp"
#include "tests/ads/startup_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::ConnectionManager;
using ads::ConnectionResult;
using ads::Network;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Connectivity : public ads_test::StartupFixture {
  protected:
    Connectivity() { Install(); }

    // Every result a check delivered to this caller, with the real time it came.
    struct Answers {
        std::vector<ConnectionResult> results;
        std::vector<double> times;
    };
    ConnectionManager::CompleteMethod Record(Answers& answers) {
        return [this, &answers](ConnectionResult result) {
            answers.results.push_back(result);
            answers.times.push_back(engine.GetTime().realTime);
        };
    }
    // The manager, made beforehand so that a test can shorten the ping time-out.
    ConnectionManager& Manager(double timeoutSeconds = 7.0) {
        auto& manager = engine.CreateObject("ConnectionManager").AddBehaviour<ConnectionManager>();
        manager.timeoutSeconds = timeoutSeconds;
        return manager;
    }
};

TEST_F(Connectivity, TheFirstAddressToAnswerDecidesOnceAndLaterAnswersAreLetGo) {
    ads_test::SilentPeer silent;
    auto& manager = Manager(0.3);
    SetPings({silent.Url(), PingUrl(), PingUrl() + "-missing"});
    Answers answers;
    Network::IsAvailable(engine, Record(answers));
    EXPECT_TRUE(AdConstants::isInternetBeingChecked);
    EXPECT_EQ(manager.availableServers, 3);
    Run(5.0);
    EXPECT_THAT(answers.results, ElementsAre(ConnectionResult::Working));
    EXPECT_TRUE(AdConstants::isInternetAvaialble);
    EXPECT_FALSE(AdConstants::isInternetBeingChecked);
    EXPECT_TRUE(manager.isInternetAvailable);
    // The answer came first on the virtual clock; the silent one's time-out and the missing
    // one came after the decision and counted nothing down.
    EXPECT_EQ(manager.availableServers, 3);
    EXPECT_EQ(log->CountOf("=============== Working Internet at " + PingUrl() + " ==============="),
              1u);
    EXPECT_FALSE(log->ContainsSubstring("Failed Internet at " + PingUrl() + "-missing"));
    EXPECT_EQ(device->http.CookieCacheClears(), 3);
    EXPECT_EQ(device->http.Outstanding(), 0u);
}

TEST_F(Connectivity, EveryAddressFailingGivesCannotReachWebsiteOnceAfterTheLastFailure) {
    ads_test::SilentPeer silent;
    Manager(0.3);
    SetPings({PingUrl() + "-missing", "not an address", silent.Url()});
    Answers answers;
    Network::IsAvailable(engine, Record(answers));
    Run(1.0);
    EXPECT_TRUE(answers.results.empty());
    Run(4.0);
    EXPECT_THAT(answers.results, ElementsAre(ConnectionResult::CannotReachWebsite));
    // The requests end in the frame after they start; their answers are read 2 s later.
    EXPECT_GE(answers.times[0], 2.0);
    EXPECT_FALSE(AdConstants::isInternetAvaialble);
    EXPECT_FALSE(AdConstants::isInternetBeingChecked);
    EXPECT_EQ(log->CountOf("=============== Failed Internet at not an address ==============="),
              1u);
    EXPECT_TRUE(log->ContainsSubstring("Ping of " + silent.Url() + " failed: "));
}

TEST_F(Connectivity, APeerThatNeverAnswersEndsTheCheckWithinItsTimeOut) {
    ads_test::SilentPeer silent;
    Manager(0.5);
    SetPings({silent.Url()});
    Answers answers;
    Network::IsAvailable(engine, Record(answers));
    Run(3.0);
    EXPECT_THAT(answers.results, ElementsAre(ConnectionResult::CannotReachWebsite));
}

TEST_F(Connectivity, NoAddressAtAllEndsTheCheckBeforeItReturns) {
    for (const char* document : {R"({"websitesToPing": []})", "not json"}) {
        SCOPED_TRACE(document);
        AdConstants::RestoreInitialValues();
        engine.GetResources().AddDocument("WebsiteSettingsData", document);
        Answers answers;
        Network::IsAvailable(engine, Record(answers));
        EXPECT_THAT(answers.results, ElementsAre(ConnectionResult::CannotReachWebsite));
        EXPECT_FALSE(AdConstants::isInternetBeingChecked);
        EXPECT_FALSE(AdConstants::isInternetAvaialble);
    }
    EXPECT_THAT(log->Texts(platform::LogLevel::Error),
                ElementsAre(HasSubstr("cannot load 'WebsiteSettingsData'")));
}

TEST_F(Connectivity, AfterASuccessAnswersAtOnceWithoutPinging) {
    Answers first;
    Network::IsAvailable(engine, Record(first));
    Run(3.0);
    ASSERT_THAT(first.results, ElementsAre(ConnectionResult::Working));
    const int pings = endpoint.Pings();
    Answers again;
    Network::IsAvailable(engine, Record(again));
    EXPECT_THAT(again.results, ElementsAre(ConnectionResult::Working));
    Run(3.0);
    EXPECT_EQ(endpoint.Pings(), pings);
    EXPECT_EQ(first.results.size(), 1u);
}

TEST_F(Connectivity, WhileACheckRunsIsAvailableAnswersTheLastResultAtOnce) {
    Answers first;
    Network::IsAvailable(engine, Record(first));
    Answers during;
    Network::IsAvailable(engine, Record(during));
    // Nothing has succeeded yet: what a caller can rely on is "not reachable".
    EXPECT_THAT(during.results, ElementsAre(ConnectionResult::CannotReachWebsite));
    Run(3.0);
    EXPECT_THAT(first.results, ElementsAre(ConnectionResult::Working));
    EXPECT_EQ(during.results.size(), 1u);
    EXPECT_EQ(endpoint.Pings(), 1);
}

TEST_F(Connectivity, ACheckAskedForWhileOneRunsWaitsForItsResult) {
    auto& manager = Manager();
    Answers first;
    Answers second;
    manager.CheckConnection(Record(first));
    Frames(1);
    manager.CheckConnection(Record(second));
    Run(3.0);
    EXPECT_THAT(first.results, ElementsAre(ConnectionResult::Working));
    EXPECT_THAT(second.results, ElementsAre(ConnectionResult::Working));
    EXPECT_EQ(endpoint.Pings(), 1);
}

TEST_F(Connectivity, AManagerDestroyedMidCheckStillAnswersAndTheNextCheckStartsAfresh) {
    Answers answers;
    Network::IsAvailable(engine, Record(answers));
    ConnectionManager::instance->Object().Destroy();
    Frames(2);
    EXPECT_THAT(answers.results, ElementsAre(ConnectionResult::CannotReachWebsite));
    EXPECT_FALSE(AdConstants::isInternetBeingChecked);
    Answers next;
    Network::IsAvailable(engine, Record(next));
    Run(3.0);
    EXPECT_THAT(next.results, ElementsAre(ConnectionResult::Working));
}

TEST_F(Connectivity, ASceneLoadDoesNotCutACheckShort) {
    engine.RegisterScene("Next", [](platform::Engine&) {});
    Answers answers;
    Network::IsAvailable(engine, Record(answers));
    Frames(1);
    engine.LoadSceneNow("Next");
    Run(3.0);
    EXPECT_THAT(answers.results, ElementsAre(ConnectionResult::Working));
}

TEST_F(Connectivity, AnAddressNamingASearchSiteGetsALineOfItsOwn) {
    device->http.AddHostAlias("www.google.com", "127.0.0.1", endpoint.Port());
    SetPings({"http://www.google.com/ping"});
    Answers answers;
    Network::IsAvailable(engine, Record(answers));
    Run(3.0);
    EXPECT_THAT(answers.results, ElementsAre(ConnectionResult::Working));
    EXPECT_TRUE(log->Contains("=============== Google is Working ==============="));
}

TEST_F(Connectivity, CredentialsInAnAddressNeverReachTheLog) {
    SetPings({"http://user:secret@127.0.0.1:1/ping"});
    Network::IsAvailable(engine, {});
    Run(3.0);
    EXPECT_FALSE(log->ContainsSubstring("secret"));
    EXPECT_TRUE(log->ContainsSubstring("Checking Internet at http://***@127.0.0.1:1/ping"));
}

// The check on the virtual clock: each ping's outcome is judged when it would have arrived, so
// the answering address decides, whatever its place in the list, before the slow one answers
// and long before the silent one times out.
class ConnectivityOrder : public Connectivity,
                          public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(ConnectivityOrder, TheAnsweringAddressDecidesAtItsOwnTime) {
    ads_test::SilentPeer silent;
    ads_test::SlowPeer slow(3.0);
    const std::string urls[] = {PingUrl(), silent.Url(), slow.Url()};
    std::vector<std::string> pings;
    for (const int i : GetParam())
        pings.push_back(urls[i]);
    SetPings(pings);
    Manager(7.0);
    Answers answers;
    Frames(1);
    const double start = engine.GetTime().realTime;
    Network::IsAvailable(engine, Record(answers));
    Run(2.5);
    ASSERT_THAT(answers.results, ElementsAre(ConnectionResult::Working));
    // Its answer came in the next frame; it was looked at 2 s later.
    EXPECT_GE(answers.times[0] - start, 2.0);
    EXPECT_LT(answers.times[0] - start, 2.1);
    EXPECT_FALSE(log->ContainsSubstring("Failed Internet"));
    EXPECT_EQ(log->CountOf("=============== Working Internet at " + PingUrl() + " ==============="),
              1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, ConnectivityOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{0, 2, 1},
                                           std::vector<int>{1, 0, 2}, std::vector<int>{1, 2, 0},
                                           std::vector<int>{2, 0, 1}, std::vector<int>{2, 1, 0}));

TEST_F(Connectivity, ASlowAnswerDecidesWhenItArrives) {
    ads_test::SilentPeer silent;
    ads_test::SlowPeer slow(3.0);
    SetPings({silent.Url(), slow.Url()});
    Manager(7.0);
    Answers answers;
    Frames(1);
    const double start = engine.GetTime().realTime;
    Network::IsAvailable(engine, Record(answers));
    Run(6.0);
    ASSERT_THAT(answers.results, ElementsAre(ConnectionResult::Working));
    EXPECT_GE(answers.times[0] - start, 5.0);
    EXPECT_FALSE(log->ContainsSubstring("Failed Internet"));
}

// With nobody answering, the check fails after the time-out and the 2 s look, not at once.
TEST_F(Connectivity, SilentAddressesFailAfterTheirTimeOutOnTheVirtualClock) {
    ads_test::SilentPeer first;
    ads_test::SilentPeer second;
    SetPings({first.Url(), second.Url()});
    Manager(7.0);
    Answers answers;
    Frames(1);
    const double start = engine.GetTime().realTime;
    Network::IsAvailable(engine, Record(answers));
    Run(8.5);
    EXPECT_TRUE(answers.results.empty());
    EXPECT_FALSE(log->ContainsSubstring("Failed Internet"));
    Run(1.0);
    ASSERT_THAT(answers.results, ElementsAre(ConnectionResult::CannotReachWebsite));
    EXPECT_GE(answers.times[0] - start, 9.0);
}

}  // namespace
