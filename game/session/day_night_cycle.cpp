/*
 * Moves a time fraction forward each frame and derives the sun's angle and brightness, the sky,
 * the ambient light and the fog from it. UpdateTime has to run first, because the other steps read
 * currentTime. Without render settings only the sky, ambient and fog writes are skipped; the sun
 * still moves and onNightChanged is still raised.
 */
#include "game/session/day_night_cycle.hpp"

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/transform.hpp"

namespace game {

namespace {
constexpr float kSunYaw = 170.0f;
}  // namespace

DayNightCycle::DayNightCycle() {
    RegisterOperation("UpdateTime", &DayNightCycle::UpdateTime);
    RegisterOperation("UpdateSun", &DayNightCycle::UpdateSun);
    RegisterOperation("UpdateSkybox", &DayNightCycle::UpdateSkybox);
    RegisterOperation("UpdateLightIntensity", &DayNightCycle::UpdateLightIntensity);
    RegisterOperation("UpdateAmbientLight", &DayNightCycle::UpdateAmbientLight);
    RegisterOperation("UpdateFog", &DayNightCycle::UpdateFog);
    RegisterField("sunLight", &DayNightCycle::sunLight);
    RegisterField("dayDuration", &DayNightCycle::dayDuration);
    RegisterField("maxLightIntensity", &DayNightCycle::maxLightIntensity);
    RegisterField("minLightIntensity", &DayNightCycle::minLightIntensity);
    RegisterField("dayAmbientColor", &DayNightCycle::dayAmbientColor);
    RegisterField("nightAmbientColor", &DayNightCycle::nightAmbientColor);
    RegisterField("nightFogDensity", &DayNightCycle::nightFogDensity);
    RegisterField("nightFogColor", &DayNightCycle::nightFogColor);
    RegisterField("currentTime", &DayNightCycle::currentTime);
}

// Looked up on each call and may be null, so callers test it.
platform::RenderSettings* DayNightCycle::Settings() const {
    return GetEngine().GetSystem<platform::RenderSettings>();
}

void DayNightCycle::OnStart() {
    // Takes the half in which the cycle starts as already shown: a scene that starts at 0.7 raises
    // no night event on its first frame.
    nightShown_ = IsNight();
}

void DayNightCycle::OnFrame() {
    UpdateTime();
    UpdateSun();
    UpdateSkybox();
    UpdateLightIntensity();
    UpdateAmbientLight();
    UpdateFog();
}

void DayNightCycle::UpdateTime() {
    // Also false for a duration that is not a number.
    if (!(dayDuration > 0.0f)) {
        if (!warnedDuration_)
            LogWarning(fmt::format(
                "DayNightCycle: dayDuration {} is not above 0 minutes; the cycle stands still",
                dayDuration));
        warnedDuration_ = true;
        return;
    }
    warnedDuration_ = false;
    // dayDuration is in minutes and deltaTime in seconds. At 10 minutes the cycle has 600 seconds,
    // so a frame of 0.016 s adds about 0.000027.
    const double step = GetEngine().GetTime().deltaTime / (static_cast<double>(dayDuration) * 60.0);
    currentTime += static_cast<float>(step);
    if (currentTime >= 1.0f)
        currentTime = 0.0f;
}

void DayNightCycle::UpdateSun() {
    // The pitch runs from -90 to 270 degrees at a fixed yaw: 0.25 gives 0 degrees and 0.5 gives
    // 90.
    if (auto* sun = sunLight.Get())
        sun->GetTransform().SetRotation(
            platform::FromEulerDegrees({currentTime * 360.0f - 90.0f, kSunYaw, 0.0f}));
}

void DayNightCycle::UpdateSkybox() {
    const bool night = IsNight();
    // Written every frame and not just at a change, so an edited sky material shows at once.
    if (auto* settings = Settings())
        settings->skybox = night ? nightSkybox : daySkybox;
    if (night == nightShown_)
        return;
    // Stored before the event is raised, so a handler that calls UpdateSkybox again does not raise
    // it twice.
    nightShown_ = night;
    LogInfo(night ? "DayNightCycle: night falls (night sky, fog on)"
                  : "DayNightCycle: day breaks (day sky, fog off)");
    onNightChanged.Invoke(night);
}

void DayNightCycle::UpdateLightIntensity() {
    // The clamp covers a currentTime set outside 0 to 1. With the defaults, 0.5 gives 0.2 + 0.5 *
    // 1.8 = 1.1.
    if (auto* sun = sunLight.Get())
        sun->intensity = minLightIntensity +
                         platform::Clamp01(currentTime) * (maxLightIntensity - minLightIntensity);
}

void DayNightCycle::UpdateAmbientLight() {
    if (auto* settings = Settings()) {
        const float t = platform::Clamp01(currentTime);
        settings->ambientLight = dayAmbientColor + (nightAmbientColor - dayAmbientColor) * t;
    }
}

void DayNightCycle::UpdateFog() {
    auto* settings = Settings();
    if (!settings)
        return;
    // Density and colour are written only at night; by day they keep their last values.
    settings->fog = IsNight();
    if (settings->fog) {
        settings->fogDensity = nightFogDensity;
        settings->fogColor = nightFogColor;
    }
}

}  // namespace game
