#pragma once
// A road barrier that breaks apart when a vehicle (tagged "Car") drives into its trigger volume:
// its own renderers go out and a broken copy, made of pieces with rigid bodies, takes its place,
// blown apart from where the vehicle is. The barrier's collider and trigger stay, so every further
// vehicle that drives in makes one more broken copy.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.hpp"

namespace game {

class DestructibleBarrier : public platform::Behaviour {
  public:
    static constexpr std::string_view kVehicleTag = "Car";
    static constexpr float kExplosionForce = 200.0f;
    static constexpr float kExplosionRadius = 5.0f;
    static constexpr float kUpwardsModifier = 10.0f;

    // Registers the operation Explode (x, y, z).
    DestructibleBarrier();

    // Set in the scene: the template of the broken barrier.
    std::string DestructibleTemplate;

    // Main thread, after the physics step: a vehicle entering breaks the barrier from where it is.
    void OnVolumeEnter(platform::Collider& other) override;

    // Hides every renderer that shows on the barrier and its children, makes a copy of
    // DestructibleTemplate at the barrier's position and rotation, and pushes every active rigid
    // body of the copy away from `origin` (explosion force 200, radius 5, upwards modifier 10).
    // A template that cannot be made is a logged error; the barrier is still hidden.
    void Explode(glm::vec3 origin);

    // Broken copies made so far.
    int Copies() const { return copies_; }

  private:
    int copies_ = 0;
};

}  // namespace game
