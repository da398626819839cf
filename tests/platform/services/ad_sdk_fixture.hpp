#pragma once
// A simulated ad SDK on a test engine, with a recorder of its notifications.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/ad_sdk.hpp"
#include "tests/support/engine_fixture.hpp"

namespace ad_sdk_testing {

// Notifications as they arrive, from whatever thread. Thread-safe.
class Recorder {
  public:
    void Add(std::string what) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(what));
        threads_.insert(std::this_thread::get_id());
        changed_.notify_all();
    }
    // A handler that records `what`.
    std::function<void()> Note(std::string what) {
        return [this, what] { Add(what); };
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::set<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return events_.size();
    }
    // Real-time tests: waits until `count` events arrived or a generous bound passed (a failure
    // guard, not a timing check).
    bool WaitFor(std::size_t count) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return events_.size() >= count; });
    }

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> events_;
    std::set<std::thread::id> threads_;
};

// Every load fills after exactly half a second, nothing fails, nobody clicks, rewards are earned;
// a show lasts 5 s. Tests switch on what they look at.
inline nlohmann::json PredictableConfig() {
    nlohmann::json formats = nlohmann::json::object();
    for (platform::AdFormat format : platform::kAdFormats) {
        nlohmann::json f = {{"fill", 1.0}, {"latency", 0.5}, {"click", 0.0}};
        if (format != platform::AdFormat::Banner) {
            f["showFailure"] = 0.0;
            f["duration"] = 5.0;
            // The ad closes by itself: these tests are about the SDK, not about a user.
            f["userCloses"] = false;
        }
        if (format == platform::AdFormat::Rewarded ||
            format == platform::AdFormat::RewardedInterstitial)
            f["earn"] = 1.0;
        formats[std::string(platform::AdFormatName(format))] = f;
    }
    formats["initialization"] = {{"latency", 0.5}};
    formats["inspector"] = {{"latency", 2.0}};
    return {{"ads", formats},
            {"consent",
             {{"required", true},
              {"formOutcome", "consent"},
              {"updateLatency", 0.5},
              {"formLatency", 3.0},
              {"updateFailure", 0.0}}}};
}

// `patch` laid over `base` key by key.
inline nlohmann::json With(nlohmann::json base, const nlohmann::json& patch) {
    base.merge_patch(patch);
    return base;
}

class AdSdkFixture : public testing_support::EngineFixture {
  protected:
    platform::AdSdk& MakeSdk(const nlohmann::json& config = PredictableConfig(),
                             std::uint64_t seed = 7,
                             platform::AdSdkTiming timing = platform::AdSdkTiming::Virtual) {
        platform::AdSdkDefinition definition;
        definition.config = platform::AdSdkConfig::FromJson(config);
        definition.seed = seed;
        definition.timing = timing;
        sdk = std::make_unique<platform::AdSdk>(engine, definition);
        return *sdk;
    }

    // Loads one ad of a full-screen format and keeps it in `ad`.
    template <class Ad>
    void KeepLoaded(std::shared_ptr<Ad>& ad, std::optional<platform::AdError>& error,
                    std::string unit = "unit-1") {
        auto done = [&ad, &error, this](std::shared_ptr<Ad> loaded,
                                        std::optional<platform::AdError> e) {
            ad = std::move(loaded);
            error = std::move(e);
            recorder.Add("load-complete");
        };
        if constexpr (std::is_same_v<Ad, platform::InterstitialAd>)
            sdk->LoadInterstitialAd(unit, {}, done);
        else if constexpr (std::is_same_v<Ad, platform::RewardedAd>)
            sdk->LoadRewardedAd(unit, {}, done);
        else if constexpr (std::is_same_v<Ad, platform::RewardedInterstitialAd>)
            sdk->LoadRewardedInterstitialAd(unit, {}, done);
        else
            sdk->LoadAppOpenAd(unit, {}, done);
    }

    // Records every notification of `ad` under its short name.
    void Listen(platform::FullScreenAd& ad) {
        ad.SetOnFullScreenContentOpened(recorder.Note("opened"));
        ad.SetOnImpressionRecorded(recorder.Note("impression"));
        ad.SetOnPaid([this](const platform::AdValue&) { recorder.Add("paid"); });
        ad.SetOnClicked(recorder.Note("clicked"));
        ad.SetOnFullScreenContentClosed(recorder.Note("closed"));
        ad.SetOnFullScreenContentFailed(
            [this](const platform::AdError& e) { recorder.Add("failed: " + e.message); });
    }
    void Listen(platform::BannerView& view) {
        view.SetOnLoaded(recorder.Note("loaded"));
        view.SetOnFailedToLoad(
            [this](const platform::AdError& e) { recorder.Add("load failed: " + e.message); });
        view.SetOnImpressionRecorded(recorder.Note("impression"));
        view.SetOnPaid([this](const platform::AdValue&) { recorder.Add("paid"); });
        view.SetOnClicked(recorder.Note("clicked"));
        view.SetOnFullScreenContentOpened(recorder.Note("opened"));
        view.SetOnFullScreenContentClosed(recorder.Note("closed"));
    }

    Recorder recorder;
    std::unique_ptr<platform::AdSdk> sdk;  // destroyed before the engine
};

}  // namespace ad_sdk_testing
