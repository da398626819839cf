/*
 * Adds small helpers to a gameplay scene that is already built: a guide to the lever for each day,
 * a turning beacon and a reset for the police van. The functions place objects and connect
 * behaviours through pointers and events; the behaviours then do the work at run time. The days
 * with their levers and the van must exist first, because a day without a handle or a missing van
 * is passed over without a message.
 */
#include "content/scene_utilities.hpp"

#include "content/police_van.hpp"
#include "content/ui_parts.hpp"
#include "game/inspection/pick_police_van.hpp"
#include "game/session/car_reset.hpp"
#include "game/session/custom_eventss.hpp"
#include "game/session/hide_object.hpp"
#include "game/session/rotate.hpp"
#include "game/session/tag_changer.hpp"
#include "game/session/triggerenter_arrows_controll.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"

namespace content {

namespace {

// Around the lever's zone, where the officer starts each day; low, so that no look or use
// passes through it (volumes take no ray casts anyway).
constexpr glm::vec3 kGuideCentre{-4.6f, 0.2f, -1.0f};
constexpr glm::vec3 kGuideSize{3.0f, 0.4f, 4.5f};
constexpr glm::vec3 kGuideArrow{-4.3f, 0.05f, -1.6f};
constexpr float kGuideSeconds = 20.0f;

}  // namespace

void PlaceLeverGuides(platform::Engine& engine, const std::vector<platform::SceneObject*>& days) {
    auto* arrowTwo = engine.FindByPath("Arrow");
    for (auto* day : days) {
        // Entries of days must not be null. A day without this path gets no guide, as there would
        // be no handle zone to give to it.
        auto* handle = day->GetTransform().Find("Checkpoint/Lever/HandleTrigger");
        if (!handle)
            continue;
        auto& guide = engine.CreateObject("LeverGuide", day);
        guide.SetTag("Guide");
        guide.GetTransform().SetPosition(kGuideCentre);
        guide.AddBehaviour<platform::Collider>(platform::BoxShape{kGuideSize}, true);

        auto& arrow = engine.CreateObject("ArrowOne", &guide);
        arrow.GetTransform().SetPosition(kGuideArrow);
        auto& shape = arrow.AddBehaviour<platform::Shape>();
        shape.size = {0.3f, 0.05f, 1.0f};
        shape.colour = {1.0f, 0.8f, 0.1f, 1.0f};
        auto& hide = arrow.AddBehaviour<game::HideObject>();

        auto& hand = guide.AddBehaviour<game::triggerenterarrowsControll>();
        hand.ArrowOne = &arrow;
        hand.ArrowTwo = arrowTwo;
        hand.HandleTrigger = &handle->Object();
        auto& used = guide.AddBehaviour<game::tagChanger>();
        auto& events = guide.AddBehaviour<game::CustomEventss>();
        // Two events act on different objects: entry runs ChangeTag from the guide itself, while
        // EventAfterTime, set to 20 s, runs Hide from the HideObject on the arrow.
        events.OnTriggerEnterEvent.AddSceneAction(used, "ChangeTag");
        events.DelayEventTime = kGuideSeconds;
        events.EventAfterTime.AddSceneAction(hide, "Hide");
    }
}

void PlaceSceneUtilities(platform::Engine& engine, platform::SceneObject& world,
                         const PoliceVan& van) {
    auto& beacon = engine.CreateObject("BoothBeacon", &world);
    beacon.GetTransform().SetPosition({-7.0f, 3.2f, -2.0f});
    auto& shape = beacon.AddBehaviour<platform::Shape>();
    shape.size = {0.8f, 0.2f, 0.2f};
    shape.colour = {1.0f, 0.55f, 0.1f, 1.0f};
    beacon.AddBehaviour<game::Rotate>();

    // The beacon above is placed in either case. From here on the van, its controller and its
    // travel scenario are needed, so if one is missing the whole reset is left out.
    if (!van.van || !van.item)
        return;
    auto* controller = van.van->GetBehaviour<platform::VehicleController>();
    auto* travel = van.item->TravelScenario.Get();
    if (!controller || !travel)
        return;
    auto& point = engine.CreateObject("VanResetPoint");
    // Copies the van's pose now, into an object of its own outside the van, so the point stays
    // behind when the van drives off.
    point.GetTransform().SetPosition(van.van->GetTransform().Position());
    point.GetTransform().SetRotation(van.van->GetTransform().Rotation());
    auto& reset = engine.CreateObject("VanReset").AddBehaviour<game::CarReset>();
    reset.carController = controller;
    reset.resetPoint = &point;
    // Low on the left: clear of the banners' places, of the checkpoint's decisions above it, of
    // the opening cut scene's skip control below it and of the papers' prompt at the bottom centre.
    auto& button = MakeButton(engine, *travel, "ResetVan", "Reset the van", {0.0f, 0.0f},
                              {150.0f, 230.0f}, {300.0f, 110.0f});
    // The button is a child of the travel scenario, so it comes and goes with it.
    button.onClick.AddSceneAction(reset, "ResetCarPosition");
}

}  // namespace content
