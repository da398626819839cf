/*
 * Builds and wires the whole scene in the VanWorld constructor and keeps pointers to its pieces,
 * so tests can check what was switched on or off. Systems the engine already has are reused, and
 * missing ones are added. The engine owns the objects, so the pointers are good only while the
 * engine and those objects live. A drive takes two calls in order: UseVan aims at the van and uses
 * it, then DriveToTransfer holds the throttle and advances the engine. The second call runs no
 * frames unless the item is already in its Driving state.
 */
#pragma once
// A small world for the police van: flat ground, the first-person player facing the parked van,
// the objects the van switches on and off, a day manager, a volume with another tag half-way and
// the "Transfer" volume further along the van's road. Built into the engine of a test fixture,
// with or without the ad controller beside it.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/inspection/pick_police_van.hpp"
#include "game/session/day_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/camera.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_rig.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"
#include "platform/services/remote_config_service.hpp"

namespace inspection_test {

inline constexpr glm::vec3 kVanParked{0.0f, 0.0f, 2.0f};
// The volume is 1 thick, so its near face is at 23.5. The parked van's front is at 4, which leaves
// 19.5 to drive before they touch.
inline constexpr float kTransferZ = 24.0f;

struct VanWorldOptions {
    bool withDayManager = true;
    // Copied into DayManager::currentLevel; it has no effect when withDayManager is false.
    int day = 0;
    bool withCrosshair = true;     // an object named "Crosshair"
    bool withAudioSources = true;  // an object named "All Audio Sources"
};

class VanWorld {
    platform::Engine& engine_;

  public:
    explicit VanWorld(platform::Engine& engine, VanWorldOptions options = {})
        : engine_(engine),
          physics(Install<platform::PhysicsWorld>(engine)),
          remote(Install<platform::RemoteConfigService>(engine)) {
        // Not done through Install, which passes the engine to the system's constructor; this
        // system is created without arguments.
        if (!engine.GetSystem<platform::AudioSystem>())
            engine.AddSystem<platform::AudioSystem>();
        // Open until the constructor ends, so the item's fields and the day are set before the
        // batch closes.
        auto batch = engine.BeginBatch();
        // The slab is 1 thick and centred at -0.5, which puts its top at height 0.
        Solid("Ground", {0, -0.5f, 0}, {40, 1, 200});

        platform::PlayerRigDefinition rig;
        rig.name = "Player";
        // The van is 4 long and centred at z 2, so its near face is at 0, and the player stands
        // 1.2 away from it.
        rig.position = {0, 0, -1.2f};
        player = platform::MakePlayerRig(engine, rig);
        weapons = &engine.CreateObject("FpsWeapons", player.camera);

        van = &engine.CreateObject("PoliceVan");
        // Raised by 0.01 so that the bottom of the van's box does not start in contact with the
        // ground.
        van->GetTransform().SetPosition(kVanParked + glm::vec3(0, 0.01f, 0));
        body = &van->AddBehaviour<platform::RigidBody>();
        body->SetKinematic(true);
        body->SetMass(2000.0f);
        van->AddBehaviour<platform::Collider>(
            platform::BoxShape{{2.0f, 2.0f, 4.0f}, {0.0f, 1.0f, 0.0f}});
        van->AddBehaviour<platform::Shape>();
        controller = &van->AddBehaviour<platform::VehicleController>();
        // The throttle comes from SetInput in DriveToTransfer instead.
        controller->useInput = false;
        driveCamera = &engine.CreateObject("DriveCamera", van);
        driveCamera->AddBehaviour<platform::Camera>();
        driveCamera->SetActive(false);

        // The object is made in either case and only its name changes, so a lookup for "Crosshair"
        // can be made to fail. With the option on, the item's field below gets a decoy; with it
        // off, the field points here. Either way this pointer is the object the van should end up
        // using. The audio sources follow the same scheme.
        crosshair = &engine.CreateObject(options.withCrosshair ? "Crosshair" : "Reticle");
        audioSources =
            &engine.CreateObject(options.withAudioSources ? "All Audio Sources" : "VanSounds");
        audioSources->SetActive(false);
        dayNavigation = &engine.CreateObject("Navigation");
        campNavigation = &engine.CreateObject("LabourCampNavigation");
        campNavigation->SetActive(false);
        travel = &engine.CreateObject("TravelScenario");
        travel->SetActive(false);
        hud = &engine.CreateObject("HUD");

        item = &van->AddBehaviour<game::pickPoliceVan>();
        // The item sits on the van itself, so removing it after use would take the van away too.
        item->removeOnUse = false;
        item->PoliceVan = van;
        item->FpsWeapons = weapons;
        item->FpsCam = player.camera;
        item->DriveCamera = driveCamera;
        // The scene's own choices, replaced by the objects found by name when there are any.
        if (options.withCrosshair)
            item->HandGuiObject = &engine.CreateObject("SceneCrosshair");
        else
            item->HandGuiObject = crosshair;
        if (options.withAudioSources)
            item->EngineAudioSource = &engine.CreateObject("SceneSounds");
        else
            item->EngineAudioSource = audioSources;
        item->navigation = dayNavigation;
        item->labourCampNavigation = campNavigation;
        item->TravelScenario = travel;
        item->UIcanvas = hud;

        // At z 12 the van passes through this volume before it reaches the transfer point, so a
        // stop here would mean the tag was not respected.
        checkpost = &Volume("Checkpost", "Finish", kTransferZ / 2);
        transfer =
            &Volume("TransferPoint", std::string(game::pickPoliceVan::kTransferTag), kTransferZ);

        // The day is written straight into the manager, without going through the saved settings.
        if (options.withDayManager) {
            auto& days = engine.CreateObject("Days");
            dayManager = &days.AddBehaviour<game::DayManager>();
            dayManager->currentLevel = options.day;
        }
    }

