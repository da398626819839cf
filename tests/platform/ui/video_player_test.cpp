// The video player stand-in: prepare, play on the real clock, the clip's end, looping, and a clip
// that cannot be played.

#include <gtest/gtest.h>

#include "platform/ui/image.hpp"
#include "platform/ui/video_player.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

// The clip takes 0.5 s to prepare and then plays for 2 s. Counters record how often each of the
// two events fires.
class VideoPlayerTest : public testing_support::EngineFixture {
  protected:
    VideoPlayerTest()
        : player(engine.CreateObject("Player").AddBehaviour<platform::VideoPlayer>()),
          screen(engine.CreateObject("Screen").AddBehaviour<platform::Image>()) {
        player.clip = {"Trailer", 2.0, 0.5};
        player.targetImage = &screen;
        ends_ = player.loopPointReached.AddListener([this] { ++ends; });
        errors_ = player.errorReceived.AddListener([this] { ++errors; });
    }

    platform::VideoPlayer& player;
    platform::Image& screen;
    int ends = 0;
    int errors = 0;

  private:
    platform::Connection ends_;
    platform::Connection errors_;
};

TEST_F(VideoPlayerTest, AClipPreparesThenPlaysForItsLengthOnTheRealClock) {
    // With game time stopped, progress can come only from the real clock.
    engine.SetTimeScale(0.0);
    player.Play();
    // Checks fall at 0.3, 0.6, 2.4 and 2.7 s after Play, on either side of the start at 0.5 s and
    // the end at 0.5 + 2.0 = 2.5 s.
    Run(0.3);
    EXPECT_TRUE(player.IsPreparing());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(screen.sprite.empty());
    Run(0.3);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(screen.sprite, "Trailer");
    Run(1.8);
    EXPECT_TRUE(player.isPlaying());
    Run(0.3);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.LoopsCompleted(), 1u);
}

TEST_F(VideoPlayerTest, ALoopingClipStaysPlayingAndTellsEachEnd) {
    player.isLooping = true;
    player.Play();
    // Ends fall at 2.5, 4.5 and 6.5 s. The run stops at 6.6 s, well before a fourth at 8.5 s.
    Run(0.6 + 2.0 * 3);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(ends, 3);
}

TEST_F(VideoPlayerTest, AClipThatCannotBePlayedIsRefused) {
    // An empty name, a zero length, a negative length and a negative preparation time must each
    // raise exactly one error.
    for (const platform::VideoClip& clip :
         {platform::VideoClip{"", 2.0}, platform::VideoClip{"Broken", 0.0},
          platform::VideoClip{"Broken", -1.0}, platform::VideoClip{"Broken", 2.0, -1.0}}) {
        player.clip = clip;
        player.Play();
        Frames(2);
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(player.IsPreparing());
    }
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoPlayerTest, DeactivatingThePlayerStopsIt) {
    player.Play();
    Run(1.0);
    // No frame runs between the two calls, so deactivation itself must stop the clip, and
    // activation must not resume it.
    player.Object().SetActive(false);
    player.Object().SetActive(true);
    EXPECT_FALSE(player.isPlaying());
    // Runs past 2.5 s, when the clip would have ended.
    Run(3.0);
    EXPECT_EQ(ends, 0);
}

}  // namespace
