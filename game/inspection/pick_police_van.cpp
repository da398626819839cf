/*
 * Moves the player between walking and driving by switching scene objects, parenting the player to
 * the van and turning the vehicle controller on or off. OnStart resolves the player and leaves the
 * controller disabled; PickUpItem boards, OnVolumeEnter stops the drive at the transfer volume,
 * and OnCloseBtn returns to walking. state_ guards boarding and arrival, and carTransform, set on
 * boarding, tells the later steps which object carries the player.
 */
#include "game/inspection/pick_police_van.hpp"

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "game/inspection/item_removal.hpp"
#include "game/session/day_manager.hpp"
#include "game/session/player_lookup.hpp"
#include "game/session/remote_switch.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace game {

namespace {

// Objects the van switches on and off are scene data; a missing one skips its step.
void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (auto* o = object.Get())
        o->SetActive(active);
}

}  // namespace

pickPoliceVan::pickPoliceVan() {
    RegisterField("PoliceVan", &pickPoliceVan::PoliceVan);
    RegisterField("carTransform", &pickPoliceVan::carTransform);
    RegisterField("Officer", &pickPoliceVan::Officer);
    RegisterField("FpsWeapons", &pickPoliceVan::FpsWeapons);
    RegisterField("FpsCam", &pickPoliceVan::FpsCam);
    RegisterField("DriveCamera", &pickPoliceVan::DriveCamera);
    RegisterField("HandGuiObject", &pickPoliceVan::HandGuiObject);
    RegisterField("EngineAudioSource", &pickPoliceVan::EngineAudioSource);
    RegisterField("navigation", &pickPoliceVan::navigation);
    RegisterField("labourCampNavigation", &pickPoliceVan::labourCampNavigation);
    RegisterField("TravelScenario", &pickPoliceVan::TravelScenario);
    RegisterField("UIcanvas", &pickPoliceVan::UIcanvas);
    RegisterField("pickupSound", &pickPoliceVan::pickupSound);
    RegisterField("fullSound", &pickPoliceVan::fullSound);
    RegisterOperation("OnCloseBtn", &pickPoliceVan::OnCloseBtn);
}

// Looked up anew on each call, so callers must handle null both for an unset van and for a van
// without a controller.
platform::VehicleController* pickPoliceVan::CarController() const {
    auto* van = PoliceVan.Get();
    return van ? van->GetBehaviour<platform::VehicleController>() : nullptr;
}

platform::SceneObject* pickPoliceVan::Player() const {
    return playerObj.Get();
}

void pickPoliceVan::OnStart() {
    auto& engine = GetEngine();
    // The crosshair and the sound object wait inactive for the van, so the search includes
    // inactive objects; without one the scene's own choice stands.
    if (auto* crosshair = engine.FindByName(kCrosshairName, true))
        HandGuiObject = crosshair;
    else
        LogWarning("pickPoliceVan of '" + Object().Path() +
                   "': no object named \"Crosshair\"; keeping the scene's crosshair");

    if (auto* controller = CarController())
        controller->SetEnabled(false);
    else
        LogWarning("pickPoliceVan of '" + Object().Path() + "': the van has no car controller");

    myTransform = &GetTransform();
    const ItemUser user = LookUpPlayer();
    // A player found by the lookup replaces the one set in the scene. If the lookup fails, the
    // scene's Officer is kept and its FirstPersonPlayer is read from that object.
    if (user) {
        Officer = user.playerObj;
        OfficerComponent = user.officer;
    } else if (auto* officer = Officer.Get()) {
        OfficerComponent = officer->GetBehaviour<platform::FirstPersonPlayer>();
    }
    // Copied after the choice above, so both references name the same player; Player() reads
    // playerObj from here on.
    playerObj = Officer;

    if (auto* sounds = engine.FindByName(kAudioSourcesName, true))
        EngineAudioSource = sounds;
    else
        LogWarning("pickPoliceVan of '" + Object().Path() +
                   "': no object named \"All Audio Sources\"; keeping the scene's sounds");
}

void pickPoliceVan::ReportBoarding() {
    auto* controller = ads::LiveAdController();
    // Without an ad controller the whole report is skipped, the analytics event included, not just
    // the ad.
    if (!controller)
        return;
    // The remote switch governs the ad alone; the report below goes out whether or not an ad was
    // shown.
    if (RemoteSwitch(GetEngine(), "Enter_Prison_Van_Ad_Active"))
        controller->ShowAd(ads::AdType::INTERSTITIAL);
    const DayManager* days = DayManager::instance.Get();
    if (!days) {
        LogWarning("pickPoliceVan: no day manager; EnterPoliceVan is not reported");
        return;
    }
    if (auto* reporter = ads::LiveReporter())
        reporter->EnterPoliceVan(days->currentLevel);
    // The level comes straight before the text, so level 3 logs "3Entered_police_Van". The line is
    // written even when there is no live reporter.
    LogInfo(std::to_string(days->currentLevel) + "Entered_police_Van");
}

