#include "content/gameplay_scene.hpp"

#include <string>

#include "ads/timed_ad_hooks_for_controller.hpp"
#include "analytics/timer_ad_controller.hpp"
#include "content/ad_controller_placement.hpp"
#include "content/cash_buttons.hpp"
#include "content/checkpoint_doors.hpp"
#include "content/checkpoint_queue.hpp"
#include "content/contraband_tyres.hpp"
#include "content/counter_papers.hpp"
#include "content/day_and_night.hpp"
#include "content/day_events.hpp"
#include "content/document_panel.hpp"
#include "content/gameplay_hud.hpp"
#include "content/gameplay_traffic.hpp"
#include "content/guide_book.hpp"
#include "content/guided_check.hpp"
#include "content/notebook_places.hpp"
#include "content/officer_weapons.hpp"
#include "content/one_shot_hints.hpp"
#include "content/passport_documents.hpp"
#include "content/passports.hpp"
#include "content/player_car_yard.hpp"
#include "content/police_van.hpp"
#include "content/scene_parts.hpp"
#include "content/scene_utilities.hpp"
#include "content/story_attacks.hpp"
#include "content/story_milestones.hpp"
#include "content/story_opening.hpp"
#include "content/ui_parts.hpp"
#include "content/vlad_shop.hpp"
#include "content/weapons_label.hpp"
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

}  // namespace

