#include "content/notebook_places.hpp"

#include <string>

#include "content/luggage_table.hpp"
#include "content/ui_parts.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/inspection/notebook_scenario_handler.hpp"
#include "game/inspection/notebook_script.hpp"
#include "game/inspection/object_interaction_script.hpp"
#include "game/inspection/object_interactions_ray.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace content {

namespace {

// West of the booth, clear of the way to the office.
constexpr glm::vec3 kPatrolCar{-11.5f, 0.0f, -2.5f};
constexpr glm::vec3 kPatrolCarSize{1.9f, 1.5f, 4.3f};
// By the booth, within reach of where the officer checks the papers (the lever's post and the
// spawn point) and west of them: his ways to the doors and bonnets of the waiting vehicle lead
// east, and the bag is only there while a vehicle waits.
constexpr glm::vec3 kTable{-5.2f, 0.0f, -1.8f};
constexpr glm::vec3 kTableSize{0.8f, 0.8f, 0.8f};
constexpr glm::vec3 kBagSize{0.5f, 0.3f, 0.3f};
// On the desk by the booth, beside the guide book.
constexpr glm::vec3 kLunch{-5.0f, 0.95f, -3.5f};
constexpr glm::vec3 kLunchSize{0.25f, 0.1f, 0.2f};

platform::SceneObject& Box(platform::Engine& engine, std::string name,
                           platform::SceneObject* parent, glm::vec3 position, glm::vec3 size,
                           glm::vec4 colour) {
    auto& object = engine.CreateObject(std::move(name), parent);
    object.GetTransform().SetPosition(position);
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.kind = platform::ShapeKind::Box;
    shape.size = size;
    shape.colour = colour;
    return object;
}

}  // namespace

game::NotebookScenarioHandler& PlaceNotebook(platform::Engine& engine,
                                             platform::SceneObject& mainCamera) {
    auto batch = engine.BeginBatch();
    // The notebook itself goes from scene to scene once in use; a scene places one only when
    // none came along. Its page has no canvas: it is in the officer's pocket.
    game::NotebookScript* kept = engine.FindBehaviour<game::NotebookScript>(true);
    if (!kept) {
        auto& notebook = engine.CreateObject(std::string(game::NotebookScript::kCreatedName));
        engine.CreateObject(std::string(game::NotebookScenarioHandler::kTextObjectName), &notebook)
            .AddBehaviour<platform::Text>();
        notebook.AddBehaviour<game::NotebookScript>();
    }

    auto& parking = engine.CreateObject("Parking");
    const glm::vec4 patrolBlue{0.1f, 0.15f, 0.45f, 1.0f};
    auto& parked = Box(engine, "PatrolCar", &parking, kPatrolCar + glm::vec3(0, 0.75f, 0),
                       kPatrolCarSize, patrolBlue);
    auto& onDuty = Box(engine, "PatrolCarOnDuty", &parking, kPatrolCar + glm::vec3(0, 0.75f, 0),
                       kPatrolCarSize, patrolBlue);
    auto& dashboard = engine.CreateObject("Dashboard", &onDuty);
    auto& canvas = dashboard.AddBehaviour<platform::Canvas>();
    canvas.sortOrder = 3;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.matchWidthOrHeight = 0.5f;
    // Bottom left: the day's decisions sit half way up on the left, the papers' prompt at the
    // bottom centre.
    auto& page = *MakeLabel(engine, dashboard, "Notebook", kept ? kept->Page() : "", {0.0f, 0.0f},
                            {250.0f, 170.0f}, {440.0f, 260.0f}, 30)
                      .GetBehaviour<platform::Text>();
    page.alignment = platform::TextAlignment::LowerLeft;
    if (kept)
        kept->notebookText = &page;

    auto& handler = parking.AddBehaviour<game::NotebookScenarioHandler>();
    handler.car1 = &parked;
    handler.car2 = &onDuty;

    mainCamera.AddBehaviour<game::ObjectInteractionScript>();
    return handler;
}

void PlaceInspectionTable(platform::Engine& engine, platform::SceneObject& day,
                          game::TriggerPlayAnimator& queue, int vehicles) {
    auto batch = engine.BeginBatch();
    auto& table = Box(engine, "InspectionTable", &day, kTable + glm::vec3(0, kTableSize.y / 2, 0),
                      kTableSize, {0.45f, 0.33f, 0.2f, 1.0f});
    auto& luggage = table.AddBehaviour<LuggageOnTheTable>();
    luggage.queue = &queue;
    for (int i = 0; i < vehicles; ++i) {
        auto& bag = Box(engine, "Bag" + std::to_string(i + 1), &table,
                        kTable + glm::vec3(0.0f, kTableSize.y + kBagSize.y / 2, 0.0f), kBagSize,
                        {0.3f, 0.18f, 0.1f, 1.0f});
        bag.SetTag(std::string(kInteractiveTag));
        bag.AddBehaviour<platform::Collider>(platform::BoxShape{kBagSize});
        bag.SetActive(false);
        luggage.bags.push_back(&bag);
    }
}

void PlaceLunch(platform::Engine& engine, platform::SceneObject& day) {
    auto batch = engine.BeginBatch();
    auto& lunch = engine.CreateObject("Lunch", &day);
    auto& sandwich = Box(engine, "Sandwich", &lunch, kLunch, kLunchSize, {0.85f, 0.7f, 0.4f, 1.0f});
    sandwich.SetTag(std::string(kUsableTag));
    sandwich.AddBehaviour<platform::Collider>(platform::BoxShape{kLunchSize});
    auto& food = sandwich.AddBehaviour<game::ObjectInteractionsRay>();
    food.pickupSound = "munch";
    food.fullSound = "not_hungry";
}

}  // namespace content
