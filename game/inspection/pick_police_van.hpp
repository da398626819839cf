#pragma once
// The police van that carries prisoners to the labour camp. Using the van boards it: the
// first-person view gives way to the van's own camera, its engine starts, the travel sequence and
// the guide to the labour camp appear and the HUD is hidden. Reaching a trigger volume tagged
// "Transfer" ends the drive and hands over to the cut scene placed there; the close control
// (OnCloseBtn) leaves the van and puts the player back on foot where the van stands.
//
// The behaviour sits on the van item, the object with the rigid body and collider that the player
// uses; author the item as the van's root (PoliceVan), so that it travels with the van and
// reaches the transfer volume, and with removeOnUse false, since the close control is bound to it.
//
// States: Parked (controller disabled, player on foot) -> PickUpItem -> Driving (controller and
// engine on, player inactive and carried by the van) -> "Transfer" volume -> Stopped (engine
// killed, player inactive at the van's position). OnCloseBtn leads from any state to Parked.

#include <string>

#include "game/inspection/usable_item.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Collider;
class FirstPersonPlayer;
class SceneObject;
class Transform;
class VehicleController;
}  // namespace platform

namespace game {

class pickPoliceVan : public UsableItem {
  public:
    enum class VanState { Parked, Driving, Stopped };

    static constexpr std::string_view kTransferTag = "Transfer";
    static constexpr std::string_view kCrosshairName = "Crosshair";
    static constexpr std::string_view kAudioSourcesName = "All Audio Sources";

    // Registers the operation OnCloseBtn (and PickUpItem, through UsableItem).
    pickPoliceVan();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> PoliceVan;  // carries the VehicleController
    // The object whose transform carries the player while he is aboard: the van, set on boarding.
    // Empty until the first boarding.
    platform::Ref<platform::SceneObject> carTransform;
    // The player; replaced before the first frame by the player found through the main camera.
    platform::Ref<platform::SceneObject> Officer;
    platform::Ref<platform::SceneObject> FpsWeapons;
    platform::Ref<platform::SceneObject> FpsCam;
    platform::Ref<platform::SceneObject> DriveCamera;
    // The crosshair; replaced before the first frame by the object named "Crosshair" when the
    // scene has one (inactive ones included), kept as set otherwise.
    platform::Ref<platform::SceneObject> HandGuiObject;
    // The driving sounds; replaced like HandGuiObject by the object named "All Audio Sources".
    platform::Ref<platform::SceneObject> EngineAudioSource;
    platform::Ref<platform::SceneObject> navigation;
    platform::Ref<platform::SceneObject> labourCampNavigation;
    platform::Ref<platform::SceneObject> TravelScenario;
    platform::Ref<platform::SceneObject> UIcanvas;
    std::string pickupSound;  // optional
    std::string fullSound;    // optional

    // Boards the van. Main thread, from the use action, a bound control or the console. Refused
    // (a warning, nothing changes) while the player is aboard this van or not on foot for another
    // reason (aboard another vehicle, hidden by a cut scene).
    void PickUpItem() override;
    // Leaves the van, from whichever state. Main thread, from a bound control or the console.
    void OnCloseBtn();

    VanState State() const { return state_; }

    // Before the first frame: finds the crosshair, the sounds and the player; disables the van's
    // controller; the van item stops blocking the player's walking capsule.
    void OnStart() override;
    // Main thread, after the physics step: entering a volume tagged "Transfer" while driving ends
    // the drive. Any other volume, or any other state, does nothing.
    void OnVolumeEnter(platform::Collider& other) override;

  private:
    platform::VehicleController* CarController() const;
    platform::SceneObject* Player() const;
    // Ad and report of boarding and leaving, only when the ad controller exists.
    void ReportBoarding();
    void ReportLeaving();
    // The arrival's and the leaving's common end: the player, at the top of the scene, at the
    // van's origin point.
    void PutPlayerAtVan();
    void ParentPlayerToVan(bool keepWorld);

    platform::Ref<platform::SceneObject> playerObj;
    platform::Ref<platform::FirstPersonPlayer> OfficerComponent;
    platform::Transform* myTransform = nullptr;
    VanState state_ = VanState::Parked;
};

}  // namespace game
