/*
 * Moves the player between walking and driving by switching scene objects on and off, and
 * reparents him to the vehicle for the ride. Keys and button operations both end in Enter or
 * Leave, which do the immediate part and then start a routine for the delayed part. pending_ holds
 * that routine, and each new sequence ends the previous one before storing its own. The key paths
 * also keep the flags and frame stamps that OnFrame and other behaviours read.
 */
#include "game/checkpoint/car_enter_exit.hpp"

#include <fmt/format.h>

#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/packages/vehicle_controller.hpp"

namespace game {

namespace {

// Does nothing, without a warning, unless both the figure and the spot resolve.
void PlaceAt(const platform::Ref<platform::SceneObject>& figure,
             const platform::Ref<platform::SceneObject>& spot) {
    auto* object = figure.Get();
    auto* at = spot.Get();
    if (!object || !at)
        return;
    object->GetTransform().SetPosition(at->GetTransform().Position());
    object->GetTransform().SetRotation(at->GetTransform().Rotation());
}

}  // namespace

CarEnterExit::CarEnterExit() {
    RegisterField("EnterText", &CarEnterExit::EnterText);
    RegisterField("EnterButton", &CarEnterExit::EnterButton);
    RegisterField("ExitText", &CarEnterExit::ExitText);
    RegisterField("ExitButton", &CarEnterExit::ExitButton);
    RegisterField("AnimationCamera", &CarEnterExit::AnimationCamera);
    RegisterField("CarCamera", &CarEnterExit::CarCamera);
    RegisterField("playerCamera", &CarEnterExit::playerCamera);
    RegisterField("playerMain", &CarEnterExit::playerMain);
    RegisterField("EnterPlayer", &CarEnterExit::EnterPlayer);
    RegisterField("ExitPlayer", &CarEnterExit::ExitPlayer);
    RegisterField("carTransform", &CarEnterExit::carTransform);
    RegisterField("EnterPlayerPosition", &CarEnterExit::EnterPlayerPosition);
    RegisterField("ExitPlayerPosition", &CarEnterExit::ExitPlayerPosition);
    RegisterOperation("EnterCarFunction", &CarEnterExit::EnterCarFunction);
    RegisterOperation("ExitCarFunction", &CarEnterExit::ExitCarFunction);
}

void CarEnterExit::OnFrame() {
    // outsideCar alone could have been set by another vehicle's trigger; playerBeside_ ties the
    // key to this one. The exit key pairs insideCar with seatedByKey_ for the same reason.
    if (KeyWentDown(*this, kEnterKey) && outsideCar && playerBeside_)
        Enter(true);
    if (KeyWentDown(*this, kExitKey) && insideCar && seatedByKey_)
        Leave(true);
}

void CarEnterExit::EnterCarFunction() {
    Enter(false);
}

void CarEnterExit::ExitCarFunction() {
    Leave(false);
}

platform::VehicleController* CarEnterExit::Controller() const {
    return Object().GetBehaviour<platform::VehicleController>();
}

// Has to run before pending_ is given a new routine: overwriting the handle would leave the older
// routine running with nothing to stop it by.
void CarEnterExit::EndPendingSequence() {
    if (pending_)
        StopRoutine(pending_);
    pending_ = {};
}

void CarEnterExit::Enter(bool byKey) {
    PlaceAt(EnterPlayer, EnterPlayerPosition);
    SetActiveOrWarn(*this, EnterButton, false, "EnterButton");
    SetActiveOrWarn(*this, EnterText, false, "EnterText");
    SetActiveOrWarn(*this, ExitButton, true, "ExitButton");
    SetActiveOrWarn(*this, ExitText, true, "ExitText");
    SetActiveOrWarn(*this, playerCamera, false, "playerCamera");

    auto* player = playerMain.Get();
    auto* car = carTransform.Get();
    if (player && car) {
        // Remembered once per stay: getting in again while inside keeps the first parent.
        if (player->Parent() != car) {
            parentBefore_ = player->Parent();
            rememberedParent_ = true;
        }
        // As a child of the vehicle the hidden player travels with it, which is how PutPlayerBack
        // finds him beside it after the drive.
        player->GetTransform().SetParent(&car->GetTransform(), true);
    } else {
        WarnSkipped(*this, "seating the player", player ? "carTransform" : "playerMain");
    }
    SetActiveOrWarn(*this, playerMain, false, "playerMain");
    SetActiveOrWarn(*this, EnterPlayer, true, "EnterPlayer");

    if (auto* controller = Controller()) {
        controller->SetEnabled(true);
        controller->StartEngine();
    } else {
        WarnSkipped(*this, "handing over the controls", "VehicleController");
    }
    // The buttons pass false, which leaves the flags and the stamp as they were, so getting in by
    // button does not by itself make the exit key work here.
    if (byKey) {
        insideCar = true;
        seatedByKey_ = true;
        keyEnterFrame_ = GetEngine().GetTime().frameCount;
    }

    // A pending getting-out ends here: it would put the player back on foot while he drives.
    EndPendingSequence();
    // The routine just ended would have hidden this figure. Getting in 2 s after getting out stops
    // it 3 s before that step, so the figure has to be hidden here.
    SetActiveOrWarn(*this, ExitPlayer, false, "ExitPlayer");
    SetActiveOrWarn(*this, AnimationCamera, true, "AnimationCamera");
    pending_ = StartRoutine(ShowDrivingCamera());
    LogInfo(fmt::format("CarEnterExit of {}: the officer gets into {}", Quoted(Object()),
                        car ? Quoted(*car) : Quoted(Object())));
}

void CarEnterExit::Leave(bool byKey) {
    PlaceAt(ExitPlayer, ExitPlayerPosition);
    SetActiveOrWarn(*this, ExitButton, false, "ExitButton");
    SetActiveOrWarn(*this, ExitText, false, "ExitText");
    SetActiveOrWarn(*this, EnterPlayer, false, "EnterPlayer");
    SetActiveOrWarn(*this, ExitPlayer, true, "ExitPlayer");
    // The reverse of the order in Enter: the engine is stopped while the controller is still
    // enabled.
    if (auto* controller = Controller()) {
        controller->KillEngine();
        controller->SetEnabled(false);
    }
    if (byKey) {
        insideCar = false;
        seatedByKey_ = false;
        keyExitFrame_ = GetEngine().GetTime().frameCount;
    }
    // A pending switch to the driving camera would take the view from the getting-out sequence.
    EndPendingSequence();
    SetActiveOrWarn(*this, AnimationCamera, true, "AnimationCamera");
    pending_ = StartRoutine(PutPlayerBack());
    LogInfo(fmt::format("CarEnterExit of {}: the officer is getting out", Quoted(Object())));
}

platform::Routine CarEnterExit::ShowDrivingCamera() {
    co_await platform::WaitSeconds(kSequenceSeconds);
    // The wait is over, so the handle is dropped; a later EndPendingSequence then has nothing to
    // stop.
    pending_ = {};
    SetActiveOrWarn(*this, AnimationCamera, false, "AnimationCamera");
    SetActiveOrWarn(*this, CarCamera, true, "CarCamera");
}

platform::Routine CarEnterExit::PutPlayerBack() {
    co_await platform::WaitSeconds(kSequenceSeconds);
    pending_ = {};
    SetActiveOrWarn(*this, AnimationCamera, false, "AnimationCamera");
    SetActiveOrWarn(*this, ExitPlayer, false, "ExitPlayer");
    auto* player = playerMain.Get();
    auto* car = carTransform.Get();
    // Fails when Enter could not seat the player or when Leave ran without a getting in before it.
    // The player then keeps his place and parent and is only shown again.
    if (player && car && player->Parent() == car) {
        // Beside the vehicle where he got in, wherever it has driven to; then back where he was
        // in the hierarchy, so that nothing done to the vehicle's surroundings (a day switched
        // off) takes the player with it.
        player->GetTransform().SetParent(&car->GetTransform(), false);
        // Null both when the player had no parent before and when that parent no longer exists; he
        // then ends up without a parent.
        platform::SceneObject* before = rememberedParent_ ? parentBefore_.Get() : nullptr;
        player->GetTransform().SetParent(before ? &before->GetTransform() : nullptr, true);
        // Cleared so that the parent from this stay cannot be used for a later one.
        rememberedParent_ = false;
        parentBefore_ = nullptr;
    }
    SetActiveOrWarn(*this, playerCamera, true, "playerCamera");
    SetActiveOrWarn(*this, playerMain, true, "playerMain");
    LogInfo(fmt::format("CarEnterExit of {}: the officer gets out of {}", Quoted(Object()),
                        car ? Quoted(*car) : Quoted(Object())));
}

}  // namespace game
