/*
 * Runs particle effects through simulated time and checks their live particle count, their playing
 * state and the history their system keeps. `Play` starts a timed pass that emits at a rate, while
 * `Emit` adds a burst at once without starting a pass. `Stop` ends emission and lets live
 * particles age out, but disabling also clears them. The history tells these cases apart: "end"
 * marks a pass that ran out, "stop" one that was cut short. Counts depend on elapsed time, so
 * tests set up an effect, start it, call `Run` and then compare.
 */
#include "platform/particles/particle_effect.hpp"

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/particles/particle_effect_system.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::LogLevel;
using platform::ParticleEffect;
using ::testing::ElementsAre;
using ::testing::Pair;

class ParticleTest : public testing_support::EngineFixture {
  protected:
    ParticleTest() : particles(engine.AddSystem<platform::ParticleEffectSystem>()) {}

    // The default name matters: the warning about a disabled effect quotes it.
    ParticleEffect& Make(std::string name = "Tyre") {
        return engine.CreateObject(std::move(name)).AddBehaviour<ParticleEffect>();
    }

    // (action, count) of every record, oldest first.
    std::vector<std::pair<std::string, int>> Actions() const {
        // The names are copied into strings so that the pairs compare by text. The count is the
        // size of a burst and is 0 for play, stop and end.
        std::vector<std::pair<std::string, int>> out;
        for (const auto& r : particles.History())
            out.emplace_back(std::string(platform::ParticleActionName(r.action)), r.count);
        return out;
    }

    platform::ParticleEffectSystem& particles;
};

// The fields from `rate` to `maxParticles` configure the effect, `seconds` is how long it runs,
// and the last two are the expected state.
struct EmissionCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    float rate;
    double duration;
    bool loop;
    double lifetime;
    int maxParticles;
    double seconds;
    bool playing;
    int count;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const EmissionCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleEmissionTest : public ParticleTest,
                             public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmissionTest, EmitsAtItsRateForItsDurationAndParticlesDieAfterTheirLifetime) {
    const auto& c = GetParam();
    auto& effect = Make();
    effect.emissionRate = c.rate;
    effect.duration = c.duration;
    effect.loop = c.loop;
    effect.startLifetime = c.lifetime;
    effect.maxParticles = c.maxParticles;

    effect.Play();
    Run(c.seconds);

    EXPECT_EQ(effect.IsPlaying(), c.playing);
    EXPECT_EQ(effect.ParticleCount(), c.count);
}

// With a lifetime of 5 s nothing dies within these runs, so the count is rate times emitting time:
// 10 x 1 = 10 for a single pass, 10 x 3 = 30 when looping. The capped case would reach 100 x 0.5 =
// 50 but is held at 20.
INSTANTIATE_TEST_SUITE_P(
    Emission, ParticleEmissionTest,
    ::testing::Values(
        EmissionCase{"WhilePlaying", 10.0f, 2.0, false, 5.0, 1000, 1.0, true, 10},
        EmissionCase{"OnlyForItsDuration", 10.0f, 1.0, false, 5.0, 1000, 3.0, false, 10},
        EmissionCase{"LoopGoesOn", 10.0f, 1.0, true, 5.0, 1000, 3.0, true, 30},
        // Born every 0.1 s, each living 0.5 s: at 0.75 s those of 0.3 s on live.
        EmissionCase{"ParticlesDie", 10.0f, 1.0, false, 0.5, 1000, 0.75, true, 5},
        EmissionCase{"NoRateNoParticles", 0.0f, 1.0, false, 5.0, 1000, 0.5, true, 0},
        EmissionCase{"NegativeRateNoParticles", -4.0f, 1.0, false, 5.0, 1000, 0.5, true, 0},
        EmissionCase{"CappedAtTheMaximum", 100.0f, 1.0, false, 5.0, 20, 0.5, true, 20}),
    [](const ::testing::TestParamInfo<EmissionCase>& info) { return info.param.name; });

TEST_F(ParticleTest, StopEndsEmissionAndParticlesLiveOut) {
    auto& effect = Make();
    effect.loop = true;
    effect.startLifetime = 0.5;
    effect.Play();
    // Twice the lifetime, so particles are already dying as new ones are born when the effect is
    // stopped.
    Run(1.0);
    const int live = effect.ParticleCount();
    ASSERT_GT(live, 0);

    effect.Stop();
    Run(0.25);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsAlive());
    EXPECT_LT(effect.ParticleCount(), live);
    // Now 0.55 s after the stop, so even a particle born at the last moment has passed its 0.5 s.
    Run(0.3);
    EXPECT_FALSE(effect.IsAlive());
    // A looping pass does not run out, so there is no "end" record, and the last particle's death
    // adds none either.
    EXPECT_THAT(Actions(), ElementsAre(Pair("play", 0), Pair("stop", 0)));
}

TEST_F(ParticleTest, BurstWithoutPlayingLivesItsLifetimeThenTheEffectIsDead) {
    auto& effect = Make();
    effect.startLifetime = 0.5;

    effect.Emit(2);
    // An empty burst adds no particles and leaves no record.
    effect.Emit(0);
    EXPECT_EQ(effect.ParticleCount(), 2);
    EXPECT_FALSE(effect.IsPlaying());
    Run(0.45);
    EXPECT_TRUE(effect.IsAlive());
    // Brings the age to exactly 0.5 s: a particle is dead when its age reaches its lifetime, not
    // just after it.
    Run(0.05);
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_THAT(Actions(), ElementsAre(Pair("emit", 2)));
}

