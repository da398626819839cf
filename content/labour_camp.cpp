#include "content/labour_camp.hpp"

#include <string>

#include "content/cut_scene_trigger.hpp"
#include "content/ui_parts.hpp"
#include "game/inspection/pick_police_van.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"

namespace content {

namespace {

// West of the camp's gate the road goes on a little, so that a van arriving at speed has room to
// come to a stand.
constexpr float kRoadBeyondCamp = 40.0f;
constexpr float kRoadWidth = 8.0f;

platform::SceneObject& Block(platform::Engine& engine, std::string name,
                             platform::SceneObject* parent, glm::vec3 localPosition, glm::vec3 size,
                             glm::vec4 colour, bool solid) {
    auto& object = engine.CreateObject(std::move(name), parent);
    object.GetTransform().SetLocalPosition(localPosition);
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.size = size;
    shape.colour = colour;
    if (solid)
        object.AddBehaviour<platform::Collider>(platform::BoxShape{size});
    return object;
}

}  // namespace

LabourCamp BuildLabourCamp(platform::Engine& engine, glm::vec3 roadStart, int prisoners) {
    LabourCamp result;

    // The road is solid ground (its top at the ground's height): the van is a dynamic body while
    // it is driven and needs something to stand on.
    const float east = roadStart.x + 4.0f;
    const float west = kLabourCampPosition.x - kRoadBeyondCamp;
    Block(engine, "RoadToLabourCamp", nullptr, {(east + west) * 0.5f, -0.5f, kLabourCampPosition.z},
          {east - west, 1.0f, kRoadWidth}, {0.25f, 0.22f, 0.2f, 1.0f}, true);

    auto& camp = engine.CreateObject("LabourCamp");
    camp.GetTransform().SetPosition(kLabourCampPosition);
    result.camp = &camp;
    const glm::vec4 concrete{0.55f, 0.55f, 0.5f, 1.0f};
    // Fences and barracks stand beside the road, clear of a van that rolls on past the gate.
    Block(engine, "FenceNorth", &camp, {-12.0f, 1.0f, 10.0f}, {32.0f, 2.0f, 0.3f}, concrete, true);
    Block(engine, "FenceSouth", &camp, {-12.0f, 1.0f, -10.0f}, {32.0f, 2.0f, 0.3f}, concrete, true);
    Block(engine, "Barracks", &camp, {-14.0f, 2.0f, 15.0f}, {12.0f, 4.0f, 6.0f}, concrete, true);
    Block(engine, "Gate", &camp, {4.0f, 4.5f, 0.0f}, {1.0f, 1.0f, kRoadWidth},
          {0.4f, 0.1f, 0.1f, 1.0f}, false);

    auto& transfer = Block(engine, "TransferPoint", &camp, {4.0f, 1.5f, 0.0f},
                           {2.0f, 3.0f, kRoadWidth}, {0.9f, 0.3f, 0.2f, 0.3f}, false);
    transfer.SetTag(std::string(game::pickPoliceVan::kTransferTag));
    transfer.AddBehaviour<platform::Collider>(platform::BoxShape{{2.0f, 3.0f, kRoadWidth}}, true);
    result.transferPoint = &transfer;

    auto& yard = engine.CreateObject("Yard", &camp);
    yard.GetTransform().SetLocalPosition({-6.0f, 0.0f, 7.0f});
    for (int i = 0; i < prisoners; ++i) {
        auto& prisoner = Block(engine, "Prisoner" + std::to_string(i + 1), &yard,
                               {1.2f * static_cast<float>(i), 0.9f, 0.0f}, {0.8f, 1.8f, 0.8f},
                               {0.9f, 0.5f, 0.1f, 1.0f}, false);
        prisoner.GetBehaviour<platform::Shape>()->kind = platform::ShapeKind::Capsule;
        prisoner.SetActive(false);
        result.yardPrisoners.push_back(&prisoner);
    }

    // The final cut scene: the van stands at the gate; the officer hands the prisoners over and
    // gets out.
    auto& cutScene = MakeCanvas(engine, "FinalCutScene", 6);
    MakeLabel(engine, cutScene, "Caption", "The police van has reached the labour camp",
              {0.5f, 0.75f}, {0.0f, 0.0f}, {1400.0f, 100.0f}, 52);
    result.transferButton =
        &MakeButton(engine, cutScene, "TransferPrisoners", "Transfer the prisoners", {0.5f, 0.45f},
                    {0.0f, 0.0f}, {560.0f, 120.0f});
    result.leaveButton = &MakeButton(engine, cutScene, "LeaveVan", "Leave the van", {0.5f, 0.3f},
                                     {0.0f, 0.0f}, {560.0f, 120.0f});
    cutScene.SetActive(false);
    result.cutScene = &cutScene;

    auto& trigger = transfer.AddBehaviour<CutSceneTrigger>();
    trigger.tagToDetect = std::string(kPoliceVanTag);
    trigger.cutScene = &cutScene;
    return result;
}

}  // namespace content
