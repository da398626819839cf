#pragma once
// The first-person player: a walking capsule moved kinematically (toward a walk target, by the
// input axes, or teleported), its view (yaw on the object, pitch on the view alone), hit points
// and hunger with their change events, and death with an optional restart of the scene.
//
// Its object is the player's feet: the view sits `eyeHeight` above it. It expects a kinematic
// RigidBody and a capsule Collider on the same object (PlayerRig makes them). Walking stops short
// of solid colliders in the way and slides along them; trigger volumes, the player's own
// colliders and colliders told to ignore the capsule (PhysicsWorld::IgnoreCollision) do not
// block. Rays sample the capsule's round side, so round a convex corner it may cut in by a few
// hundredths of a unit. Walking keeps the player's height: there is no gravity, stepping or
// falling. Without a PhysicsWorld the player still walks, through everything.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/physics/ray_hit.hpp"

namespace platform {

class Collider;
class Engine;
class PhysicsWorld;
class PlayerWeapons;
class RigidBody;

enum class WalkState {
    Idle,     // never walked, or stopped by StopWalking, a teleport or death
    Walking,  // on the way to the walk target
    Arrived,  // within arriveDistance of the target (horizontally)
    Blocked   // made no headway for blockedAfter seconds and gave up
};

class FirstPersonPlayer final : public Behaviour {
  public:
    // Registers the operations ApplyDamage (amount), HealPlayer (amount, feedback), UpdateHunger
    // (amount), Teleport (x, y, z), Turn (degrees), StopWalking and RestartScene.
    FirstPersonPlayer();

    // --- Set in the scene ----------------------------------------------------------------------
    float walkSpeed = 4.0f;        // units per second, walking to a target or by the axes
    float arriveDistance = 0.05f;  // horizontal distance at which a walk target counts as reached
    double blockedAfter = 1.0;     // seconds without headway after which a walk gives up
    float eyeHeight = 1.6f;        // the view's height above the object's origin
    float lookSensitivity = 0.1f;  // degrees per pixel of the input's look delta
    bool inputEnabled = true;      // the input axes walk and the look delta turns the player
    bool usePlayerHunger = true;   // hunger rises with time and starving hurts
    double hungerInterval = 10.0;  // seconds of scaled time between hunger ticks
    float hungerPerTick = 1.0f;    // hunger gained each tick
    // Hit points lost each tick while hunger is at its maximum; 0 (the default) never starves.
    float starvationDamage = 0.0f;
    float maximumHungerPoints = 100.0f;
    // The restart flag: when the player dies with it set, the current scene is loaded again
    // restartDelay seconds later (if the flag is still set then).
    bool restartOnDeath = true;
    double restartDelay = 3.0;
    // Optional clips, played at the player through PositionalSound.
    std::string hurtSound;
    std::string healSound;
    std::string deathSound;

    // --- Health and hunger ---------------------------------------------------------------------
    float HitPoints() const { return hitPoints_; }
    float MaximumHitPoints() const { return maximumHitPoints_; }
    // Clamped to 0..maximum; a value above 0 brings a dead player back. Not finite: refused.
    void SetHitPoints(float hitPoints);
    // Also lowers the hit points to the new maximum when they are above it. Must be above 0.
    void SetMaximumHitPoints(float maximum);
    // Lowers the hit points by `amount` (>= 0); reaching 0 kills the player. A dead player takes
    // no more damage.
    void ApplyDamage(float amount);
    // Raises the hit points by `amount` (>= 0), up to the maximum; `withFeedback` also plays
    // healSound. A dead player is not healed.
    void HealPlayer(float amount, bool withFeedback);
    bool IsDead() const { return dead_; }

    float HungerPoints() const { return hungerPoints_; }
    bool UsesHunger() const { return usePlayerHunger; }
    // Changes hunger by `amount` (negative to feed), clamped to 0..maximumHungerPoints.
    void UpdateHunger(float amount);

    // Each raised after the value changed (not when a change leaves it equal), on the main
    // thread, with the new value. Listeners may change the player again; that raises again.
    BoundEvent<float> onHitPointsChanged;
    BoundEvent<float> onHungerChanged;
    // Raised once when the hit points reach 0.
    BoundEvent<> onDeath;

