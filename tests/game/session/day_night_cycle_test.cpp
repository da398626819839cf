// The day-night cycle sampled through a whole cycle: the time, the sky, the fog, the sun's
// intensity and turn, and the ambient light, against the engine's render settings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/session/day_night_cycle.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using game::DayNightCycle;

class CycleWorld : public testing_support::EngineFixture {
  protected:
    CycleWorld() : settings(engine.AddSystem<platform::RenderSettings>(engine)) {
        // Half-second frames: ten minutes of cycle in 1200 frames.
        engine.SetFrameTime(0.5);
        auto batch = engine.BeginBatch();
        sun = &engine.CreateObject("Sun").AddBehaviour<platform::Light>();
        sun->kind = platform::LightKind::Directional;
        cycle = &engine.CreateObject("Cycle").AddBehaviour<DayNightCycle>();
        cycle->sunLight = sun;
    }

    // Steps until `seconds` of scaled time have passed since the start.
    void RunUntil(double seconds) {
        while (engine.GetTime().time < seconds - 1e-6)
            Frames(1);
    }

    platform::RenderSettings& settings;
    platform::Light* sun = nullptr;
    DayNightCycle* cycle = nullptr;
};

struct Sample {
    double seconds;
    float time;
    bool night;
    float intensity;  // 0.2 + 1.8 t
    float ambient;    // 0.8 - 0.6 t
};

TEST_F(CycleWorld, ASampleOfTheWholeTenMinuteCycle) {
    const Sample samples[] = {
        {30.0, 0.05f, false, 0.29f, 0.77f},
        {150.0, 0.25f, false, 0.65f, 0.65f},
        {299.0, 0.4983f, false, 1.097f, 0.501f},
        {301.0, 0.5017f, true, 1.103f, 0.499f},
        {450.0, 0.75f, true, 1.55f, 0.35f},
        {599.0, 0.9983f, true, 1.997f, 0.201f},
        // The wrap snaps to 0, dropping the remainder, and the day sky is back.
        {600.5, 0.0f, false, 0.2f, 0.8f},
        {660.5, 0.1f, false, 0.38f, 0.74f},
    };
    for (const Sample& s : samples) {
        RunUntil(s.seconds);
        const std::string at = "at " + std::to_string(s.seconds) + " s";
        EXPECT_NEAR(cycle->currentTime, s.time, 0.002f) << at;
        EXPECT_EQ(cycle->IsNight(), s.night) << at;
        EXPECT_EQ(settings.skybox.name, s.night ? cycle->nightSkybox.name : cycle->daySkybox.name)
            << at;
        EXPECT_EQ(settings.fog, s.night) << at;
        EXPECT_NEAR(sun->intensity, s.intensity, 0.005f) << at;
        EXPECT_NEAR(settings.ambientLight.r, s.ambient, 0.003f) << at;
        EXPECT_EQ(settings.ambientLight.a, 1.0f) << at;
    }
}

TEST_F(CycleWorld, FogTakesTheNightValuesAndTheSunTurnsWithTheTime) {
    cycle->currentTime = 0.25f;
    cycle->UpdateSun();
    // A quarter through, the sun's pitch is 0: it shines level, turned 170 degrees about the up.
    const glm::vec3 forward = sun->GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 170.0f, 1e-3f);

    cycle->currentTime = 0.6f;
    cycle->UpdateFog();
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogDensity, 0.02f);
    EXPECT_EQ(settings.fogColor, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
}

TEST_F(CycleWorld, NightfallAndDaybreakAreToldOnceEach) {
    std::vector<bool> told;
    auto connection =
        cycle->onNightChanged.AddListener([&told](bool night) { told.push_back(night); });
    RunUntil(610.0);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log->Contains("DayNightCycle: night falls (night sky, fog on)"));
}

class BadDurations : public CycleWorld, public ::testing::WithParamInterface<float> {};

TEST_P(BadDurations, StandStillWithOneWarning) {
    cycle->dayDuration = GetParam();
    cycle->currentTime = 0.3f;
    RunUntil(20.0);
    EXPECT_EQ(cycle->currentTime, 0.3f);
    EXPECT_FALSE(std::isnan(sun->intensity));
    EXPECT_NEAR(sun->intensity, 0.74f, 1e-4f);
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(Logged(platform::LogLevel::Warning, "the cycle stands still"));

    // A good duration set later moves it on again.
    cycle->dayDuration = 1.0f;
    RunUntil(26.0);
    EXPECT_NEAR(cycle->currentTime, 0.4f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Durations, BadDurations,
                         ::testing::Values(0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()));

TEST_F(CycleWorld, RenderSettingsStartEachSceneFromTheDefaults) {
    engine.RegisterScene("Next", [](platform::Engine&) {});
    settings.fog = true;
    settings.skybox.name = "Night";
    engine.LoadScene("Next");
    Frames(1);
    EXPECT_FALSE(settings.fog);
    EXPECT_EQ(settings.skybox.name, "Default");
}

}  // namespace
