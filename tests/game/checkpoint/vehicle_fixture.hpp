#pragma once
// A world for the behaviours on vehicles: physics (one fixed step a frame), input, animation and
// sound, a player tagged "Player" that trigger volumes notice, and drivers whose animation
// controllers have the triggers "Exit" and "Driving".

#include <cmath>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animation_system.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "tests/support/engine_fixture.hpp"

namespace vehicle_test {

using platform::Key;
using platform::SceneObject;

// Degrees between two rotations, the short way.
inline float DegreesBetween(glm::quat a, glm::quat b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(d > 1.0f ? 1.0f : d));
}

class VehicleFixture : public testing_support::EngineFixture {
  protected:
    static constexpr int kFramesPerSecond = 50;

    VehicleFixture()
        : physics(engine.AddSystem<platform::PhysicsWorld>(engine)),
          input(engine.AddSystem<platform::Input>(engine)),
          audio(engine.AddSystem<platform::AudioSystem>()) {
        engine.AddSystem<platform::AnimationSystem>();
        engine.SetFrameTime(1.0 / kFramesPerSecond);
    }

    SceneObject& Make(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        auto& o = engine.CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(position);
        return o;
    }

    // A static box trigger volume on `object`.
    platform::Collider& AddVolume(SceneObject& object, glm::vec3 size = glm::vec3(3.0f)) {
        return object.AddBehaviour<platform::Collider>(platform::BoxShape{size}, true);
    }

    // A kinematic body with a small sphere, so that static trigger volumes notice it. The volumes
    // hear of it after the next frame.
    SceneObject& MakeMover(const std::string& name, const std::string& tag, glm::vec3 position) {
        auto& o = Make(name, position);
        o.SetTag(tag);
        o.AddBehaviour<platform::RigidBody>().SetKinematic(true);
        o.AddBehaviour<platform::Collider>(platform::SphereShape{0.25f});
        return o;
    }
    SceneObject& MakePlayer(glm::vec3 position) {
        player = &MakeMover("Player", "Player", position);
        return *player;
    }
    // Moves the player and runs the frame whose physics step tells the volumes.
    void MovePlayer(glm::vec3 position) {
        player->GetTransform().SetPosition(position);
        Frames(1);
    }

    // Taps `key` and runs the frame in which it goes down.
    void Tap(Key key) {
        input.Press(key);
        input.Release(key);
        Frames(1);
    }
    void Seconds(double seconds) {
        Frames(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
    }

    // A driver whose controller goes Seated -(Exit)-> GetOut -> Standing, and to Seated on Driving.
    SceneObject& MakeDriver(const std::string& name, SceneObject* parent, glm::vec3 position = {}) {
        auto& driver = Make(name, position, parent);
        auto state = [](std::string stateName, double length, bool loop) {
            platform::AnimatorStateDefinition s;
            s.name = std::move(stateName);
            s.length = length;
            s.loop = loop;
            return s;
        };
        auto transition = [](std::string from, std::string to, std::string trigger) {
            platform::AnimatorTransitionDefinition t;
            t.from = std::move(from);
            t.to = std::move(to);
            if (trigger.empty())
                t.hasExitTime = true;
            else
                t.conditions = {platform::AnimatorCondition::Triggered(std::move(trigger))};
            t.canTransitionToSelf = t.from == platform::kAnyState;
            return t;
        };
        platform::AnimatorDefinition definition;
        definition.parameters = {platform::AnimatorParameterDefinition::Trigger("Exit"),
                                 platform::AnimatorParameterDefinition::Trigger("Driving")};
        definition.states = {state("Seated", 1.0, true), state("GetOut", 0.5, false),
                             state("Standing", 1.0, true)};
        definition.transitions = {transition(platform::kAnyState, "GetOut", "Exit"),
                                  transition("GetOut", "Standing", ""),
                                  transition(platform::kAnyState, "Seated", "Driving")};
        driver.AddBehaviour<platform::Animator>().Setup(definition);
        return driver;
    }
    static std::string StateOf(const SceneObject& driver) {
        return driver.GetBehaviour<platform::Animator>()->CurrentStateName();
    }

    // One-shots of `clip` in the sound history.
    std::size_t Played(std::string_view clip) const {
        std::size_t count = 0;
        for (const auto& record : audio.History())
            if (record.clip == clip && record.action == platform::AudioAction::OneShot)
                ++count;
        return count;
    }
    std::size_t Logged(std::string_view text) const { return log->CountOf(text); }
    std::size_t Warnings() const { return log->Texts(platform::LogLevel::Warning).size(); }

    platform::PhysicsWorld& physics;
    platform::Input& input;
    platform::AudioSystem& audio;
    SceneObject* player = nullptr;
};

}  // namespace vehicle_test
