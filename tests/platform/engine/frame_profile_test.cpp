// The frame profile: which hooks and passes it counts, and that it counts only while set.

#include <sstream>
#include <string>

#include <gmock/gmock.h>

#include "platform/engine/frame_profile.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/recording_system.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class Ticker : public platform::Behaviour {
  public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};

class FrameProfiling : public testing_support::EngineFixture {};

TEST_F(FrameProfiling, CountsTheHooksAndPassesOfTheFramesItWasSetFor) {
    engine.AddSystem<testing_support::RecordingSystem>(events);
    auto& ticker = engine.CreateObject("Ticker").AddBehaviour<Ticker>();
    Frames(2);  // before: not counted
    platform::FrameProfile profile;
    engine.SetProfile(&profile);
    Frames(3);
    engine.SetProfile(nullptr);
    Frames(2);  // after: not counted either
    EXPECT_EQ(ticker.frames, 7);
    EXPECT_EQ(profile.Frames(), 3u);

    std::ostringstream out;
    profile.Print(out, 50);
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("Profile: 3 frames"));
    EXPECT_THAT(text, HasSubstr("Ticker.OnFrame"));
    EXPECT_THAT(text, HasSubstr("RecordingSystem.BeforeFrame"));
    EXPECT_THAT(text, HasSubstr("RecordingSystem.EndFrame"));
    EXPECT_THAT(text, HasSubstr("Engine.ResumeRoutines"));
    // One call a frame, for the three frames counted.
    EXPECT_THAT(text, testing::ContainsRegex("Ticker\\.OnFrame +[0-9.]+ +[0-9.]+% +1\\.00"));
}

TEST_F(FrameProfiling, AnEmptyProfilePrintsItsTablesWithoutRows) {
    platform::FrameProfile profile;
    std::ostringstream out;
    profile.Print(out, 5);
    EXPECT_THAT(out.str(), HasSubstr("Profile: 0 frames"));
    EXPECT_THAT(out.str(), Not(HasSubstr("OnFrame")));
}

}  // namespace