TEST_F(ParticleTest, EndOfDurationIsRecordedOnce) {
    auto& effect = Make("Sparks");
    effect.duration = 0.5;
    effect.Play();
    Run(2.0);
    EXPECT_THAT(Actions(), ElementsAre(Pair("play", 0), Pair("end", 0)));
    // The record carries the moment the pass ended, not the 2.0 s at which the run finished.
    EXPECT_NEAR(particles.History().back().time, 0.5, 1e-9);
    EXPECT_EQ(particles.HistoryOf("Sparks").size(), 2u);
}

TEST_F(ParticleTest, PlayWhilePlayingKeepsThePass) {
    auto& effect = Make();
    effect.duration = 2.0;
    effect.Play();
    Run(1.0);
    // Halfway through the pass, a second `Play` neither rewinds the time nor adds a record.
    effect.Play();
    EXPECT_NEAR(effect.Time(), 1.0, 1e-9);
    EXPECT_EQ(Actions().size(), 1u);
}

TEST_F(ParticleTest, TimeScaleZeroHoldsParticlesAndEmission) {
    auto& effect = Make();
    effect.startLifetime = 0.5;
    effect.Play();
    Run(0.3);
    const int live = effect.ParticleCount();

    engine.SetTimeScale(0.0);
    // Ten times the lifetime, so any ageing or emission during the hold would change the count.
    Run(5.0);
    EXPECT_EQ(effect.ParticleCount(), live);
    EXPECT_NEAR(effect.Time(), 0.3, 1e-9);
}

TEST_F(ParticleTest, DisablingStopsAndClearsAndADisabledEffectWarnsOnce) {
    auto& effect = Make();
    effect.Play();
    effect.Emit(5);
    // Deactivating the object, not the effect itself, is enough to stop and clear it. This writes
    // the "stop" record expected at the end.
    effect.Object().SetActive(false);

    EXPECT_FALSE(effect.IsAlive());
    effect.Play();
    effect.Emit(3);
    EXPECT_EQ(effect.ParticleCount(), 0);
    // The text names `Play` because that was the first call refused. Refused calls are also absent
    // from the history below.
    EXPECT_EQ(log->CountOf("ParticleEffect of 'Tyre': Play on an effect that is disabled or "
                           "inactive does nothing (further ones are not logged)"),
              1u);
    EXPECT_THAT(Actions(), ElementsAre(Pair("play", 0), Pair("emit", 5), Pair("stop", 0)));
}

TEST_F(ParticleTest, PlayOnAwakePlaysWhenEnabled) {
    ParticleEffect* effect = nullptr;
    {
        // Holds back enabling until the scope closes, so `playOnAwake` is already set when the
        // effect first becomes enabled.
        auto batch = engine.BeginBatch();
        effect = &Make("Smoke");
        effect->playOnAwake = true;
        effect->loop = true;
    }
    EXPECT_TRUE(effect->IsPlaying());
    effect->SetEnabled(false);
    // Despite its name, the flag acts on each enabling and not just the first, hence the second
    // "play" record.
    effect->SetEnabled(true);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_THAT(Actions(), ElementsAre(Pair("play", 0), Pair("stop", 0), Pair("play", 0)));
}

TEST_F(ParticleTest, OperationsWorkByName) {
    auto& effect = Make();
    // Arguments travel as text and are converted to the operation's parameter type, here an int.
    const std::vector<std::string> four{"4"};
    EXPECT_TRUE(effect.Invoke("Emit", four));
    // Starting a pass keeps the particles of the earlier burst, and no time has passed to add
    // more, so the count stays 4.
    EXPECT_TRUE(effect.Invoke("Play"));
    EXPECT_EQ(effect.ParticleCount(), 4);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(effect.Invoke("Clear"));
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_EQ(log->Texts(LogLevel::Warning).size(), 0u);
}

}  // namespace

namespace {

struct RateCountCase {
    float rate;
    int maxParticles;
    int count;
};

TEST_F(ParticleTest, TheRateAsABurstCountRoundsHalvesToEvenAndIsHeldToTheLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. Not-a-number and
    // negative rates give 0, as does a negative limit. 1e30 and infinity do not fit an int, so
    // they must be held to the limit before conversion.
    const std::vector<RateCountCase> cases = {
        {2.5f, 1000, 2},     {3.5f, 1000, 4},    {2.4f, 1000, 2},  {2.6f, 1000, 3},
        {0.5f, 1000, 0},     {12.0f, 1000, 12},  {-3.0f, 1000, 0}, {nan, 1000, 0},
        {1e30f, 1000, 1000}, {infinity, 50, 50}, {40.5f, 40, 40},  {7.0f, -5, 0},
    };
    // One effect serves all cases, since the count follows the current fields and needs neither
    // playing nor elapsed time.
    auto& effect = Make();
    for (const RateCountCase& c : cases) {
        effect.emissionRate = c.rate;
        effect.maxParticles = c.maxParticles;
        EXPECT_EQ(effect.RateOverTimeCount(), c.count)
            << c.rate << " of at most " << c.maxParticles;
    }
}

}  // namespace
