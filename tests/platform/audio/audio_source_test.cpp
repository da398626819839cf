/*
 * Drives audio sources through simulated engine time, then checks whether they still play and
 * which records the audio system kept. A test gives clip names a length in seconds, starts them on
 * a source, advances the engine and compares the history as (action, clip) pairs. The engine, its
 * clock and the captured log come from the shared fixture, so a source, the audio system and the
 * time all belong to one test.
 */
#include "platform/audio/audio_source.hpp"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::AudioAction;
using platform::AudioSource;
using platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::Pair;

class AudioTest : public testing_support::EngineFixture {
  protected:
    // The base fixture is built before this member, so the engine exists when the reference is
    // bound. "lever" lasts one second, which makes the run times below read as shares of the clip.
    AudioTest() : audio(engine.AddSystem<platform::AudioSystem>()) {
        audio.SetClipLength("lever", 1.0);
    }

    // The clip is set after the behaviour is added, so a test that depends on values being there
    // at enable time has to call this inside a batch.
    AudioSource& Make(std::string clip = "lever", std::string name = "Lever") {
        auto& source = engine.CreateObject(std::move(name)).AddBehaviour<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }

    // (action, clip) of every record, oldest first.
    std::vector<std::pair<std::string, std::string>> Actions() const {
        // Actions become text, so a failed match prints readable names. Time, volume and pitch are
        // left out here and checked on the records themselves.
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : audio.History())
            out.emplace_back(std::string(platform::AudioActionName(r.action)), r.clip);
        return out;
    }

    platform::AudioSystem& audio;
};

