// The play's account of each ad the game asks for: shown once the SDK opens one of its format,
// fallen back when none opens in time.

#include "app/ad_watch.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/ad_fixture.hpp"

namespace {

using ::testing::ElementsAre;

class AdWatchTest : public testing_support::AdFixture {
  protected:
    // The watch gets its first look at the engine here, before a test asks for an ad.
    AdWatchTest() { watch.Update(engine); }

    // Steps one frame at a time with an Update after each; a single Frames(frames) would give the
    // watch only one look, at the end.
    void FramesWatched(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            watch.Update(engine);
        }
    }

    std::vector<std::string> told;
    // Declared after `told`, which its callback fills, so the list is built before the watch and
    // outlives it.
    app::AdWatch watch{[this](const std::string& text) { told.push_back(text); }};
};

TEST_F(AdWatchTest, AnAdNobodyShowsFallsBackAfterItsWaitAndIsCountedOnce) {
    controller.onShowAd.Invoke(ads::AdType::REWARDED);
    const int waitFrames = static_cast<int>(app::AdWatch::kOutcomeSeconds * 60.0);
    // Two frames short of the wait, then four more to two frames past it, so rounding at the exact
    // limit cannot decide the test.
    FramesWatched(waitFrames - 2);
    EXPECT_TRUE(told.empty()) << "still within its wait";
    FramesWatched(4);
    EXPECT_THAT(told, ElementsAre("Ad REWARDED fell back: none was shown"));
    EXPECT_EQ(watch.Requested()[static_cast<std::size_t>(ads::AdType::REWARDED)], 1);
}

TEST_F(AdWatchTest, AnAdTheSdkOpensIsShownAsSoonAsItOpens) {
    sdk.SetFill(platform::AdFormat::Interstitial, true);
    auto loaded = std::make_shared<std::shared_ptr<platform::InterstitialAd>>();
    auto mutex = std::make_shared<std::mutex>();
    // The callback co-owns the slot and the mutex, so both last as long as it does, and the lock
    // lets it fill the slot from another thread.
    sdk.LoadInterstitialAd("unit", {}, [loaded, mutex](auto ad, auto) {
        const std::lock_guard lock(*mutex);
        *loaded = std::move(ad);
    });
    FramesWatched(240);
    std::shared_ptr<platform::InterstitialAd> ad;
    {
        const std::lock_guard lock(*mutex);
        ad = *loaded;
    }
    ASSERT_TRUE(ad);

    controller.onShowAd.Invoke(ads::AdType::STATIC);  // a static ad is an interstitial to the SDK
    ad->Show();
    FramesWatched(60);
    EXPECT_THAT(told, ElementsAre("Ad STATIC shown"));
}

}  // namespace
