#pragma once
// The checkpoint's vehicle queue, on the lever's handle trigger object: the player pulls the lever
// inside its box volume, the barrier opens and the vehicle at the head of the queue drives up to
// the stop point; accept sends it on to the approved end point, reject turns it back along its own
// route, and either way it leaves the queue and the next one waits for the next pull.
//
// Every read of the vehicle lists checks the index: once every vehicle has left, pulls, accepts and
// rejects do nothing, and a vehicle whose object was destroyed or unloaded (a queue kept across
// scene loads) is passed over in each step that would touch it. A removal (the end of an accepted
// drive, or the timer of a reject) notes the head's index when it starts and is dropped when the
// queue has moved on by then, so a second accept or reject never removes the next vehicle.
//
// One queue is registered: a queue that starts while a registered one still exists destroys that
// earlier behaviour (the behaviour, not its scene object) and is not registered itself; the
// registration is left as it was. Either way the queue's scene object is kept across scene loads
// when it is a root: placed inside a day's layout it goes with its scene (see
// KeepAcrossScenesIfRoot).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class Animator;
class AudioSource;
class Collider;
class RigidBody;
class SceneObject;
}  // namespace platform

namespace game {

class CharacterExit;

class TriggerPlayAnimator : public platform::Behaviour {
  public:
    // Seconds of scaled time an accepted vehicle takes to the approved end point, however far.
    static constexpr double kAcceptedDriveSeconds = 2.0;
    // Seconds of scaled time from a reject to the removal of the turned-back vehicle.
    static constexpr double kRejectedRemovalSeconds = 10.0;

    // Registers NextCar, MoveToNextPoint, TakeTurnAndGoBack, DisappearInvoke and Disappear as
    // operations, for the checkpoint's controls, the scheduled removal and the console.
    TriggerPlayAnimator();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Key interactKey = platform::Key::F;
    // The day's vehicles in queue order; a vehicle leaves the queue by being deactivated.
    std::vector<platform::Ref<platform::SceneObject>> vehiclesToDeactivate;
    // Each vehicle's rigid body, in the same order. Its object carries the vehicle's disabled
    // path mover, set up with the return route.
    std::vector<platform::Ref<platform::RigidBody>> carRigidbody;
    // Each vehicle's occupant, in the same order; a missing or empty entry is logged as an error
    // when used.
    std::vector<platform::Ref<CharacterExit>> characterExits;
    // The lever's animation controller (bool "Pull").
    platform::Ref<platform::Animator> animator;
    // Carries an animation controller with the bools "open" and "close".
    platform::Ref<platform::SceneObject> Barrier;
    // The stop point at the checkpoint.
    platform::Ref<platform::SceneObject> endPoint;
    // Where an accepted vehicle drives before it leaves.
    platform::Ref<platform::SceneObject> approvedEndPoint;
    float movementSpeed = 5.0f;     // units per second of the approach
    float stoppingDistance = 0.1f;  // the approach ends this close to endPoint
    // Each carries a CharacterExit that the queue enables as vehicles leave.
    platform::Ref<platform::SceneObject> ExitScenario2;
    platform::Ref<platform::SceneObject> ExitScenario3;
    platform::Ref<platform::SceneObject> ExitScenario4;
    // The lever's handle trigger object: its box volume turns solid while a vehicle approaches.
    platform::Ref<platform::SceneObject> handleTrigger;
    // The lever sound, played once on `audio` at each pull.
    platform::Ref<platform::AudioSource> audio;
    std::string audioClip;

    // The registered queue; reads as empty once its behaviour or object is destroyed.
    inline static platform::Ref<TriggerPlayAnimator> instance;

    // --- Hooks (main thread, called by the engine) ---------------------------------------------
    // The registration rule above; keeps this object across scene loads (a root only).
    void OnStart() override;
    // A pull when the player is inside, the interact key went down and no vehicle is moving; then,
    // while a vehicle is moving (also in the frame of the pull), one frame of its approach.
    void OnFrame() override;
    // The player (tag "Player") entering or leaving this object's volume; others are ignored.
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;
    // A deactivated object leaves the physics world without its volume telling the exit here:
    // the player is forgotten so that a stale "inside" does not outlive the volume.
    void OnDisable() override;

    // --- Operations ----------------------------------------------------------------------------
    // One frame of the approach of the vehicle at the head of the queue: a step towards endPoint
    // of movementSpeed times the frame's scaled time, never longer than the distance left, until
    // it is within stoppingDistance; there it stops (kinematic, at rest) and waits.
    void NextCar();
    // Accept: an interstitial when the remote switch "Accepted_Car_Ad_Active" is on, the report
    // "Accepted_Car_Documents", the driver re-boards, and the vehicle drives on to
    // approvedEndPoint in kAcceptedDriveSeconds and leaves the queue.
    void MoveToNextPoint();
    // Reject: an interstitial when "Reject_Car_Ad_Active" is on, the report
    // "Rejected_Car_Documents", the driver re-boards, the vehicle's path mover takes it back and it
    // leaves the queue kRejectedRemovalSeconds later.
    void TakeTurnAndGoBack();
    // The scheduled removal of a rejected vehicle: Disappear(), unless the queue has moved on
    // since that reject.
    void DisappearInvoke();
    // Reports "Car_Disappear" followed by the index, and removes the vehicle at the head.
    void Disappear();

    bool IsPlayerInside() const { return isPlayerInside; }
    bool IsMoving() const { return isMoving; }
    bool HasReachedEndpoint() const { return hasReachedEndpoint; }
    std::int32_t CurrentCarIndex() const { return currentCarIndex; }
    // Vehicles in the queue's lists (vehiclesToDeactivate).
    std::int32_t VehicleCount() const;

  private:
    struct PendingRemoval {
        std::int32_t carIndex;
        double due;  // scaled time at which its DisappearInvoke runs
    };

    void PullLever();
    void Disappear(std::int32_t carIndex);
    void MoveThroughWaypointsForRejectedCar(std::int32_t carIndex);
    platform::Routine MoveToNextPointRoutine(glm::vec3 targetPosition);

    // True when `index` names a vehicle of the lists; otherwise warns that `step` is skipped.
    bool HasVehicle(std::int32_t index, const char* step) const;
    platform::RigidBody* BodyAt(std::int32_t index) const;
    std::string VehicleName(std::int32_t index) const;
    // The occupant at the head of the queue, or nullptr after logging the error the Part's
    // missing entry calls for.
    CharacterExit* OccupantAtHead() const;
    void SetHandleTrigger(bool isTrigger);
    void EnableExitScenario(const platform::Ref<platform::SceneObject>& scenario,
                            const char* field);
    // Asks the ad controller for an interstitial when `adSwitch` is on, then reports `event`;
    // nothing without the ad controller.
    void AdAndReport(const char* adSwitch, const char* event);
    std::int32_t CurrentDay() const;

    bool isPlayerInside = false;
    bool isMoving = false;
    bool hasReachedEndpoint = false;
    std::int32_t currentCarIndex = 0;
    std::vector<PendingRemoval> pendingRemovals_;
    // Warnings that would otherwise repeat every frame of an approach.
    std::int32_t warnedAbsent_ = -1;
    bool warnedHandle_ = false;
    mutable bool warnedNoDay_ = false;
};

}  // namespace game