void pickPoliceVan::ReportLeaving() {
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    if (RemoteSwitch(GetEngine(), "Exit_Prison_Van_Ad_Active"))
        controller->ShowAd(ads::AdType::INTERSTITIAL);
    const DayManager* days = DayManager::instance.Get();
    if (!days) {
        LogWarning("pickPoliceVan: no day manager; ExitPoliceVan is not reported");
        return;
    }
    if (auto* reporter = ads::LiveReporter())
        reporter->ExitPoliceVan(days->currentLevel);
}

void pickPoliceVan::ParentPlayerToVan(bool keepWorld) {
    auto* player = Player();
    auto* car = carTransform.Get();
    // If either side is missing, the player's present parent is left as it is.
    if (player && car)
        player->GetTransform().SetParent(&car->GetTransform(), keepWorld);
}

void pickPoliceVan::PutPlayerAtVan() {
    auto* player = Player();
    auto* car = carTransform.Get();
    if (!player || !car)
        return;
    // The player is detached before being moved, so the position given next is applied to an
    // object at the top of the scene that no longer follows the van.
    player->GetTransform().SetParent(nullptr, true);
    MovePlayerTo(*player, car->GetTransform().Position());
}

void pickPoliceVan::PickUpItem() {
    if (state_ != VanState::Parked) {
        LogWarning("pickPoliceVan of '" + Object().Path() +
                   "': the player is already aboard; leave through the close control first");
        return;
    }
    // A missing player passes this test, and boarding goes on without one because the later steps
    // check for null themselves.
    if (auto* player = Player(); player && !player->ActiveInHierarchy()) {
        LogWarning("pickPoliceVan of '" + Object().Path() +
                   "': the player is not on foot; boarding refused");
        return;
    }

    // Both refusals come earlier, so a rejected attempt shows no ad and sends no report.
    ReportBoarding();

    // A kinematic body ignores forces, so it must be released before the van can be driven by
    // physics. OnCloseBtn makes it kinematic again.
    if (auto* body = Object().GetBehaviour<platform::RigidBody>())
        body->SetKinematic(false);

    SetActive(FpsWeapons, false);
    SetActive(navigation, false);
    SetActive(labourCampNavigation, true);

    // With PoliceVan unset, a carTransform from the scene stays in use as the carrier.
    if (PoliceVan)
        carTransform = PoliceVan;
    ParentPlayerToVan(true);

    if (auto* controller = CarController()) {
        // The controller is enabled before its engine starts; arrival and leaving go the other
        // way, killing the engine before disabling it.
        controller->SetEnabled(true);
        controller->StartEngine();
    }
    SetActive(EngineAudioSource, true);
    SetActive(TravelScenario, true);

    ParentPlayerToVan(true);
    // The player is deactivated once attached to the van, so he travels with it unseen. This also
    // makes another van's on-foot check refuse him.
    if (auto* player = Player())
        player->SetActive(false);

    SetActive(DriveCamera, true);
    SetActive(FpsCam, false);
    SetActive(HandGuiObject, false);
    SetActive(UIcanvas, false);
    state_ = VanState::Driving;

    PlayItemSound(pickupSound);
    // The player has been parented to the van by now, so when the item is the van's root this
    // check finds him below it and the item is kept.
    if (removeOnUse && CarriesPlayer(Object(), Player()))
        LogError("pickPoliceVan of '" + Object().Path() +
                 "': not destroying the van item with the player inside it; author it with "
                 "removeOnUse false");
    else
        RemoveIfUsedUp();
    PlayItemSound(fullSound);
}

void pickPoliceVan::OnVolumeEnter(platform::Collider& other) {
    // The state test makes arrival happen once per drive: after the first "Transfer" volume the
    // state is Stopped, and further ones are ignored.
    if (other.Tag() != kTransferTag || state_ != VanState::Driving)
        return;
    LogInfo("FinalCutScene....Chal raha ha");
    SetActive(TravelScenario, false);
    SetActive(DriveCamera, false);

    // Whatever pose this leaves is temporary, since PutPlayerAtVan below detaches the player and
    // sets his final position.
    ParentPlayerToVan(false);

    auto* controller = CarController();
    if (controller)
        controller->KillEngine();
    SetActive(EngineAudioSource, false);
    if (controller)
        controller->SetEnabled(false);

    PutPlayerAtVan();
    // The player stays inactive and the first-person camera stays off in this state. OnCloseBtn
    // brings both back, and boarding is refused until then.
    state_ = VanState::Stopped;
}

// Runs without testing the state, so a call while Parked also reports a leaving and resets the
// switches. As long as carTransform is empty, the player is not moved.
void pickPoliceVan::OnCloseBtn() {
    ReportLeaving();

    if (auto* body = Object().GetBehaviour<platform::RigidBody>())
        body->SetKinematic(true);

    SetActive(FpsWeapons, true);
    if (auto* player = Player())
        player->SetActive(true);
    SetActive(TravelScenario, false);
    SetActive(DriveCamera, false);
    SetActive(FpsCam, true);

    ParentPlayerToVan(false);
    auto* controller = CarController();
    if (controller)
        controller->KillEngine();
    SetActive(HandGuiObject, true);
    if (controller)
        controller->SetEnabled(false);

    // Placement follows the engine stop, so the player is put at the van's position as it is at
    // that moment.
    PutPlayerAtVan();
    SetActive(UIcanvas, true);
    // Set last, and it makes the van boardable again.
    state_ = VanState::Parked;
}

}  // namespace game