void BuildGameplayScene(platform::Engine& engine) {
    BuildGameplayHud(engine);
    auto& world = engine.CreateObject("World");
    Visible(engine, "Ground", world, {0, 0, 0}, platform::ShapeKind::Plane, {80, 0, 80},
            {0.35f, 0.4f, 0.3f, 1.0f});
    Visible(engine, "Road", world, {0, 0.01f, 0}, platform::ShapeKind::Box, {8, 0.02f, 80},
            {0.2f, 0.2f, 0.22f, 1.0f});
    auto& booth = Visible(engine, "Booth", world, {-7, 1.5f, -2}, platform::ShapeKind::Box,
                          {3, 3, 3}, {0.6f, 0.6f, 0.55f, 1.0f});

    platform::PlayerRigDefinition rig;
    // The guide book and the notebook find the player by this name.
    rig.name = "Officer";
    rig.position = kBoothSpawn;
    // The officer starts with the baton and gets the rest on the fifth day (or from the shop); the
    // table is the document "Weapons" (content/data/weapons.json).
    rig.weapons = LoadWeapons(engine);
    const auto player = platform::MakePlayerRig(engine, rig);
    auto& notebook = PlaceNotebook(engine, *player.camera);
    // The desk by the booth's door, where the guide book and the day's lunch lie.
    Visible(engine, "Desk", world, {-4.6f, 0.45f, -3.5f}, platform::ShapeKind::Box,
            {1.4f, 0.9f, 0.7f}, {0.4f, 0.3f, 0.2f, 1.0f});

    // The days: each with a spawn point and its checkpoint; the first is the one played until the
    // day manager activates the saved day.
    auto& days = engine.CreateObject("Days");
    std::vector<game::DayManager::LevelInfo> levels;
    std::vector<game::TriggerPlayAnimator*> queues;
    std::vector<platform::SceneObject*> dayObjects;
    for (int i = 0; i < kDayCount; ++i) {
        auto& day = engine.CreateObject("Day" + std::to_string(i + 1), &days);
        auto& spawn = engine.CreateObject("SpawnPoint", &day);
        spawn.GetTransform().SetPosition(kBoothSpawn +
                                         glm::vec3(0.0f, 0.0f, 0.5f * static_cast<float>(i)));
        queues.push_back(&BuildCheckpoint(engine, day, i, *player.player));
        PlaceInspectionTable(engine, day, *queues.back(), kQueueLength);
        PlaceLunch(engine, day);
        day.SetActive(i == 0);
        levels.push_back({&day, &spawn});
        dayObjects.push_back(&day);
    }
    DayAndNightParts dayAndNight{&world, {}, player.camera};
    for (const auto& level : levels)
        dayAndNight.days.push_back(level.levelObject.Get());
    PlaceDayAndNight(engine, dayAndNight);

    auto& video = VisibleRoot(engine, "DayEndVideo", {-8, 2, -6}, platform::ShapeKind::Plane,
                              {3, 0, 2}, {0.05f, 0.05f, 0.05f, 1.0f});

    // Guidance to the end of the day, shown once enough vehicles have crossed the line.
    auto& arrow = VisibleRoot(engine, "Arrow", {-6, 0.2f, -5}, platform::ShapeKind::Box,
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
    // Read at the start of the first day, before the first vehicle is called up.
    GuideBookSurroundings book;
    book.day = engine.FindByPath("Days/Day1");
    book.world = &world;
    book.vehicles = engine.FindByPath("Days/Day1/Checkpoint/Queue");
    book.hud = engine.FindByPath("HUD");
    book.lever = engine.FindByPath("Days/Day1/Checkpoint/Lever");
    book.announcements = &canvas;
    book.notebook = &notebook;
    PlaceGuideBook(engine, book);
    auto& navigation = engine.CreateObject("Navigation");
    auto& marker = navigation.AddBehaviour<platform::NavigationMarker>();
    marker.SetEnabled(false);

    auto& endOfDay = VisibleRoot(engine, "EndOfDay", kEndOfDay, platform::ShapeKind::Box,
                                 {3, 0.05f, 3}, {0.2f, 0.6f, 1.0f, 0.5f});
    endOfDay.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(3.0f, 3.0f, 3.0f)},
                                              true);
    // A marking on the ground, so that the end of the day can be seen also while the arrow is
    // hidden.
    Visible(engine, "GroundMarking", endOfDay, kEndOfDay + glm::vec3(0.0f, 0.03f, 0.0f),
            platform::ShapeKind::Plane, {3.2f, 0.0f, 3.2f}, {1.0f, 1.0f, 1.0f, 0.8f});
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

    // The story: the opening of the shift, the first day's welcome, the storage and the attack.
    PlaceOpeningCutScene(engine);
    if (auto* first = engine.FindByPath("Days/Day1"))
        PlaceFirstAnnouncement(engine, *first);
    PlaceStorageWave(engine);
    PlaceTimedAttack(engine);

    // The suspects, the police van and the labour camp at the end of its road.
    const PoliceVan van =
        PlacePoliceVan(engine, {player.player, player.camera, &canvas, &navigation});
    BindStoryMilestones(engine);

    // Spare tyres hiding contraband on some of the days' vehicles; the officer's own car and the
    // road block it can break, outside every day's layout.
    PlaceContrabandTyres(engine);
    PlacePlayerCarYard(engine, {player.player, player.camera});
    PlaceSceneUtilities(engine, world, van);
    PlaceLeverGuides(engine, dayAndNight.days);

    engine.CreateObject("CoinWallet").AddBehaviour<game::SavedCoinManager>();
    PlaceAdController(engine);

    // The timed interstitial. The gameplay scene opens well after the start-up's remote fetch,
    // so the countdown reads its switches with their fetched values.
    engine.CreateObject("TimerAdController").AddBehaviour<analytics::TimerAdController>().hooks =
        ads::TimedAdHooksForController();

    // What the days bind to the day manager, the traffic on the road, the doors and the first
    // day's guided check of the papers.
    PlaceDayEndInterstitial(engine, manager);
    static_assert(kArmouryDay < kDayCount);
    PlaceArmoury(engine, *dayObjects[kArmouryDay], manager);
    PlaceWeaponsLabel(engine, player.weapons);
    PlaceGameplayTraffic(engine, world, dayObjects);
    PlaceCheckpointDoors(engine, booth);
    PlaceGuidedCheck(engine, *dayObjects.front());
    PlaceOneShotHints(engine, *player.player, *dayObjects.front());
}

}  // namespace content