    // --- Motion --------------------------------------------------------------------------------
    // Walks to `target` on the player's own height, turning to face the way it walks, one step
    // every physics step. Replaces any earlier target.
    void WalkTo(glm::vec3 target);
    void StopWalking();
    WalkState GetWalkState() const { return walkState_; }
    bool IsWalking() const { return walkState_ == WalkState::Walking; }
    glm::vec3 WalkTarget() const { return walkTarget_; }
    // Puts the player's feet at `position` at once (a teleport, not a motion) and stops walking.
    void Teleport(glm::vec3 position);
    void Teleport(float x, float y, float z) { Teleport({x, y, z}); }

    // Turns the player about the world's up axis by `degrees` (positive turns right).
    void Turn(float degrees);
    // Turns the player and tilts the view so that the view looks at `point`.
    void LookAt(glm::vec3 point);
    // Degrees: yaw 0 looks along +Z, 90 along +X; pitch positive looks up, kept within +-85.
    float Yaw() const;
    float Pitch() const { return pitch_; }
    void SetLook(float yawDegrees, float pitchDegrees);

    glm::vec3 ViewOrigin() const;
    glm::quat ViewRotation() const;
    glm::vec3 ViewDirection() const;

    // The first collider along the view within `distance` on `layerMask`, passing through the
    // player's own colliders (trigger volumes are not hit); nothing without a PhysicsWorld.
    std::optional<RayHit> CastView(float distance, std::uint32_t layerMask = kAllLayers) const;

    // The walking capsule: the first capsule Collider on the player's object.
    Collider* Capsule() const;
    // The weapons: a PlayerWeapons on the player's object or below it.
    PlayerWeapons* Weapons() const;

    // The main camera's CameraControl's player (see CameraControl); nullptr at any missing link.
    static FirstPersonPlayer* FindThroughMainCamera(const Engine& engine);

    // Loads the current scene again while the restart flag is set (scheduled after death).
    void RestartScene();

    // Main thread. OnPhysicsStep moves the player one step; OnFrame turns it by the look delta
    // and ticks hunger.
    void OnPhysicsStep() override;
    void OnFrame() override;

  private:
    glm::vec3 CurrentPosition() const;
    void MoveTo(glm::vec3 position);
    glm::vec3 Resolve(glm::vec3 from, glm::vec3 move) const;
    // What every cast of one step shares, looked up once for the step.
    struct StepCasts {
        PhysicsWorld& world;
        const Collider& capsule;
        std::function<bool(const Collider&)> skip;  // WalksThrough
    };
    // How far the capsule may go from `from` along `direction` (unit, flat), up to `length`;
    // `normal` is set to the surface that limits it, when one does.
    float Allowed(const StepCasts& casts, glm::vec3 from, glm::vec3 direction, float length,
                  glm::vec3& normal) const;
    // What the walking casts look past: the player's own colliders, and those told to ignore
    // the capsule.
    bool WalksThrough(const Collider& collider, const PhysicsWorld& world,
                      const Collider& capsule) const;
    // Whether anything the walking casts could meet lies within `reach` ahead of `from`, `width`
    // to either side, between the heights `low` and `high` above it.
    bool SomethingAround(const StepCasts& casts, glm::vec3 from, glm::vec3 direction, float reach,
                         float width, float low, float high) const;
    std::optional<RayHit> CastBody(const StepCasts& casts, glm::vec3 from, glm::vec3 direction,
                                   float distance) const;
    void SetHitPointsInternal(float value);
    void PlaySound(const std::string& clip) const;

    float hitPoints_ = 100.0f;
    float maximumHitPoints_ = 100.0f;
    float hungerPoints_ = 0.0f;
    double hungerClock_ = 0.0;
    bool dead_ = false;
    float pitch_ = 0.0f;
    WalkState walkState_ = WalkState::Idle;
    glm::vec3 walkTarget_{0.0f};
    double stalledFor_ = 0.0;
};

}  // namespace platform
