/*
 * Builds two story events under their days: a storage that raiders are after and a timed attack at
 * a watch post. Each function first looks up what it depends on and, if something is missing, logs
 * an error and returns before creating anything. It then makes the panels, zones and raiders, with
 * the parts for later moments switched off, and hands pointers to them to the behaviour that runs
 * the event. Button actions connect the player's taps to that behaviour.
 */
#include "content/story_attacks.hpp"

#include <cmath>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "content/cut_scene_trigger.hpp"
#include "content/scene_parts.hpp"
#include "content/ui_parts.hpp"
#include "game/session/faction_after_time_handler.hpp"
#include "game/session/on_click_wave_spawn.hpp"
#include "game/session/ui_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

constexpr const char* kEnemyTag = "Flesh";
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec4 kRaider{0.35f, 0.45f, 0.25f, 1.0f};
constexpr glm::vec4 kMarking{1.0f, 0.3f, 0.2f, 0.8f};
// North-west of the booth, beyond the road to the labour camp.
constexpr glm::vec3 kStorage{-16.0f, 0.0f, 21.0f};
// This is 3.5 from the storage's centre. The shed is 4 deep, so its front is at z = 19 and the
// spot stays 1.5 clear of it.
constexpr glm::vec3 kStorageDoor{-16.0f, 0.0f, 17.5f};
// North of the booth, beside the road; the arrow home points back to the end of the day.
constexpr glm::vec3 kWatchPost{-8.0f, 0.0f, 17.0f};
constexpr glm::vec3 kAbandonedCar{-11.0f, 0.0f, 20.0f};

platform::SceneObject& Panel(platform::Engine& engine, platform::SceneObject& parent,
                             std::string name, glm::vec2 position, glm::vec2 size) {
    auto& panel = engine.CreateObject(std::move(name), &parent);
    panel.AddBehaviour<platform::Widget>().Place(kCentre, position, size);
    panel.AddBehaviour<platform::Panel>().color = platform::Color{0.12f, 0.05f, 0.05f, 0.9f};
    return panel;
}

// An inactive group of raiders standing in a ring round `centre`, each tagged as an enemy.
platform::SceneObject& Raiders(platform::Engine& engine, platform::SceneObject& parent,
                               std::string name, glm::vec3 centre, int count) {
    auto& group = engine.CreateObject(std::move(name), &parent);
    for (int i = 0; i < count; ++i) {
        // Equal steps of a full turn, starting at +z: four raiders stand at 0, 90, 180 and 270
        // degrees. A count of 0 skips the loop, so nothing is divided by zero.
        const float angle =
            glm::radians(360.0f * static_cast<float>(i) / static_cast<float>(count));
        // The radius is 6, and 0.9 is half the raider's height of 1.8, so the feet are level with
        // the centre. Round kStorage the first raider stands at (-16, 0.9, 27) and the second at
        // (-10, 0.9, 21).
        const glm::vec3 at =
            centre + glm::vec3(6.0f * std::sin(angle), 0.9f, 6.0f * std::cos(angle));
        auto& raider = Visible(engine, "Raider" + std::to_string(i + 1), group, at,
                               platform::ShapeKind::Capsule, {0.8f, 1.8f, 0.8f}, kRaider);
        raider.SetTag(kEnemyTag);
    }
    group.SetActive(false);
    return group;
}

// The button keeps a Ref and tests it on each tap, so a tap after the object is gone does nothing.
// Calls on the same button add up, which is how one tap can hide two objects.
void Hides(platform::Button& button, platform::SceneObject& object) {
    button.onClick.AddSceneAction([target = platform::Ref<platform::SceneObject>(object)] {
        if (auto* o = target.Get())
            o->SetActive(false);
    });
}

// The index counts from 0 and the names from 1, so index 2 finds Days/Day3. Returns null after
// logging if the day is not there; the caller must test for it.
platform::SceneObject* Day(platform::Engine& engine, int index) {
    auto* day = engine.FindByPath("Days/Day" + std::to_string(index + 1));
    if (!day)
        engine.GetLog().Error("the story needs day " + std::to_string(index + 1) +
                              ": build the days first");
    return day;
}

}  // namespace

