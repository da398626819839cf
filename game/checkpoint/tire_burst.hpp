#pragma once
// A tyre that can be shot until it bursts: a puff of particles, a bang, and whatever it hid
// (`ContrabandFound`) shows. The tyre's own object goes once the puff has died out.
//
// Whatever the scene wires to deliver hits sends ApplyDamage to it; the player's weapons send it
// up the parent chain of the collider they hit, so a tyre with its own collider takes their shots.
// Needs, on its own object and all optional: a ParticleEffect (the puff), an AudioSource (the
// bang), a Shape (the tyre as drawn) and a box Collider (what shots hit).

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class ParticleEffect;
class SceneObject;
class Transform;
}  // namespace platform

namespace game {

class TireBurst : public platform::Behaviour {
  public:
    // Registers the operation ApplyDamage (damage).
    TireBurst();

    // --- Set in the scene ----------------------------------------------------------------------
    float hitPoints = 150.0f;
    platform::Ref<platform::SceneObject> ContrabandFound;  // shown when the tyre bursts

    // Main thread: takes the particle effect on the tyre's own object.
    void OnStart() override;

    // Lowers `hitPoints` by `damage`; the hit that takes them to 0 or below bursts the tyre. Later
    // hits only lower them further. Main thread (a shot, a bound event, the console's `call`).
    void ApplyDamage(float damage);

    bool Broken() const { return broken; }

  private:
    // While broken, every 0.1 s: frees the decals and arrows stuck in the tyre, and destroys the
    // tyre once its particles have died out.
    platform::Routine Release();
    void Burst();

    bool broken = false;
    platform::Ref<platform::ParticleEffect> breakParticles;
    platform::Transform* myTransform = nullptr;
    bool tookParticles_ = false;
};

}  // namespace game
