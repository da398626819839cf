/*
 * Builds the sun, the street lamps and, when there is a camera, the officer's flashlight, then
 * gives each day its own cycle and two event objects that act on these shared lights. The lamps
 * and the flashlight are gathered in one list first, because the day loop binds its switching to
 * whatever the list holds by then. No lamp is lit here: the bindings run later, when the events
 * are raised.
 */
#include "content/day_and_night.hpp"

#include <string>

#include "content/ui_parts.hpp"
#include "game/session/custom_events.hpp"
#include "game/session/custom_eventss.hpp"
#include "game/session/day_night_cycle.hpp"
#include "game/session/flashlight_controller.hpp"
#include "game/session/light_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/light.hpp"
#include "platform/render/shape.hpp"

namespace content {

namespace {

// Along both verges of the road, either side of the barrier; none stands in a walk of the
// officer's (they have no collider).
constexpr glm::vec3 kLampSpots[kStreetLamps] = {
    {-5.0f, 0.0f, 6.0f}, {5.0f, 0.0f, 6.0f}, {-5.0f, 0.0f, -12.0f}, {5.0f, 0.0f, -12.0f}};
constexpr float kLampHeight = 4.0f;
constexpr glm::vec4 kLampColour{1.0f, 0.85f, 0.55f, 1.0f};

platform::Shape& AddShape(platform::SceneObject& object, platform::ShapeKind kind, glm::vec3 size,
                          glm::vec4 colour) {
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.kind = kind;
    shape.size = size;
    shape.colour = colour;
    return shape;
}

// Builds Lamp, with Post and Head under it and Glow under Head, and returns the light on the head.
// Positions are world ones, so each part starts again from `spot` although its parent already
// stands there.
platform::Light& MakeLamp(platform::Engine& engine, platform::SceneObject& lamps, int number,
                          glm::vec3 spot) {
    auto& lamp = engine.CreateObject("Lamp" + std::to_string(number), &lamps);
    lamp.GetTransform().SetPosition(spot);
    auto& post = engine.CreateObject("Post", &lamp);
    // Half of 4 puts the post's middle at 2, so that it reaches from the ground to the head.
    post.GetTransform().SetPosition(spot + glm::vec3(0.0f, kLampHeight / 2.0f, 0.0f));
    AddShape(post, platform::ShapeKind::Cylinder, {0.15f, kLampHeight, 0.15f},
             {0.25f, 0.25f, 0.28f, 1.0f});
    auto& head = engine.CreateObject("Head", &lamp);
    head.GetTransform().SetPosition(spot + glm::vec3(0.0f, kLampHeight, 0.0f));
    auto& light = head.AddBehaviour<platform::Light>();
    light.kind = platform::LightKind::Point;
    light.colour = kLampColour;
    light.intensity = 1.5f;
    light.range = 12.0f;
    // Light and glow both start off, so they agree until nightfall.
    light.SetEnabled(false);
    auto& glow = engine.CreateObject("Glow", &head);
    glow.GetTransform().SetPosition(head.GetTransform().Position());
    AddShape(glow, platform::ShapeKind::Sphere, {0.5f, 0.5f, 0.5f}, {1.0f, 0.92f, 0.6f, 1.0f});
    glow.SetActive(false);
    auto& controller = head.AddBehaviour<game::LightController>();
    // The scene events switch the light alone; the glow is tied to it through this controller.
    controller.pointLight = &light;
    controller.imageToToggle = &glow;
    return light;
}

// Binds one call per light and switches nothing itself. The method is named and its argument given
// as text, so renaming SetEnabled would break this without a compile error.
void SwitchAll(platform::BoundEvent<>& event, const std::vector<platform::Light*>& lights,
               bool on) {
    for (auto* light : lights)
        event.AddSceneAction(*light, "SetEnabled", {on ? "true" : "false"});
}

}  // namespace

void PlaceDayAndNight(platform::Engine& engine, const DayAndNightParts& parts) {
    auto& sunObject = engine.CreateObject("Sun", parts.world);
    sunObject.GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
    auto& sun = sunObject.AddBehaviour<platform::Light>();
    sun.kind = platform::LightKind::Directional;
    sun.colour = {1.0f, 0.96f, 0.88f, 1.0f};

    std::vector<platform::Light*> lights;
    auto& lamps = engine.CreateObject("StreetLamps", parts.world);
    for (int i = 0; i < kStreetLamps; ++i)
        lights.push_back(&MakeLamp(engine, lamps, i + 1, kLampSpots[i]));

    // Held a little below and to the right of the eyes, shining where the officer looks.
    if (parts.camera) {
        auto& flashlightObject = engine.CreateObject("Flashlight", parts.camera);
        // Local to the camera, so the flashlight moves with the view, unlike the fixed lamps.
        flashlightObject.GetTransform().SetLocalPosition({0.25f, -0.2f, 0.3f});
        auto& flashlight = flashlightObject.AddBehaviour<platform::Light>();
        flashlight.kind = platform::LightKind::Spot;
        flashlight.colour = {1.0f, 1.0f, 0.9f, 1.0f};
        flashlight.intensity = 2.0f;
        flashlight.range = 15.0f;
        flashlight.spotAngle = 40.0f;
        flashlight.SetEnabled(false);
        lights.push_back(&flashlight);

        // Low on the left edge, under the checkpoint's decisions and above the van's reset
        // control: clear of the banners and of every control (a label takes no taps).
        auto& hud = MakeCanvas(engine, "NightHud", 3);
        auto& icon = MakeLabel(engine, hud, "FlashlightIcon", "FLASHLIGHT ON", {0.0f, 0.0f},
                               {40.0f, 200.0f}, {340.0f, 80.0f}, 36);
        icon.SetActive(false);
        // Same pairing as on a lamp, with the screen icon in the glow's place.
        auto& indicator = flashlightObject.AddBehaviour<game::LightController>();
        indicator.pointLight = &flashlight;
        indicator.imageToToggle = &icon;

        // Looked up by fixed path, so Ground and Road must be placed before this runs, under an
        // object named World; one that is not found is skipped.
        for (const char* surface : {"Ground", "Road"})
            if (auto* object = engine.FindByPath("World/" + std::string(surface)))
                object->AddBehaviour<game::FlashlightController>().flashlightTransform =
                    &flashlightObject;
    }

    const double cycleSeconds = static_cast<double>(kDayCycleMinutes) * 60.0;
    for (auto* day : parts.days) {
        auto& cycleObject = engine.CreateObject("DayNight", day);
        auto& cycle = cycleObject.AddBehaviour<game::DayNightCycle>();
        cycle.sunLight = &sun;
        cycle.dayDuration = kDayCycleMinutes;
        cycle.currentTime = kSunrise;

        auto& nightfall = engine.CreateObject(std::string(kNightfallObject), day)
                              .AddBehaviour<game::CustomEvents>();
        // The cycle starts at 0.25, so the wait to 0.5 is a quarter of 300 seconds: 75.
        nightfall.DelayEventTime = static_cast<float>(cycleSeconds * (0.5 - kSunrise));
        SwitchAll(nightfall.EventAfterTime, lights, true);

        auto& morning = engine.CreateObject(std::string(kMorningObject), day)
                            .AddBehaviour<game::CustomEventss>();
        // The lights belong to no single day, so a day that ended at night would leave them
        // burning for the next one.
        SwitchAll(morning.OnStartEvent, lights, false);
        // The rest of the cycle from sunrise: 300 * 0.75 = 225 seconds, which is 150 after
        // nightfall.
        morning.DelayEventTime = static_cast<float>(cycleSeconds * (1.0 - kSunrise));
        SwitchAll(morning.EventAfterTime, lights, false);
    }
}

}  // namespace content