    // Looks at the van and uses it as the player's use key would.
    platform::UseResult UseVan() {
        // The van's box is 2 high, so 1 above its position is the middle of its body.
        player.controller->LookAt(van->GetTransform().Position() + glm::vec3(0, 1, 0));
        return player.use->Use();
    }

    // Full throttle until the van stops at the transfer point, or `seconds` pass.
    void DriveToTransfer(double seconds = 10.0) {
        controller->SetInput(1, 0, 0);
        // The limit ends the loop when the van never arrives. Callers have to check the item's
        // state to tell an arrival from a timeout.
        const double until = engine_.GetTime().realTime + seconds;
        while (item->State() == game::pickPoliceVan::VanState::Driving &&
               engine_.GetTime().realTime < until)
            engine_.Advance();
    }

    platform::SceneObject& PlayerObject() const { return *player.player; }
    glm::vec3 PlayerPosition() const { return player.player->GetTransform().Position(); }
    glm::vec3 VanPosition() const { return van->GetTransform().Position(); }

    platform::PhysicsWorld& physics;
    platform::RemoteConfigService& remote;
    platform::PlayerRig player;
    platform::SceneObject* weapons = nullptr;
    platform::SceneObject* van = nullptr;
    platform::RigidBody* body = nullptr;
    platform::VehicleController* controller = nullptr;
    platform::SceneObject* driveCamera = nullptr;
    platform::SceneObject* crosshair = nullptr;
    platform::SceneObject* audioSources = nullptr;
    platform::SceneObject* dayNavigation = nullptr;
    platform::SceneObject* campNavigation = nullptr;
    platform::SceneObject* travel = nullptr;
    platform::SceneObject* hud = nullptr;
    platform::SceneObject* checkpost = nullptr;
    platform::SceneObject* transfer = nullptr;
    game::pickPoliceVan* item = nullptr;
    // The one pointer here that can stay null, when the world is built without a day manager.
    game::DayManager* dayManager = nullptr;

  private:
    // Returns the system already in the engine if there is one, so the world can be built into a
    // fixture that has set up its own.
    template <class T>
    static T& Install(platform::Engine& engine) {
        if (auto* existing = engine.GetSystem<T>())
            return *existing;
        return engine.AddSystem<T>(engine);
    }

    platform::SceneObject& Solid(const std::string& name, glm::vec3 position, glm::vec3 size) {
        auto& o = engine_.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddBehaviour<platform::Collider>(platform::BoxShape{size});
        return o;
    }

    // A volume across the van's road, `z` ahead.
    platform::SceneObject& Volume(const std::string& name, const std::string& tag, float z) {
        auto& o = engine_.CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition({0, 1, z});
        // The box is 8 wide and reaches from the ground to height 2, so a van 2 wide cannot miss
        // it by drifting a little to the side.
        o.AddBehaviour<platform::Collider>(platform::BoxShape{{8, 2, 1}}, true);
        return o;
    }
};

}  // namespace inspection_test
