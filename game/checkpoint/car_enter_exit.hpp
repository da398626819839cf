#pragma once
// A vehicle the player can get into and drive: F beside it (inside its CarTrigger's volume) gets
// in, G gets out, and the enter and exit buttons do the same. Getting in hides the player, shows
// the seated figure, hands the controls to the vehicle's car controller and plays a short camera
// sequence before the driving camera takes over; getting out shows the leaving figure for the
// same time before the player is back on foot.
//
// The static flags `insideCar` and `outsideCar` are shared by every vehicle, as the scenes expect;
// the keys act only on the vehicle whose own trigger holds the player (or which the player got
// into by key), so F by one vehicle never starts another.
//
// The two camera sequences take 5 s of scaled time each. Starting one ends the other's pending
// step, so getting out within 5 s of getting in (or in again while getting out) never lets the
// older sequence put its cameras or the player back afterwards.

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class SceneObject;
class Transform;
class VehicleController;
}  // namespace platform

namespace game {

class CarEnterExit : public platform::Behaviour {
  public:
    static constexpr double kSequenceSeconds = 5.0;
    static constexpr platform::Key kEnterKey = platform::Key::F;
    static constexpr platform::Key kExitKey = platform::Key::G;

    // Registers the operations EnterCarFunction and ExitCarFunction.
    CarEnterExit();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> EnterText;
    platform::Ref<platform::SceneObject> EnterButton;
    platform::Ref<platform::SceneObject> ExitText;
    platform::Ref<platform::SceneObject> ExitButton;
    platform::Ref<platform::SceneObject> AnimationCamera;
    platform::Ref<platform::SceneObject> CarCamera;
    platform::Ref<platform::SceneObject> playerCamera;
    platform::Ref<platform::SceneObject> playerMain;
    platform::Ref<platform::SceneObject> EnterPlayer;
    platform::Ref<platform::SceneObject> ExitPlayer;
    platform::Ref<platform::SceneObject> carTransform;
    platform::Ref<platform::SceneObject> EnterPlayerPosition;
    platform::Ref<platform::SceneObject> ExitPlayerPosition;

    // The player sits in a vehicle (set and cleared by the keys only); the player stands within a
    // vehicle's CarTrigger volume.
    inline static bool insideCar = false;
    inline static bool outsideCar = false;

    // Main thread, once per frame: F beside this vehicle gets in, then G in it gets out.
    void OnFrame() override;

    // The enter and exit buttons: the sequences without touching `insideCar`.
    void EnterCarFunction();
    void ExitCarFunction();

    // Told by this vehicle's CarTrigger when the player steps into or out of its volume.
    void SetPlayerBeside(bool beside) { playerBeside_ = beside; }
    bool PlayerBeside() const { return playerBeside_; }
    // The player got into this vehicle by key and has not left it by key.
    bool SeatedByKey() const { return seatedByKey_; }
    // The frame in which a key last got the player in or out here (-1: never), so that what reads
    // the keys in the same frame sees them whichever of the two runs first.
    std::int64_t KeyEnterFrame() const { return keyEnterFrame_; }
    std::int64_t KeyExitFrame() const { return keyExitFrame_; }

  private:
    void Enter(bool byKey);
    void Leave(bool byKey);
    platform::VehicleController* Controller() const;
    platform::Routine ShowDrivingCamera();
    platform::Routine PutPlayerBack();
    void EndPendingSequence();

    bool playerBeside_ = false;
    bool seatedByKey_ = false;
    std::int64_t keyEnterFrame_ = -1;
    std::int64_t keyExitFrame_ = -1;
    platform::RoutineHandle pending_;
    // Where the player was in the hierarchy before getting in: put back there on getting out.
    platform::Ref<platform::SceneObject> parentBefore_;
    bool rememberedParent_ = false;
};

}  // namespace game
