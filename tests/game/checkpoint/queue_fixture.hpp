#pragma once
// A checkpoint for the vehicle queue: the lever with its box volume and animation controller, the
// barrier's controller, the stop point 10 units ahead of the first vehicle and the approved end
// point beyond it, vehicles in a line along +Z (each a kinematic body with a disabled path mover on
// its return route and an occupant with a driver), a player tagged "Player" standing in the lever's
// volume, the ad controller with its reporter, a day manager and the remote switches. The trace of
// the run is kept in a temporary folder, so that a test can read events of every kind in order.

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "ads/ad_controller.hpp"
#include "game/checkpoint/character_exit.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/session/day_manager.hpp"
#include "platform/animation/animation_system.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/trace_writer.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/ad_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace queue_test {

using platform::SceneObject;

struct Vehicle {
    SceneObject* root = nullptr;
    platform::RigidBody* body = nullptr;
    platform::PathMover* mover = nullptr;
    game::CharacterExit* occupant = nullptr;
    SceneObject* driver = nullptr;
    glm::vec3 Position() const { return root->GetTransform().Position(); }
};

class QueueFixture : public testing_support::AdFixture {
  protected:
    static constexpr int kFramesPerSecond = 50;
    static constexpr glm::vec3 kStop{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kApproved{0.0f, 0.0f, 30.0f};
    static constexpr glm::vec3 kLever{-6.0f, 0.0f, 0.0f};
    static constexpr float kSpacing = 6.0f;

    explicit QueueFixture(int vehicleCount = 3)
        : physics(engine.AddSystem<platform::PhysicsWorld>(engine)),
          input(engine.AddSystem<platform::Input>(engine)),
          audio(engine.AddSystem<platform::AudioSystem>()),
          remote(engine.AddSystem<platform::RemoteConfigService>(engine)) {
        engine.AddSystem<platform::AnimationSystem>();
        engine.SetFrameTime(1.0 / kFramesPerSecond);
        engine.SetTrace(std::make_shared<platform::TraceWriter>(TracePath().string()));
        adRequests =
            controller.onShowAd.AddListener([this](ads::AdType type) { shownAds.push_back(type); });

        vehicles.reserve(16);  // AddVehicle hands out references into it
        auto batch = engine.BeginBatch();
        dayManager = &engine.CreateObject("DayManager").AddBehaviour<game::DayManager>();
        dayManager->currentLevel = 2;
        stop = &Make("StopPoint", kStop);
        approved = &Make("ApprovedEndPoint", kApproved);
        barrier = &Make("Barrier", {2.0f, 0.0f, 2.0f});
        barrier->AddBehaviour<platform::Animator>().Setup(Parameters({"open", "close"}));
        lever = &Make("Lever", kLever);
        leverAnimator = &lever->AddBehaviour<platform::Animator>();
        leverAnimator->Setup(Parameters({"Pull"}));
        speaker = &lever->AddBehaviour<platform::AudioSource>();
        handle = &Make("HandleTrigger", {}, lever);
        zone = &handle->AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(3.0f)}, true);
        queue = &handle->AddBehaviour<game::TriggerPlayAnimator>();
        queue->animator = leverAnimator;
        queue->Barrier = barrier;
        queue->endPoint = stop;
        queue->approvedEndPoint = approved;
        queue->handleTrigger = handle;
        queue->audio = speaker;
        queue->audioClip = "lever_pull";
        for (int scenario = 2; scenario <= 4; ++scenario) {
            auto& object = Make("ExitScenario" + std::to_string(scenario), {-20.0f, 0.0f, 0.0f});
            auto& occupant = object.AddBehaviour<game::CharacterExit>();
            occupant.character = &Make("Traveller", {}, &object);
            occupant.SetEnabled(false);
            scenarios.push_back(&object);
        }
        queue->ExitScenario2 = scenarios[0];
        queue->ExitScenario3 = scenarios[1];
        queue->ExitScenario4 = scenarios[2];
        for (int i = 0; i < vehicleCount; ++i)
            AddVehicle(kStop - glm::vec3(0.0f, 0.0f, 10.0f + kSpacing * static_cast<float>(i)));
        player = &Make("Player", kLever);
        player->SetTag("Player");
        player->AddBehaviour<platform::RigidBody>().SetKinematic(true);
        player->AddBehaviour<platform::Collider>(platform::SphereShape{0.25f});
    }

    // A vehicle at the end of the queue. Its return route turns into the other lane and back.
    Vehicle& AddVehicle(glm::vec3 position) {
        Vehicle v;
        const std::string name = "Vehicle" + std::to_string(vehicles.size() + 1);
        v.root = &Make(name, position);
        v.root->SetTag("Car");
        v.body = &v.root->AddBehaviour<platform::RigidBody>();
        v.body->SetKinematic(true);
        v.root->AddBehaviour<platform::Collider>(platform::BoxShape{{1.8f, 1.0f, 4.2f}});
        v.driver = &Make("Driver", {}, v.root);
        v.occupant = &v.root->AddBehaviour<game::CharacterExit>();
        v.occupant->character = v.driver;
        v.mover = &v.root->AddBehaviour<platform::PathMover>();
        v.mover->speed = 6.0f;
        for (glm::vec3 point : {glm::vec3(-3.0f, 0.0f, 3.0f), glm::vec3(-3.0f, 0.0f, -60.0f)})
            v.mover->waypoints.push_back(
                &Make(name + "Route" + std::to_string(v.mover->waypoints.size()), point));
        v.mover->SetEnabled(false);
        queue->vehiclesToDeactivate.push_back(v.root);
        queue->carRigidbody.push_back(v.body);
        queue->characterExits.push_back(v.occupant);
        vehicles.push_back(v);
        return vehicles.back();
    }

    SceneObject& Make(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        auto& o = engine.CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(position);
        return o;
    }

    // An animation controller with only the named bool parameters.
    static platform::AnimatorDefinition Parameters(std::vector<std::string> names) {
        platform::AnimatorDefinition definition;
        for (auto& name : names)
            definition.parameters.push_back(
                platform::AnimatorParameterDefinition::Bool(std::move(name)));
        platform::AnimatorStateDefinition idle;
        idle.name = "Idle";
        idle.loop = true;
        definition.states = {idle};
        return definition;
    }

    void Tap(platform::Key key) {
        input.Press(key);
        input.Release(key);
        Frames(1);
    }
    // The pull: the interact key goes down in the next frame.
    void Pull() { Tap(platform::Key::F); }
    void Seconds(double seconds) {
        Frames(static_cast<int>(std::lround(seconds / engine.FrameTime())));
    }
    // Pulls and runs until the head vehicle waits at the stop point (at most `limit` seconds).
    void PullAndArrive(double limit = 15.0) {
        Pull();
        for (int frame = 0; frame < limit * kFramesPerSecond && !queue->HasReachedEndpoint();
             ++frame)
            Frames(1);
    }
    // The player steps back into the lever's volume (it turns solid while a vehicle approaches,
    // which ends the player's stay in it).
    void ReenterZone() {
        player->GetTransform().SetPosition(kLever + glm::vec3(20.0f, 0.0f, 0.0f));
        Frames(2);
        player->GetTransform().SetPosition(kLever);
        Frames(2);
    }

    // Points the queue at a box of its own away from the lever, so that the lever's volume stays a
    // trigger and the player can pull at any moment (as when he never leaves it).
    void SeparateHandleBox() {
        auto& box = Make("HandleBox", {-30.0f, 0.0f, 0.0f});
        box.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(1.0f)}, true);
        queue->handleTrigger = &box;
    }

    void SetSwitch(const std::string& name, bool on) { remote.SetValue(name, on); }

    std::filesystem::path TracePath() const { return folder / "trace.jsonl"; }
    // Every record of the trace so far, in order.
    std::vector<nlohmann::json> TraceRecords() const {
        std::vector<nlohmann::json> records;
        std::ifstream in(TracePath());
        std::string line;
        while (std::getline(in, line))
            records.push_back(nlohmann::json::parse(line));
        return records;
    }

    bool Active(const Vehicle& v) const { return v.root->ActiveSelf(); }
    std::size_t Played(std::string_view clip) const {
        std::size_t count = 0;
        for (const auto& record : audio.History())
            if (record.clip == clip && record.action == platform::AudioAction::OneShot)
                ++count;
        return count;
    }

    testing_support::TempFolder folder;
    platform::PhysicsWorld& physics;
    platform::Input& input;
    platform::AudioSystem& audio;
    platform::RemoteConfigService& remote;
    std::vector<ads::AdType> shownAds;
    platform::Connection adRequests;

    game::DayManager* dayManager = nullptr;
    SceneObject* stop = nullptr;
    SceneObject* approved = nullptr;
    SceneObject* barrier = nullptr;
    SceneObject* lever = nullptr;
    platform::Animator* leverAnimator = nullptr;
    platform::AudioSource* speaker = nullptr;
    SceneObject* handle = nullptr;
    platform::Collider* zone = nullptr;
    game::TriggerPlayAnimator* queue = nullptr;
    std::vector<SceneObject*> scenarios;
    std::vector<Vehicle> vehicles;
    SceneObject* player = nullptr;
};

}  // namespace queue_test
