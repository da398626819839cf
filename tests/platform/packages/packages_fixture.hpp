#pragma once
// A world for the player and world packages: physics stepped once a frame, the audio history,
// keys, and small pieces of scenery (walls, usable items that record what reached them, trigger
// volumes that record who entered).

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/player_rig.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "tests/support/engine_fixture.hpp"

namespace packages_test {

using Events = std::vector<std::string>;

// A usable item: records "<object> PickUpItem" (and the argument when given one) into a shared
// list. With `takesUser` it declares the user's path as its parameter, otherwise none.
class RecordingItem : public platform::Behaviour {
  public:
    RecordingItem(Events& events, bool takesUser = false) : events_(&events) {
        if (takesUser)
            RegisterOperation("PickUpItem", &RecordingItem::PickUpItemBy);
        else
            RegisterOperation("PickUpItem", &RecordingItem::PickUpItem);
    }
    void PickUpItem() { events_->push_back(Object().Name() + " PickUpItem"); }
    void PickUpItemBy(std::string user) {
        events_->push_back(Object().Name() + " PickUpItem " + user);
    }

  private:
    Events* events_;
};

// Records "<volume> enter|exit <other>" for a trigger volume.
class VolumeRecorder : public platform::Behaviour {
  public:
    explicit VolumeRecorder(Events& events) : events_(&events) {}
    void OnVolumeEnter(platform::Collider& other) override {
        events_->push_back(Object().Name() + " enter " + other.Object().Name());
    }
    void OnVolumeExit(platform::Collider& other) override {
        events_->push_back(Object().Name() + " exit " + other.Object().Name());
    }

  private:
    Events* events_;
};

class PackagesFixture : public testing_support::EngineFixture {
  protected:
    PackagesFixture()
        : input(engine.AddSystem<platform::Input>(engine)),
          world(engine.AddSystem<platform::PhysicsWorld>(engine)),
          audio(engine.AddSystem<platform::AudioSystem>()) {
        engine.SetFrameTime(0.02);  // one physics step a frame
    }

    platform::SceneObject& Make(const std::string& name, glm::vec3 position,
                                platform::SceneObject* parent = nullptr) {
        auto& o = engine.CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        return o;
    }
    // A static solid box.
    platform::Collider& Wall(const std::string& name, glm::vec3 position, glm::vec3 size) {
        return Make(name, position).AddBehaviour<platform::Collider>(platform::BoxShape{size});
    }
    // A static box of 0.4 units with a RecordingItem.
    platform::SceneObject& Item(const std::string& name, glm::vec3 position,
                                bool takesUser = false) {
        auto& o = Make(name, position);
        o.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.4f)});
        o.AddBehaviour<RecordingItem>(events, takesUser);
        return o;
    }
    platform::SceneObject& Volume(const std::string& name, glm::vec3 position, glm::vec3 size) {
        auto& o = Make(name, position);
        o.AddBehaviour<platform::Collider>(platform::BoxShape{size}, true);
        o.AddBehaviour<VolumeRecorder>(events);
        return o;
    }
    // The player at the origin looking along +Z, its eyes at y = 1.6.
    platform::PlayerRig Rig(platform::PlayerRigDefinition definition = {}) {
        return platform::MakePlayerRig(engine, definition);
    }

    platform::Input& input;
    platform::PhysicsWorld& world;
    platform::AudioSystem& audio;
    Events events;
};

}  // namespace packages_test
