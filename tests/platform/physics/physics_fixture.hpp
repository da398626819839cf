#pragma once
// A world with physics, stepped one fixed step per frame, and a recorder that writes every volume
// and contact notification it receives into one shared list, so that tests can compare the order
// across objects with a table.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "tests/support/engine_fixture.hpp"

namespace physics_test {

using Events = std::vector<std::string>;

// Writes "<own object> enter|stay|exit|contact <other collider's object>" lines.
class Recorder : public platform::Behaviour {
  public:
    explicit Recorder(Events& events) : events_(&events) {}
    void OnVolumeEnter(platform::Collider& other) override { Write("enter", other); }
    void OnVolumeStay(platform::Collider& other) override { Write("stay", other); }
    void OnVolumeExit(platform::Collider& other) override { Write("exit", other); }
    void OnContact(const platform::Contact& contact) override {
        Write("contact", *contact.other);
        contacts.push_back(contact);
    }
    std::vector<platform::Contact> contacts;

  private:
    void Write(const char* what, platform::Collider& other) {
        events_->push_back(Object().Name() + " " + what + " " + other.Object().Name());
    }
    Events* events_;
};

class PhysicsFixture : public testing_support::EngineFixture {
  protected:
    PhysicsFixture() : world(engine.AddSystem<platform::PhysicsWorld>(engine)) {
        engine.SetFrameTime(0.02);  // one physics step a frame
    }

    // One physics step; the events it delivered, taken out of `events`.
    Events Step() {
        Frames(1);
        return std::exchange(events, {});
    }

    platform::SceneObject& Make(const std::string& name, glm::vec3 position,
                                platform::SceneObject* parent = nullptr) {
        auto& o = engine.CreateObject(name, parent);
        o.GetTransform().SetLocalPosition(position);
        return o;
    }
    // A static trigger volume: a box of `size` with a recorder.
    platform::Collider& Volume(const std::string& name, glm::vec3 position,
                               glm::vec3 size = glm::vec3(2.0f)) {
        auto& o = Make(name, position);
        auto& c = o.AddBehaviour<platform::Collider>(platform::BoxShape{size}, true);
        o.AddBehaviour<Recorder>(events);
        return c;
    }
    // A kinematic body with a unit sphere collider (solid unless `trigger`) and a recorder.
    platform::Collider& Mover(const std::string& name, glm::vec3 position, bool trigger = false) {
        auto& o = Make(name, position);
        auto& body = o.AddBehaviour<platform::RigidBody>();
        body.SetKinematic(true);
        auto& c = o.AddBehaviour<platform::Collider>(platform::SphereShape{0.5f}, trigger);
        o.AddBehaviour<Recorder>(events);
        return c;
    }

    platform::PhysicsWorld& world;
    Events events;
};

}  // namespace physics_test
