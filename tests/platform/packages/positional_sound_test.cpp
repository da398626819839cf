// One-shot sounds at a point: what the audio system hears, when the sound's object goes, and the
// settings that are refused.

#include "platform/packages/positional_sound.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

using platform::PositionalSound;
using platform::PositionalSoundSettings;

class PositionalSoundTest : public PackagesFixture {};

TEST_F(PositionalSoundTest, PlaysOnceAtThePointAndGoesWhenTheClipEnds) {
    // The clip's length decides when the sound's object goes: at 0.4 s it must still be there, at
    // 0.6 s it must be gone.
    audio.SetClipLength("pickup", 0.5);
    platform::SceneObject* sound =
        PositionalSound::PlayAt(engine, "pickup", {1, 2, 3}, platform::kUsableItemSound);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetTransform().Position(), glm::vec3(1, 2, 3));
    const auto* source = sound->GetBehaviour<platform::AudioSource>();
    // These are the values that kUsableItemSound has to carry over to the audio source.
    EXPECT_FLOAT_EQ(source->volume, 0.75f);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->pitch, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 1.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 500.0f);
    ASSERT_EQ(audio.History().size(), 1u);
    EXPECT_EQ(audio.History()[0].action, platform::AudioAction::Play);
    EXPECT_EQ(audio.History()[0].clip, "pickup");

    Run(0.4);
    EXPECT_NE(engine.FindByName(PositionalSound::kObjectName), nullptr);
    Run(0.2);
    EXPECT_EQ(engine.FindByName(PositionalSound::kObjectName), nullptr);
    // The last record is End, so the sound ran to the end of its clip before its object went.
    EXPECT_EQ(audio.History().back().action, platform::AudioAction::End);
}

TEST_F(PositionalSoundTest, RefusesWhatCouldNotPlayOrNeverEnd) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        std::string clip;
        glm::vec3 position;
        PositionalSoundSettings settings;
        bool warns;
    };
    // In the settings volume comes first, pitch third and the two distances last. A pitch of 0
    // would hold the clip in place, so it would never end. An empty clip is refused without a
    // warning, as it just means that no sound was chosen.
    const std::vector<Case> cases = {
        {"no clip set", "", {}, {}, false},
        {"held pitch", "a", {}, {1, 1, 0, 1, 500}, true},
        {"volume above 1", "a", {}, {2, 1, 1, 1, 500}, true},
        {"distances reversed", "a", {}, {1, 1, 1, 10, 5}, true},
        {"position not a number", "a", {kNan, 0, 0}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a warning from an earlier one cannot pass for this one's.
        log->Clear();
        EXPECT_EQ(PositionalSound::PlayAt(engine, c.clip, c.position, c.settings), nullptr);
        EXPECT_EQ(log->ContainsSubstring("not played"), c.warns);
    }
    // No refused case may leave a record, so the checks have to come before anything reaches the
    // audio system.
    EXPECT_TRUE(audio.History().empty());
}

// Uses a bare engine instead of the fixture, because the fixture brings an audio system with it.
TEST(PositionalSoundWithoutAudio, WarnsAndPlaysNothing) {
    platform::Engine engine;
    auto log = std::make_shared<platform::CapturingLogSink>();
    engine.GetLog().AddSink(log);
    EXPECT_EQ(PositionalSound::PlayAt(engine, "a", {}), nullptr);
    EXPECT_TRUE(log->ContainsSubstring("the engine has no AudioSystem"));
    // The refusal comes without leaving an object behind: a sound object that never plays would
    // have no clip end to remove it.
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

}  // namespace
}  // namespace packages_test
