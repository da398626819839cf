#include "content/scene_utilities.hpp"

#include "content/police_van.hpp"
#include "content/ui_parts.hpp"
#include "game/inspection/pick_police_van.hpp"
#include "game/session/car_reset.hpp"
#include "game/session/rotate.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"

namespace content {

void PlaceSceneUtilities(platform::Engine& engine, platform::SceneObject& world,
                         const PoliceVan& van) {
    auto& beacon = engine.CreateObject("BoothBeacon", &world);
    beacon.GetTransform().SetPosition({-7.0f, 3.2f, -2.0f});
    auto& shape = beacon.AddBehaviour<platform::Shape>();
    shape.size = {0.8f, 0.2f, 0.2f};
    shape.colour = {1.0f, 0.55f, 0.1f, 1.0f};
    beacon.AddBehaviour<game::Rotate>();

    if (!van.van || !van.item)
        return;
    auto* controller = van.van->GetBehaviour<platform::VehicleController>();
    auto* travel = van.item->TravelScenario.Get();
    if (!controller || !travel)
        return;
    auto& point = engine.CreateObject("VanResetPoint");
    point.GetTransform().SetPosition(van.van->GetTransform().Position());
    point.GetTransform().SetRotation(van.van->GetTransform().Rotation());
    auto& reset = engine.CreateObject("VanReset").AddBehaviour<game::CarReset>();
    reset.carController = controller;
    reset.resetPoint = &point;
    // Bottom left: clear of the banners' places, of the checkpoint's decisions on the left and of
    // the papers' prompt at the bottom centre.
    auto& button = MakeButton(engine, *travel, "ResetVan", "Reset the van", {0.0f, 0.0f},
                              {150.0f, 60.0f}, {300.0f, 110.0f});
    button.onClick.AddSceneAction(reset, "ResetCarPosition");
}

}  // namespace content
