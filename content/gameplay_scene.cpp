#include "content/gameplay_scene.hpp"

#include <string>

#include "ads/timed_ad_hooks_for_controller.hpp"
#include "analytics/timer_ad_controller.hpp"
#include "content/ad_controller_placement.hpp"
#include "content/cash_buttons.hpp"
#include "content/checkpoint_queue.hpp"
#include "content/counter_papers.hpp"
#include "content/day_and_night.hpp"
#include "content/document_panel.hpp"
#include "content/gameplay_hud.hpp"
#include "content/passport_documents.hpp"
#include "content/passports.hpp"
#include "content/police_van.hpp"
#include "content/scene_utilities.hpp"
#include "content/ui_parts.hpp"
#include "content/vlad_shop.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/inspection/show_documents.hpp"
#include "game/session/day_manager.hpp"
#include "game/session/dayhandler.hpp"
#include "game/session/saved_coin_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/navigation_marker.hpp"
#include "platform/packages/player_rig.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"

namespace content {

namespace {

// The checkpoint's ground plan, in metres: the road runs along +Z through the barrier at the
// origin; the booth and the lever stand on its left (-X); the end of the day is behind the booth.
constexpr glm::vec3 kBoothSpawn{-4.0f, 0.0f, -2.0f};
constexpr glm::vec3 kEndOfDay{-12.0f, 0.0f, -8.0f};
constexpr glm::vec3 kCarLine{0.0f, 0.0f, 14.0f};
// The booth's counter by the stop point, within the officer's reach from the booth.
constexpr glm::vec3 kDocumentsSpot{-2.8f, 1.0f, -2.0f};

platform::SceneObject& Visible(platform::Engine& engine, std::string name,
                               platform::SceneObject* parent, platform::ShapeKind kind,
                               glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
    auto& object = engine.CreateObject(std::move(name), parent);
    object.GetTransform().SetPosition(position);
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.kind = kind;
    shape.size = size;
    shape.colour = colour;
    return object;
}

}  // namespace

void BuildGameplayScene(platform::Engine& engine) {
    BuildGameplayHud(engine);
    auto& world = engine.CreateObject("World");
    Visible(engine, "Ground", &world, platform::ShapeKind::Plane, {0, 0, 0}, {80, 0, 80},
            {0.35f, 0.4f, 0.3f, 1.0f});
    Visible(engine, "Road", &world, platform::ShapeKind::Box, {0, 0.01f, 0}, {8, 0.02f, 80},
            {0.2f, 0.2f, 0.22f, 1.0f});
    Visible(engine, "Booth", &world, platform::ShapeKind::Box, {-7, 1.5f, -2}, {3, 3, 3},
            {0.6f, 0.6f, 0.55f, 1.0f});

    platform::PlayerRigDefinition rig;
    rig.name = "Player";
    rig.position = kBoothSpawn;
    // The officer starts with the baton and gets the rest on the fifth day (or from the shop).
    rig.weapons = {
        {"Baton", 0, true, false, 0, 0, 15.0f, 2.0f, false, ""},
        {"Knife", 1, false, false, 0, 0, 25.0f, 2.0f, false, ""},
        {"Pistol", 2, false, true, 0, 12, 35.0f, 50.0f, true, "pistol_shot"},
        {"Shotgun", 3, false, true, 0, 8, 60.0f, 25.0f, true, "shotgun_shot"},
        {"Rifle", kShopWeaponNumber, false, true, 0, 30, 45.0f, 60.0f, true, "rifle_shot"},
        {"FlashLight", 10, false, false, 0, 0, 0.0f, 0.0f, false, ""},
    };
    const auto player = platform::MakePlayerRig(engine, rig);

    // The days: each with a spawn point and its checkpoint; the first is the one played until the
    // day manager activates the saved day.
    auto& days = engine.CreateObject("Days");
    std::vector<game::DayManager::LevelInfo> levels;
    std::vector<game::TriggerPlayAnimator*> queues;
    for (int i = 0; i < kDayCount; ++i) {
        auto& day = engine.CreateObject("Day" + std::to_string(i + 1), &days);
        auto& spawn = engine.CreateObject("SpawnPoint", &day);
        spawn.GetTransform().SetPosition(kBoothSpawn +
                                         glm::vec3(0.0f, 0.0f, 0.5f * static_cast<float>(i)));
        queues.push_back(&BuildCheckpoint(engine, day, i, *player.player));
        day.SetActive(i == 0);
        levels.push_back({&day, &spawn});
    }
    DayAndNightParts dayAndNight{&world, {}, player.camera};
    for (const auto& level : levels)
        dayAndNight.days.push_back(level.levelObject.Get());
    PlaceDayAndNight(engine, dayAndNight);

    auto& video = Visible(engine, "DayEndVideo", nullptr, platform::ShapeKind::Plane, {-8, 2, -6},
                          {3, 0, 2}, {0.05f, 0.05f, 0.05f, 1.0f});

    // Guidance to the end of the day, shown once enough vehicles have crossed the line.
    auto& arrow = Visible(engine, "Arrow", nullptr, platform::ShapeKind::Box, {-6, 0.2f, -5},
                          {0.5f, 0.1f, 2}, {1.0f, 0.8f, 0.1f, 1.0f});
    arrow.SetActive(false);
    auto& canvas = MakeCanvas(engine, "GameplayAnnouncements", 5);
    auto& announcement =
        MakeLabel(engine, canvas, "Announcement", "Head to the office to end the day", {0.5f, 0.8f},
                  {0.0f, 0.0f}, {1400.0f, 100.0f}, 48);
    announcement.SetActive(false);
    auto& completed = MakeLabel(engine, canvas, "GameCompleted",
                                "Every day at the checkpoint is done. Well served, officer.",
                                {0.5f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 120.0f}, 56);
    completed.SetActive(false);
    auto& navigation = engine.CreateObject("Navigation");
    auto& marker = navigation.AddBehaviour<platform::NavigationMarker>();
    marker.SetEnabled(false);

    auto& endOfDay = Visible(engine, "EndOfDay", nullptr, platform::ShapeKind::Box, kEndOfDay,
                             {3, 0.05f, 3}, {0.2f, 0.6f, 1.0f, 0.5f});
    endOfDay.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(3.0f, 3.0f, 3.0f)},
                                              true);
    // A marking on the ground, so that the end of the day can be seen also while the arrow is
    // hidden.
    Visible(engine, "GroundMarking", &endOfDay, platform::ShapeKind::Plane,
            kEndOfDay + glm::vec3(0.0f, 0.03f, 0.0f), {3.2f, 0.0f, 3.2f}, {1.0f, 1.0f, 1.0f, 0.8f});
    auto& manager = endOfDay.AddBehaviour<game::DayManager>();
    manager.player = player.player;
    manager.videoPlayer = &video;
    manager.levels = levels;
    manager.NavigationObject = &navigation;
    manager.completedPanel = &completed;
    marker.target = &endOfDay;
    if (auto* coins = engine.FindByPath(CoinsForVideoPath()))
        if (auto* button = coins->GetBehaviour<platform::Button>())
            button->onClick.AddSceneAction(manager, "RewardCoins");

    auto& line = engine.CreateObject("CarLine");
    line.GetTransform().SetPosition(kCarLine);
    line.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(8.0f, 3.0f, 0.5f)}, true);
    auto& counter = line.AddBehaviour<game::dayhandler>();
    counter.requiredCars = 3;
    counter.arrowObject = &arrow;
    counter.announcement = &announcement;
    counter.NavigationObject = &navigation;

    // The papers on the counter, blank until the first vehicle stops, and the panel they are
    // checked on; each day's checkpoint hands over its travellers' papers as the vehicles stop.
    auto& papers = MakePassport(engine, nullptr, TravellerPapers{}, kDocumentsSpot);
    MakeDocumentPanel(engine, papers.GetBehaviour<game::ShowDocuments>());
    const TravellersByDay travellers = LoadTravellers(engine);
    for (std::size_t i = 0; i < queues.size(); ++i) {
        auto& counter = queues[i]->Object().AddBehaviour<CounterPapers>();
        counter.queue = queues[i];
        counter.counter = papers.GetBehaviour<PassportDocuments>();
        if (i < travellers.size())
            counter.travellers = travellers[i];
    }
    PlaceCoinsAndCash(engine);
    PlaceVladShop(engine);

    // The suspects, the police van and the labour camp at the end of its road.
    const PoliceVan van =
        PlacePoliceVan(engine, {player.player, player.camera, &canvas, &navigation});
    PlaceSceneUtilities(engine, world, van);
    PlaceLeverGuides(engine, dayAndNight.days);

    engine.CreateObject("CoinWallet").AddBehaviour<game::SavedCoinManager>();
    PlaceAdController(engine);

    // The timed interstitial. The gameplay scene opens well after the start-up's remote fetch,
    // so the countdown reads its switches with their fetched values.
    engine.CreateObject("TimerAdController").AddBehaviour<analytics::TimerAdController>().hooks =
        ads::TimedAdHooksForController();
}

}  // namespace content
