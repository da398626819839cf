#pragma once
// An arrow: it flies as a dynamic body, sticks into the first solid thing it touches (kinematic,
// its box collider a trigger volume, parented to what it hit) and, released when what holds it
// goes away, falls as a usable object tagged "Usable" that can be picked up.
//
// Needs a RigidBody and a box Collider on its own object.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Collider;
class RigidBody;
class SceneObject;

class Arrow final : public Behaviour {
  public:
    static constexpr std::string_view kReleasedTag = "Usable";

    bool falling = false;  // released and not yet landed on something below it

    bool IsFlying() const { return flying_; }
    bool IsStuck() const { return stuckIn_.Get() != nullptr; }
    SceneObject* StuckIn() const { return stuckIn_.Get(); }

    // Detaches the arrow to the top level and shoots it off along `velocity` as a dynamic body
    // with a solid collider, turned to point the way it flies.
    void Launch(glm::vec3 velocity);
    // Stops it in `target`: kinematic and at rest, its box collider a trigger volume, parented to
    // `target` keeping its world pose.
    void StickInto(SceneObject& target);
    // Lets it go: detached to the top level of the scene, its body non-kinematic, its box
    // collider solid, its object tagged "Usable", and `falling` set. Also for an inactive arrow.
    void Release();

    // Main thread, after the physics step: a flying arrow sticks into what it touched; a falling
    // one has landed when it touches something below it other than what it was released from.
    void OnContact(const Contact& contact) override;

  private:
    RigidBody* Body() const;
    Collider* Box() const;

    bool flying_ = false;
    Ref<SceneObject> stuckIn_;
    Ref<SceneObject> releasedFrom_;
};

}  // namespace platform