struct LengthCase {
    const char* name;
    float pitch;
    bool loop;
    double seconds;
    bool playing;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as the struct.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioLengthTest : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

// Expected length is clip length divided by the size of the pitch: at 0.5 the one-second clip
// takes 1.0 / 0.5 = 2.0 seconds, so it still plays at 1.9 and is over at 2.0. Pitch 0 makes no
// progress, and a looping clip passes its length without an "end" record.
TEST_P(AudioLengthTest, ClipThatDoesNotLoopEndsByItselfAfterItsLength) {
    const auto& c = GetParam();
    auto& source = Make();
    source.pitch = c.pitch;
    source.loop = c.loop;

    source.Play();
    Run(c.seconds);

    EXPECT_EQ(source.IsPlaying(), c.playing);
    if (c.playing)
        EXPECT_THAT(Actions(), ElementsAre(Pair("play", "lever")));
    else
        EXPECT_THAT(Actions(), ElementsAre(Pair("play", "lever"), Pair("end", "lever")));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lengths, AudioLengthTest,
    ::testing::Values(LengthCase{"BeforeItsEnd", 1.0f, false, 0.9, true},
                      LengthCase{"AtItsEnd", 1.0f, false, 1.0, false},
                      LengthCase{"HalfPitchPlaysTwiceAsLong", 0.5f, false, 1.9, true},
                      LengthCase{"HalfPitchEnds", 0.5f, false, 2.0, false},
                      LengthCase{"NegativePitchCountsLikePositive", -1.0f, false, 1.0, false},
                      LengthCase{"ZeroPitchHoldsIt", 0.0f, false, 5.0, true},
                      LengthCase{"LoopPlaysOn", 1.0f, true, 5.5, true}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

// Plays its source from its first frame, as a lever pull does.
class PlaysOnFirstFrame : public platform::Behaviour {
  public:
    // The flag keeps later frames from calling Play again, which would restart the clip and push
    // its end back.
    void OnFrame() override {
        if (!played)
            GetBehaviourSource().Play();
        played = true;
    }
    AudioSource& GetBehaviourSource() { return *Object().GetBehaviour<AudioSource>(); }
    bool played = false;
};

// A clip started inside a frame must not be charged for that same frame; otherwise it would end
// one frame early.
TEST_F(AudioTest, ClipStartedDuringAFrameRunsItsFullLengthFromThatFrame) {
    auto& source = Make();
    source.Object().AddBehaviour<PlaysOnFirstFrame>();

    engine.RunFrames(60);  // started in frame 1: 59 frames of its second have passed
    EXPECT_TRUE(source.IsPlaying());
    // This is the 60th frame after the start, which completes the second. The gap between the
    // first and last record confirms it.
    engine.Advance();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(audio.History().back().time - audio.History().front().time, 1.0, 1e-9);
}

// One-shots neither replace the source's clip nor stop it. "tap" (0.2) ends within the 0.3 seconds
// run, while "match" (0.5) is cut off by Stop, which leaves a single "stop" record under the own
// clip's name and none for "match".
TEST_F(AudioTest, OneShotsPlayOverTheOwnClipAndStopEndsEverything) {
    audio.SetClipLength("match", 0.5);
    audio.SetClipLength("tap", 0.2);
    auto& source = Make("engine");
    source.loop = true;
    source.volume = 0.8f;

    source.Play();
    source.PlayOneShot("tap", 0.5f);
    source.PlayOneShot("match");
    EXPECT_EQ(source.clip, "engine");
    Run(0.3);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    source.Stop();  // nothing left to stop: not recorded again

    EXPECT_FALSE(source.IsPlaying());
    EXPECT_THAT(Actions(),
                ElementsAre(Pair("play", "engine"), Pair("one_shot", "tap"),
                            Pair("one_shot", "match"), Pair("end", "tap"), Pair("stop", "engine")));
    // A one-shot's volume is the source's volume times its own scale: 0.8 * 0.5 = 0.4. Without a
    // scale it plays at the source's 0.8.
    EXPECT_FLOAT_EQ(audio.History()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.History()[2].volume, 0.8f);
}

// The two shots overlap: the first covers 0 to 0.2, the second 0.1 to 0.3. At 0.25 only the second
// is left, and at 0.35 both are over.
TEST_F(AudioTest, SourcePlayingOnlyOneShotsPlaysUntilTheLastEnds) {
    audio.SetClipLength("tap", 0.2);
    auto& source = Make("");
    source.PlayOneShot("tap");
    Run(0.1);
    source.PlayOneShot("tap");
    Run(0.15);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, PlayAgainRestartsTheOwnClip) {
    auto& source = Make();
    source.Play();
    Run(0.75);
    // Starting again at 0.75 resets the place to zero, so another 0.75 seconds leave 1.0 - 0.75 =
    // 0.25. Had the clip simply gone on, it would have ended at 1.0.
    source.Play();
    Run(0.75);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.TimeLeft(), 0.25, 1e-6);
}

// The hold function gets both the engine and the audio system, so one test body serves either way
// of holding; the flag says whether to hold or release.
struct HoldCase {
    const char* name;
    std::function<void(platform::Engine&, platform::AudioSystem&, bool)> hold;
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioHoldTest : public AudioTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(AudioHoldTest, HeldClipKeepsItsPlaceUntilReleased) {
    auto& source = Make();
    source.Play();
    Run(0.5);

    GetParam().hold(engine, audio, true);
    source.PlayOneShot("lever");  // started while held: waits at its start
    // Run still returns with a time scale of zero because it counts unscaled time.
    Run(5.0);
    EXPECT_TRUE(source.IsPlaying());
    // TimeLeft reports the own clip: half of it was played before the hold. The waiting one-shot
    // still has its whole second.
    EXPECT_NEAR(source.TimeLeft(), 0.5, 1e-6);

    GetParam().hold(engine, audio, false);
    // The own clip's remaining half second runs out here, which gives the single "end" record. The
    // one-shot started later and needs the second half second below.
    Run(0.5);
    EXPECT_THAT(Actions(), ElementsAre(Pair("play", "lever"), Pair("one_shot", "lever"),
                                       Pair("end", "lever")));
    Run(0.5);
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Holds, AudioHoldTest,
    ::testing::Values(HoldCase{"TimeScaleZero",
                               [](platform::Engine& e, platform::AudioSystem&, bool held) {
                                   e.SetTimeScale(held ? 0.0 : 1.0);
                               }},
                      HoldCase{"OutputPaused", [](platform::Engine&, platform::AudioSystem& a,
                                                  bool held) { a.SetOutputPaused(held); }}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST_F(AudioTest, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
    AudioSource* source = nullptr;
    {
        // The fields are filled in while the batch is open, and the source is already playing once
        // the block closes, before any frame runs. The pointer is declared outside because it is
        // used after the block.
        auto batch = engine.BeginBatch();
        source = &Make("engine", "All Audio Sources");
        source->loop = true;
        source->playOnAwake = true;
    }
    EXPECT_TRUE(source->IsPlaying());

    // Deactivating the object stops the clip and records it; activating it again starts the clip
    // anew, so the history holds three records.
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Object().SetActive(true);
    EXPECT_TRUE(source->IsPlaying());

    EXPECT_THAT(Actions(), ElementsAre(Pair("play", "engine"), Pair("stop", "engine"),
                                       Pair("play", "engine")));
    EXPECT_EQ(audio.HistoryOf("All Audio Sources").size(), 3u);
}

// The limit on warnings counts per reason, not per call: Play and PlayOneShot on the disabled
// source share one warning, and the two calls without a clip share another.
TEST_F(AudioTest, PlayingWhatCannotPlayWarnsOnceAndPlaysNothing) {
    auto& source = Make();
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot("lever");
    source.SetEnabled(true);
    source.clip.clear();
    source.Play();
    source.Play();

    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.History().empty());
    EXPECT_THAT(log->Texts(LogLevel::Warning),
                ElementsAre("AudioSource of 'Lever': Play on a source that is disabled or "
                            "inactive plays nothing (further ones are not logged)",
                            "AudioSource of 'Lever': Play without a clip plays nothing (further "
                            "ones are not logged)"));
}

TEST_F(AudioTest, ClipsNeverRegisteredTakeTheDefaultLength) {
    // Negative and NaN lengths are refused with false and change nothing, so "broken" stays
    // unregistered and lasts the default 3.0 seconds.
    EXPECT_FALSE(audio.SetClipLength("broken", -1.0));
    EXPECT_FALSE(audio.SetDefaultClipLength(std::nan("")));
    ASSERT_TRUE(audio.SetDefaultClipLength(3.0));
    auto& source = Make("broken");
    source.Play();
    Run(2.9);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, RecordsCarryTimeObjectPitchAndMute) {
    engine.SetTimeScale(0.5);
    // Two unscaled seconds at 60 frames each give frame 120, while the time scale of 0.5 lets game
    // time reach only 1.0. Records carry game time.
    Run(2.0);
    auto& tyre = Make("burst", "Tyre");
    tyre.pitch = 0.48f;
    tyre.mute = true;
    tyre.Play();

    const auto& r = audio.History().back();
    EXPECT_EQ(r.object, "Tyre");
    EXPECT_NEAR(r.time, 1.0, 1e-9);
    EXPECT_EQ(r.frame, 120);
    EXPECT_FLOAT_EQ(r.pitch, 0.48f);
    EXPECT_TRUE(r.muted);
    // Muting does not keep a source from playing: it is still recorded and still listed.
    EXPECT_EQ(audio.PlayingSources(), std::vector<AudioSource*>{&tyre});
}

// Arguments arrive as text: the optional second one is parsed as the volume scale. A call without
// the required clip name throws and leaves no record, so the history holds three entries.
TEST_F(AudioTest, OperationsPlayByName) {
    auto& source = Make();
    const std::vector<std::string> one{"tap"};
    const std::vector<std::string> two{"tap", "0.25"};
    const std::vector<std::string> none;
    EXPECT_TRUE(source.Invoke("PlayOneShot", one));
    EXPECT_TRUE(source.Invoke("PlayOneShot", two));
    EXPECT_THROW(source.Invoke("PlayOneShot", none), platform::BadOperationArgs);
    EXPECT_TRUE(source.Invoke("Play"));

    EXPECT_THAT(Actions(), ElementsAre(Pair("one_shot", "tap"), Pair("one_shot", "tap"),
                                       Pair("play", "lever")));
    EXPECT_FLOAT_EQ(audio.History()[1].volume, 0.25f);
}

}  // namespace