void PlaceStorageWave(platform::Engine& engine) {
    auto* day = Day(engine, kStorageDay);
    auto* ui = engine.FindBehaviour<game::UiManager>(true);
    if (!day || !ui) {
        engine.GetLog().Error("the storage needs the days and the gameplay HUD: build them first");
        return;
    }
    auto& story = engine.CreateObject("Story", day);
    auto& storage = engine.CreateObject("Storage", &story);
    storage.GetTransform().SetPosition(kStorage);
    // Visible takes a world position, so kStorage is added although the parent already stands
    // there. 1.5 is half the shed's height, which puts its floor at ground level.
    Visible(engine, "Shed", storage, kStorage + glm::vec3(0.0f, 1.5f, 0.0f),
            platform::ShapeKind::Box, {6.0f, 3.0f, 4.0f}, {0.4f, 0.38f, 0.3f, 1.0f});
    auto& alarm = storage.AddBehaviour<platform::AudioSource>();
    auto& wave = storage.AddBehaviour<game::OnClickWaveSpawn>();
    auto& raiders = Raiders(engine, storage, "Wave", kStorage, 4);

    auto& door = engine.CreateObject("Door", &storage);
    door.GetTransform().SetPosition(kStorageDoor);
    door.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.5f, 3.0f, 2.0f)}, true);
    // Has the same 2.5 by 2.0 as the door's zone, so the ground shows where the zone is; change
    // both together. The lift of 0.03 keeps the marking from lying in the same plane as the
    // ground.
    Visible(engine, "Marking", door, kStorageDoor + glm::vec3(0.0f, 0.03f, 0.0f),
            platform::ShapeKind::Plane, {2.5f, 0.0f, 2.0f}, kMarking);

    auto& canvas = MakeCanvas(engine, "StorageCanvas", 8, &story);
    auto& panel = Panel(engine, canvas, "StoragePanel", {0.0f, 0.0f}, {900.0f, 480.0f});
    MakeLabel(engine, panel, "Title", "THE STORAGE", kCentre, {0.0f, 170.0f}, {860.0f, 80.0f}, 60);
    MakeLabel(engine, panel, "Text",
              "Seized goods are kept here. Vlad said raiders are after them.", kCentre,
              {0.0f, 80.0f}, {860.0f, 60.0f}, 32);
    auto& check = MakeButton(engine, panel, "CheckCrates", "CHECK THE CRATES", kCentre,
                             {0.0f, -40.0f}, {480.0f, 100.0f});
    auto& close =
        MakeButton(engine, panel, "Close", "CLOSE", kCentre, {0.0f, -170.0f}, {300.0f, 80.0f});
    panel.SetActive(false);

    auto& attack = Panel(engine, canvas, "AttackPanel", {0.0f, 250.0f}, {1100.0f, 300.0f});
    MakeLabel(engine, attack, "Text", "Raiders at the storage! Drive them off!", kCentre,
              {0.0f, 60.0f}, {1060.0f, 80.0f}, 48);
    auto& fight = MakeButton(engine, attack, "Fight", "DRIVE THEM OFF", kCentre, {0.0f, -70.0f},
                             {440.0f, 100.0f});
    attack.SetActive(false);

    wave.waveSpawn = &raiders;
    wave.attackPanel = &attack;
    wave.audioSource = &alarm;
    wave.audioClip = "storage_alarm";

    // The trigger sits on the door, beside its collider, and not on the storage, so the panel and
    // the HUD's ReachStorage are tied to the marked spot in front of the shed.
    auto& trigger = door.AddBehaviour<CutSceneTrigger>();
    trigger.tagToDetect = "Player";
    trigger.cutScene = &panel;
    trigger.onStarted.AddSceneAction(*ui, "ReachStorage");

    // Check asks for the wave and closes the panel; Close only closes it, and then no wave is
    // asked for.
    check.onClick.AddSceneAction(wave, "SpawnWave");
    Hides(check, panel);
    Hides(close, panel);
    Hides(fight, attack);
    // Fight puts away both the attack message and the group that was given to wave.waveSpawn.
    Hides(fight, raiders);
}

