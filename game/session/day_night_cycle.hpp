#pragma once
// Turns the sun and the scene's look through a cycle of `dayDuration` minutes: `currentTime` runs
// from 0 to 1 and snaps back to 0 at the end (the remainder is dropped). The sun turns with it and
// brightens linearly over the whole cycle; the day sky shows in the first half and the night sky
// with its fog in the second; the ambient light blends from day to night.
//
// A `dayDuration` that is not above 0 would divide by zero: the cycle then stands still at its
// current time (still applied to the sun and the scene) and a warning says so once.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"

namespace game {

class DayNightCycle : public platform::Behaviour {
  public:
    // Registers the operations UpdateTime, UpdateSun, UpdateSkybox, UpdateLightIntensity,
    // UpdateAmbientLight and UpdateFog, and the public fields.
    DayNightCycle();

    // Set in the scene.
    platform::Ref<platform::Light> sunLight;
    platform::SkyMaterial daySkybox{
        "DaySky", {0.4f, 0.6f, 0.88f, 1.0f}, {0.7f, 0.84f, 0.96f, 1.0f}};
    platform::SkyMaterial nightSkybox{
        "NightSky", {0.02f, 0.02f, 0.08f, 1.0f}, {0.1f, 0.1f, 0.18f, 1.0f}};
    float dayDuration = 10.0f;  // minutes for a whole cycle
    float maxLightIntensity = 2.0f;
    float minLightIntensity = 0.2f;
    glm::vec4 dayAmbientColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 nightAmbientColor{0.2f, 0.2f, 0.2f, 1.0f};
    float nightFogDensity = 0.02f;
    glm::vec4 nightFogColor{0.1f, 0.1f, 0.1f, 1.0f};
    float currentTime = 0.0f;  // 0..1 through the cycle

    // The first half of the cycle is day, the second night.
    bool IsNight() const { return currentTime >= 0.5f; }

    // The steps of every frame, in the order the frame runs them.
    void UpdateTime();
    void UpdateSun();
    void UpdateSkybox();
    void UpdateLightIntensity();
    void UpdateAmbientLight();
    void UpdateFog();

    // Raised when the sky changes between day (false) and night (true), on the main thread.
    platform::BoundEvent<bool> onNightChanged;

    void OnStart() override;
    void OnFrame() override;

  private:
    platform::RenderSettings* Settings() const;

    bool nightShown_ = false;
    bool warnedDuration_ = false;
};

}  // namespace game
