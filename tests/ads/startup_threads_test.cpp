// The ad SDK answering on its own thread while frames run (real-time timing): every answer reaches
// the controller and the consent controller only on the main thread. Run under ThreadSanitizer,
// any touch of behaviour state from the SDK's thread shows up as a race.

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ads/ad_constants.hpp"
#include "tests/ads/startup_fixture.hpp"

namespace {

using ads::AdConstants;
using ads::AdController;

// Notes which threads wrote log lines, and the lines written elsewhere than on the main thread.
class ThreadNotingSink : public platform::LogSink {
  public:
    explicit ThreadNotingSink(std::thread::id main) : main_(main) {}
    void Write(platform::LogLevel, std::string_view text) override {
        std::lock_guard lock(mutex_);
        if (std::this_thread::get_id() != main_)
            elsewhere_.insert(std::string(text));
    }
    std::set<std::string> Elsewhere() const {
        std::lock_guard lock(mutex_);
        return elsewhere_;
    }

  private:
    std::thread::id main_;
    mutable std::mutex mutex_;
    std::set<std::string> elsewhere_;
};

class StartupThreads : public ads_test::StartupFixture {
  protected:
    // The SDK in real time, answering within hundredths of a second.
    static World QuickWorld() {
        World world;
        world.timing = platform::AdSdkTiming::RealTime;
        world.sdk.initializationLatency = {0.02, 0.05};
        for (auto& adapter : world.sdk.adapters)
            adapter.latency = 0.01;
        world.sdk.consent.updateLatency = {0.01, 0.03};
        world.sdk.consent.formLatency = {0.02, 0.05};
        world.sdk.inspector.latency = {0.01, 0.02};
        return world;
    }

    // Frames paced a little against the wall clock, until `line` was logged or `wallSeconds` of
    // wall time have passed.
    bool RunUntil(const std::string& line, double wallSeconds = 20.0) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(wallSeconds));
        while (!log->Contains(line) && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return log->Contains(line);
    }
};

TEST_F(StartupThreads, SdkAnswersReachBehavioursOnlyOnTheMainThread) {
    auto sink = std::make_shared<ThreadNotingSink>(std::this_thread::get_id());
    engine.GetLog().AddSink(sink);
    Install(QuickWorld());
    Place();

    ASSERT_TRUE(RunUntil("------ ADS INITIALIZING COMPLETED SUCCESSFULLY -------"));
    controller->OpenAdInspector();
    controller->OpenPrivacyOptions();
    controller->InitializeAdServiceConsent();
    ASSERT_TRUE(RunUntil("Ad Inspector opened successfully."));
    ASSERT_TRUE(RunUntil("Privacy form opened successfully."));
    EXPECT_TRUE(RunUntil("------ Full-screen ads may be shown from now on -------"));
    EXPECT_EQ(log->CountOf("Ad Service consent updated"), 2u);
    EXPECT_TRUE(sink->Elsewhere().empty()) << ::testing::PrintToString(sink->Elsewhere());
    engine.GetLog().RemoveSink(sink.get());
}

TEST_F(StartupThreads, FullScreenAdsHearTheSdkOnlyOnTheMainThread) {
    auto sink = std::make_shared<ThreadNotingSink>(std::this_thread::get_id());
    engine.GetLog().AddSink(sink);
    World world = QuickWorld();
    for (const auto format : {platform::AdFormat::Interstitial, platform::AdFormat::AppOpen}) {
        auto& f = world.sdk.For(format);
        f.fill = 1.0;
        f.showFailure = 0.0;
        f.latency = {0.01, 0.02};
        f.duration = {0.05, 0.05};
    }
    Install(world);
    Place([](AdController& c) {
        c.ANDROID_Interstitial = "interstitial-unit";
        c.ANDROID_OPEN_ADS = "open-unit";
        c.sendAdPaidEvents = true;
    });

    ASSERT_TRUE(RunUntil("(------ INTERSTITIAL AD LOADED ------"));
    controller->ShowInterstitialAd(false);  // no counter panel: shown at once
    ASSERT_TRUE(RunUntil("(------ PAID EVENT INTERSTITIAL AD ------"));
    // The user closes the ad once its close control shows.
    for (int i = 0; i < 2000 && !sdk->CloseFullScreenAd(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(RunUntil("(------ CLOSED INTERSTITIAL AD ------"));
    controller->RequestAndLoadOpenAd();
    ASSERT_TRUE(RunUntil("------ OPEN AD LOADED -------"));
    AdConstants::IsAdWasShowing = false;
    controller->ShowAdIfAvailable();
    ASSERT_TRUE(RunUntil("App open ad full screen content opened."));
    EXPECT_TRUE(sink->Elsewhere().empty()) << ::testing::PrintToString(sink->Elsewhere());
    engine.GetLog().RemoveSink(sink.get());
}

}  // namespace