void PlaceTimedAttack(platform::Engine& engine) {
    auto* day = Day(engine, kAttackDay);
    auto* endOfDay = engine.FindByPath("EndOfDay");
    if (!day || !endOfDay) {
        engine.GetLog().Error("the attack needs the days and the end of the day: build them first");
        return;
    }
    auto& story = engine.CreateObject("Story", day);
    auto& canvas = MakeCanvas(engine, "AttackCanvas", 7, &story);
    // The one part of this canvas left switched on: it sends the player to the post, while the
    // warning, the win panel and the closing announcement start hidden.
    MakeLabel(engine, canvas, "Radio",
              "Radio: raiders were seen near the old watch post north of the booth. Check it "
              "once the line is clear.",
              {0.5f, 1.0f}, {0.0f, -330.0f}, {1500.0f, 80.0f}, 32);
    auto& warning = Panel(engine, canvas, "EnemyPanel", {0.0f, 250.0f}, {1200.0f, 200.0f});
    MakeLabel(engine, warning, "Text", "ALARM! Raiders are coming. Hold the checkpoint!", kCentre,
              {0.0f, 0.0f}, {1160.0f, 120.0f}, 52);
    warning.SetActive(false);
    auto& win = Panel(engine, canvas, "WinPanel", {0.0f, 0.0f}, {1000.0f, 420.0f});
    MakeLabel(engine, win, "Text", "You held the checkpoint! The raiders fall back.", kCentre,
              {0.0f, 80.0f}, {960.0f, 120.0f}, 48);
    auto& done =
        MakeButton(engine, win, "Continue", "CONTINUE", kCentre, {0.0f, -110.0f}, {400.0f, 100.0f});
    win.SetActive(false);
    auto& dayEnd = MakeLabel(engine, canvas, "DayEndAnnouncement",
                             "The attack is over. Follow the arrow home, officer.", {0.5f, 1.0f},
                             {0.0f, -420.0f}, {1500.0f, 80.0f}, 40);
    dayEnd.SetActive(false);

    auto& post = engine.CreateObject("WatchPost", &story);
    post.GetTransform().SetPosition(kWatchPost);
    post.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(2.5f, 3.0f, 2.5f)}, true);
    Visible(engine, "Marking", post, kWatchPost + glm::vec3(0.0f, 0.03f, 0.0f),
            platform::ShapeKind::Plane, {2.5f, 0.0f, 2.5f}, kMarking);
    Visible(engine, "Tower", story, kWatchPost + glm::vec3(-2.5f, 2.0f, 0.0f),
            platform::ShapeKind::Box, {1.2f, 4.0f, 1.2f}, {0.4f, 0.3f, 0.2f, 1.0f});
    auto& siren = post.AddBehaviour<platform::AudioSource>();
    auto& car = Visible(engine, "AbandonedCar", story, kAbandonedCar, platform::ShapeKind::Box,
                        {1.9f, 1.5f, 4.2f}, {0.3f, 0.35f, 0.4f, 1.0f});
    // Six raiders stand 60 degrees apart. The car, about 4.2 from the post, is inside their ring
    // of radius 6.
    auto& raiders = Raiders(engine, story, "Faction", kWatchPost, 6);

    // From the post towards the end of the day, halfway there.
    const glm::vec3 home = endOfDay->GetTransform().Position();
    // The end of the day's position is read once, here, so the arrow does not follow if that
    // object moves later. With home at (0, 0, -3) the arrow would lie at (-4, 0.2, 7).
    auto& arrow = Visible(engine, "ArrowHome", story,
                          0.5f * (kWatchPost + home) + glm::vec3(0.0f, 0.2f, 0.0f),
                          platform::ShapeKind::Box, {0.5f, 0.1f, 2.0f}, {1.0f, 0.8f, 0.1f, 1.0f});
    arrow.SetActive(false);

    // Sits on the post itself, beside its collider, and is set up last, once the parts it points
    // to exist.
    auto& attack = post.AddBehaviour<game::FactionAfterTimeHandler>();
    attack.enemyPanel = &warning;
    attack.factionTemplate = &raiders;
    attack.winPanel = &win;
    attack.car = &car;
    attack.announcementDayEnd = &dayEnd;
    attack.arrowHome = &arrow;
    attack.audio = &siren;
    attack.audioClip = "attack_alarm";
    // Continue has no other action: unlike the storage's buttons it hides nothing itself and
    // leaves the next step to the handler.
    done.onClick.AddSceneAction(attack, "WinPanelDone");
}

}  // namespace content
