/*
 * Runs a queue of vehicles through a checkpoint worked by a lever. A pull sets isMoving, and
 * NextCar then moves the head vehicle's body frame by frame to endPoint, where hasReachedEndpoint
 * holds it. An accept drives it on to approvedEndPoint over a fixed time; a reject enables its
 * path mover and schedules its removal. Both lead to Disappear, which deactivates the vehicle and
 * advances currentCarIndex. That index picks the head from vehiclesToDeactivate, carRigidbody and
 * characterExits alike, so the three lists must keep the same order.
 */
#include "game/checkpoint/trigger_play_animator.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "game/checkpoint/character_exit.hpp"
#include "game/checkpoint/vehicle_interaction.hpp"
#include "game/session/day_manager.hpp"
#include "game/session/remote_switch.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace game {

namespace {

// Closer than this, the stop point gives no direction to drive in.
constexpr float kNoDirection = 0.00001f;

constexpr const char* kIndexError = "Index out of bounds for characterExits array.";

}  // namespace

TriggerPlayAnimator::TriggerPlayAnimator() {
    RegisterField("interactKey", &TriggerPlayAnimator::interactKey);
    RegisterField("vehiclesToDeactivate", &TriggerPlayAnimator::vehiclesToDeactivate);
    RegisterField("carRigidbody", &TriggerPlayAnimator::carRigidbody);
    RegisterField("characterExits", &TriggerPlayAnimator::characterExits);
    RegisterField("animator", &TriggerPlayAnimator::animator);
    RegisterField("Barrier", &TriggerPlayAnimator::Barrier);
    RegisterField("endPoint", &TriggerPlayAnimator::endPoint);
    RegisterField("approvedEndPoint", &TriggerPlayAnimator::approvedEndPoint);
    RegisterField("movementSpeed", &TriggerPlayAnimator::movementSpeed);
    RegisterField("stoppingDistance", &TriggerPlayAnimator::stoppingDistance);
    RegisterField("ExitScenario2", &TriggerPlayAnimator::ExitScenario2);
    RegisterField("ExitScenario3", &TriggerPlayAnimator::ExitScenario3);
    RegisterField("ExitScenario4", &TriggerPlayAnimator::ExitScenario4);
    RegisterField("handleTrigger", &TriggerPlayAnimator::handleTrigger);
    RegisterField("audio", &TriggerPlayAnimator::audio);
    RegisterField("audioClip", &TriggerPlayAnimator::audioClip);
    RegisterOperation("NextCar", &TriggerPlayAnimator::NextCar);
    RegisterOperation("MoveToNextPoint", &TriggerPlayAnimator::MoveToNextPoint);
    RegisterOperation("TakeTurnAndGoBack", &TriggerPlayAnimator::TakeTurnAndGoBack);
    // MoveThroughWaypointsForRejectedCar schedules this operation by the same string, so the two
    // must change together.
    RegisterOperation("DisappearInvoke", &TriggerPlayAnimator::DisappearInvoke);
    // The cast picks the overload without arguments; the other one takes a vehicle index.
    RegisterOperation(
        "Disappear", static_cast<void (TriggerPlayAnimator::*)()>(&TriggerPlayAnimator::Disappear));
}

std::int32_t TriggerPlayAnimator::VehicleCount() const {
    return static_cast<std::int32_t>(vehiclesToDeactivate.size());
}

// --- Start-up and the lever's zone
// ----------------------------------------------------------------

void TriggerPlayAnimator::OnStart() {
    auto& engine = GetEngine();
    TriggerPlayAnimator* earlier = instance.Get();
    // A registration left over from another engine (tests make several) is no queue here.
    if (earlier && &earlier->GetEngine() != &engine)
        earlier = nullptr;
    if (earlier && earlier != this)
        engine.Destroy(*earlier);
    else
        instance = this;
    KeepAcrossScenesIfRoot(Object());
}

void TriggerPlayAnimator::OnVolumeEnter(platform::Collider& other) {
    NotePlayerEntered(*this, other, isPlayerInside);
}

void TriggerPlayAnimator::OnVolumeExit(platform::Collider& other) {
    NotePlayerExited(*this, other, isPlayerInside);
}

void TriggerPlayAnimator::OnDisable() {
    ForgetPlayerIfVolumeLeft(*this, isPlayerInside);
}

// --- The pull and the approach
// --------------------------------------------------------------------

void TriggerPlayAnimator::OnFrame() {
    // isMoving is tested again after the pull, so the approach makes its first step in the same
    // frame. While it is set, further key presses are ignored, even when NextCar finds nothing it
    // can move.
    if (isPlayerInside && !isMoving && KeyWentDown(*this, interactKey))
        PullLever();
    if (isMoving)
        NextCar();
}

void TriggerPlayAnimator::PullLever() {
    if (currentCarIndex >= VehicleCount()) {
        // Every vehicle has left: nothing to call up, so the lever stays as it is.
        LogInfo(fmt::format("Lever of '{}': no vehicle is left in the queue", Object().Path()));
        return;
    }
    PlayOnceOrWarn(*this, audio, audioClip);
    // If the head is still waiting at the stop point, NextCar returns at once and the pull stays
    // standing; once Disappear clears hasReachedEndpoint, the next vehicle sets off without
    // another pull.
    isMoving = true;
    // NextCar disables this animator on arrival, so each pull has to enable it again before
    // setting its parameter.
    if (auto* lever = animator.Get()) {
        lever->SetEnabled(true);
        lever->SetBool("Pull", true);
    } else {
        WarnSkipped(*this, "the lever's animation", "animator");
    }
    auto* barrier = Barrier.Get();
    auto* barrierAnimator = barrier ? barrier->GetBehaviour<platform::Animator>() : nullptr;
    if (barrierAnimator) {
        barrierAnimator->SetEnabled(true);
        barrierAnimator->SetBool("open", true);
        barrierAnimator->SetBool("close", false);
    } else {
        WarnSkipped(*this, "opening the barrier", barrier ? "Barrier's animator" : "Barrier");
    }
    if (ads::LiveAdController()) {
        const std::int32_t day = CurrentDay();
        if (auto* reporter = ads::LiveReporter())
            reporter->PullLeverDayWise(day, currentCarIndex);
        LogInfo("Current_Day_is____" + std::to_string(day) + "1");
        // The closing "1" is joined on as text: index 2 is logged as 21.
        LogInfo("Current_Car_is____" + std::to_string(currentCarIndex) + "1");
    }
}

// Makes one step of the approach per call and relies on being called every frame while isMoving is
// set. Each early return leaves isMoving alone, so the approach resumes by itself once what was
// lacking is there.
void TriggerPlayAnimator::NextCar() {
    if (hasReachedEndpoint)
        return;
    // After the last vehicle (a pull left standing from the last one) there is nothing to drive.
    if (currentCarIndex < 0 || currentCarIndex >= VehicleCount())
        return;
    platform::RigidBody* body = BodyAt(currentCarIndex);
    if (!body) {
        // Holds the index last warned about, so a vehicle that cannot move is reported once and
        // not every frame. The missing stop point below shares it.
        if (warnedAbsent_ != currentCarIndex) {
            warnedAbsent_ = currentCarIndex;
            WarnSkipped(*this, fmt::format("the approach of vehicle {}", currentCarIndex),
                        "its rigid body");
        }
        return;
    }
    SetHandleTrigger(false);
    const auto* stop = endPoint.Get();
    if (!stop) {
        if (warnedAbsent_ != currentCarIndex) {
            warnedAbsent_ = currentCarIndex;
            WarnSkipped(*this, "the approach", "endPoint");
        }
        return;
    }
    const glm::vec3 target = stop->GetTransform().Position();
    const glm::vec3 position = body->Position();
    const float distance = glm::distance(position, target);
    // Measured in three dimensions, so a height difference between body and stop point larger than
    // stoppingDistance would keep the vehicle from ever arriving.
    if (distance > stoppingDistance) {
        const glm::vec3 direction =
            distance <= kNoDirection ? glm::vec3(0.0f) : (target - position) / distance;
        // At a movementSpeed of 5, a frame of 0.1 s asks for 0.5 units; with 0.3 left, the body
        // moves 0.3 and lands on the stop point.
        const float step = movementSpeed * static_cast<float>(GetEngine().GetTime().deltaTime);
        // A long frame must not carry the vehicle past the stop point: beyond it, the next steps
        // swing back and forth around it and may never come within stoppingDistance.
        body->MovePosition(position + direction * std::min(step, distance));
        return;
    }
    // The waiting vehicle stays kinematic, out of reach of forces and collisions, until
    // MoveToNextPoint turns this off again.
    body->SetKinematic(true);
    // The two flags change together: the first frees the lever for another pull, the second keeps
    // such a pull from moving the vehicle that waits here.
    isMoving = false;
    hasReachedEndpoint = true;
    body->SetVelocity(glm::vec3(0.0f));
    if (auto* lever = animator.Get())
        lever->SetEnabled(false);
    LogInfo(fmt::format("Vehicle {} waits at the checkpoint", VehicleName(currentCarIndex)));
}

// --- Accept
// -----------------------------------------------------------------------------------------

void TriggerPlayAnimator::MoveToNextPoint() {
    if (!HasVehicle(currentCarIndex, "the accept"))
        return;
    AdAndReport("Accepted_Car_Ad_Active", "Accepted_Car_Documents");
    if (auto* body = BodyAt(currentCarIndex))
        body->SetKinematic(false);
    // A missing occupant is only logged and the accept goes on, unlike in TakeTurnAndGoBack, where
    // the drive back depends on it.
    if (auto* occupant = OccupantAtHead())
        occupant->ReturnToCar();
    const auto* target = approvedEndPoint.Get();
    if (!target)
        WarnSkipped(*this, "the drive to the approved end point", "approvedEndPoint");
    // Without an end point the vehicle stays where it is, and still leaves the queue.
    const glm::vec3 targetPosition =
        target ? target->GetTransform().Position()
               : (BodyAt(currentCarIndex) ? BodyAt(currentCarIndex)->Position() : glm::vec3(0.0f));
    LogInfo(fmt::format("Vehicle {} is accepted and drives on", VehicleName(currentCarIndex)));
    // hasReachedEndpoint stays set during the drive, so a pull meanwhile cannot make NextCar drag
    // the same body back towards endPoint.
    StartRoutine(MoveToNextPointRoutine(targetPosition));
}

// Moves the body in a straight line by share of time, not by speed: at half of
// kAcceptedDriveSeconds it is midway, however long the way is. Without a body nothing moves, but
// the time still passes and the vehicle still leaves the queue.
platform::Routine TriggerPlayAnimator::MoveToNextPointRoutine(glm::vec3 targetPosition) {
    const std::int32_t noted = currentCarIndex;
    // Another removal can advance the queue while this routine waits, for example when two accepts
    // run for one vehicle and the first to finish removes it. Without this test the second would
    // move the next vehicle and then remove it too.
    auto movedOn = [this, noted] {
        if (currentCarIndex == noted)
            return false;
        LogInfo(fmt::format("The accepted drive of vehicle {} ends: the queue has moved on to {}",
                            noted, currentCarIndex));
        return true;
    };
    const platform::RigidBody* start = BodyAt(noted);
    const glm::vec3 from = start ? start->Position() : targetPosition;
    double elapsed = 0.0;
    while (elapsed + platform::kTimeEpsilon < kAcceptedDriveSeconds) {
        if (movedOn())
            co_return;
        elapsed += GetEngine().GetTime().deltaTime;
        const float t = platform::Clamp01(static_cast<float>(elapsed / kAcceptedDriveSeconds));
        // currentCarIndex still equals `noted` here, as movedOn() has just returned false. The
        // body is looked up anew on each pass because it may go away between frames.
        if (auto* body = BodyAt(currentCarIndex))
            body->MovePosition(from + (targetPosition - from) * t);
        co_await platform::NextFrame();
    }
    // The last wait in the loop may have let the queue move on, so the test is repeated before the
    // final move and the removal.
    if (movedOn())
        co_return;
    if (auto* body = BodyAt(currentCarIndex))
        body->MovePosition(targetPosition);
    hasReachedEndpoint = false;
    Disappear();
}

// --- Reject
// -----------------------------------------------------------------------------------------

void TriggerPlayAnimator::TakeTurnAndGoBack() {
    if (!HasVehicle(currentCarIndex, "the reject"))
        return;
    AdAndReport("Reject_Car_Ad_Active", "Rejected_Car_Documents");
    // The drive back and the removal depend on the occupant. Without one, OccupantAtHead logs the
    // error and the vehicle stays at the head of the queue.
    if (auto* occupant = OccupantAtHead()) {
        occupant->ReturnToCar();
        MoveThroughWaypointsForRejectedCar(currentCarIndex);
    }
    hasReachedEndpoint = false;
}

// The index parameter is ignored: body, log and removal all use currentCarIndex, which is also
// what TakeTurnAndGoBack passes.
void TriggerPlayAnimator::MoveThroughWaypointsForRejectedCar(std::int32_t /*carIndex*/) {
    SetHandleTrigger(true);
    auto* body = BodyAt(currentCarIndex);
    auto* mover = body ? body->Object().GetBehaviour<platform::PathMover>() : nullptr;
    if (mover) {
        mover->SetEnabled(true);
        LogInfo(fmt::format("Vehicle {} is turned back", VehicleName(currentCarIndex)));
    } else {
        // A missing mover or body costs only the drive; the removal below is scheduled all the
        // same, so the queue still moves on.
        WarnSkipped(*this, fmt::format("sending vehicle {} back", currentCarIndex),
                    body ? "its path mover" : "its rigid body");
    }
    // The scheduled run and its entry belong together: DisappearInvoke recognises the run by the
    // due time, so both must use the same delay.
    Schedule("DisappearInvoke", kRejectedRemovalSeconds);
    pendingRemovals_.push_back(
        {currentCarIndex, GetEngine().GetTime().time + kRejectedRemovalSeconds});
}

void TriggerPlayAnimator::DisappearInvoke() {
    // The scheduled runs come due in the order their rejects were made; any other call (a control,
    // the console) removes the head as Disappear() does.
    const double now = GetEngine().GetTime().time;
    // Each entry is appended with the same delay, so the first one due is also the oldest. The
    // epsilon accepts a run that comes a rounding error early.
    const auto due = std::find_if(pendingRemovals_.begin(), pendingRemovals_.end(),
                                  [now](const PendingRemoval& removal) {
                                      return removal.due <= now + platform::kTimeEpsilon;
                                  });
    if (due != pendingRemovals_.end()) {
        // Copied out first, because the erase invalidates `due`. If vehicle 0 was rejected but
        // removed by other means before its time, the head is now 1, and this run must not take
        // vehicle 1 away.
        const std::int32_t noted = due->carIndex;
        pendingRemovals_.erase(due);
        if (noted != currentCarIndex) {
            LogInfo(fmt::format(
                "The removal of rejected vehicle {} is dropped: the queue has moved on to {}",
                noted, currentCarIndex));
            return;
        }
    }
    Disappear();
}

// --- Leaving the queue
// ------------------------------------------------------------------------------

void TriggerPlayAnimator::Disappear() {
    if (!HasVehicle(currentCarIndex, "the removal"))
        return;
    // Reported before the overload below advances currentCarIndex, so the event carries the number
    // of the vehicle that is leaving.
    if (ads::LiveAdController())
        if (auto* reporter = ads::LiveReporter())
            reporter->CustomEvent("Car_Disappear" + std::to_string(currentCarIndex));
    Disappear(currentCarIndex);
}

// carIndex decides only which vehicle is deactivated; the exit scenarios and the advance go by
// currentCarIndex, so callers must pass the head's index.
void TriggerPlayAnimator::Disappear(std::int32_t carIndex) {
    if (!HasVehicle(carIndex, "the removal"))
        return;
    SetHandleTrigger(true);
    if (auto* vehicle = vehiclesToDeactivate[static_cast<std::size_t>(carIndex)].Get()) {
        vehicle->SetActive(false);
        LogInfo(fmt::format("Vehicle {} leaves the queue", Quoted(*vehicle)));
    } else {
        // An entry whose vehicle is gone only warns. The queue advances regardless, so a destroyed
        // vehicle cannot block those behind it.
        WarnSkipped(*this, fmt::format("deactivating vehicle {}", carIndex),
                    "its entry in vehiclesToDeactivate");
    }
    // Chosen by the index before it advances: vehicle 0 enables ExitScenario2 alone, vehicle 1
    // also ExitScenario3, vehicle 2 also ExitScenario4, and later ones ExitScenario2 again.
    EnableExitScenario(ExitScenario2, "ExitScenario2");
    if (currentCarIndex == 2)
        EnableExitScenario(ExitScenario4, "ExitScenario4");
    else if (currentCarIndex == 1)
        EnableExitScenario(ExitScenario3, "ExitScenario3");
    currentCarIndex += 1;
    // The next vehicle has not arrived yet, however the last one left: a reject whose vehicle
    // was driven back to the stop point (a pull left standing) would otherwise hold the flag
    // for good, and no later pull would move anything.
    hasReachedEndpoint = false;
    // With three vehicles the index ends at 3, one past the last; from then on PullLever and
    // HasVehicle turn every request down.
    if (currentCarIndex >= VehicleCount()) {
        if (ads::LiveAdController())
            if (auto* reporter = ads::LiveReporter())
                reporter->CustomEvent("All_Vehicles_Deactivated");
        LogWarning("All vehicles have been deactivated.");
    }
}

// --- Helpers
// ----------------------------------------------------------------------------------------

bool TriggerPlayAnimator::HasVehicle(std::int32_t index, const char* step) const {
    if (index >= 0 && index < VehicleCount())
        return true;
    LogWarning(fmt::format("{} of '{}' skips {}: no vehicle is left in the queue ({} of {})",
                           TypeName(), Object().Path(), step, index, VehicleCount()));
    return false;
}

// Null stands both for an index outside carRigidbody, which may be shorter than the queue, and for
// a reference that is empty, so callers need one test.
platform::RigidBody* TriggerPlayAnimator::BodyAt(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(carRigidbody.size()))
        return nullptr;
    return carRigidbody[static_cast<std::size_t>(index)].Get();
}

// Falls back to the bare number, so log lines still tell which vehicle is meant after its object
// is gone.
std::string TriggerPlayAnimator::VehicleName(std::int32_t index) const {
    if (index >= 0 && index < VehicleCount())
        if (const auto* vehicle = vehiclesToDeactivate[static_cast<std::size_t>(index)].Get())
            return Quoted(*vehicle);
    return std::to_string(index);
}

CharacterExit* TriggerPlayAnimator::OccupantAtHead() const {
    if (currentCarIndex >= 0 && currentCarIndex < static_cast<std::int32_t>(characterExits.size()))
        if (auto* occupant = characterExits[static_cast<std::size_t>(currentCarIndex)].Get())
            return occupant;
    // An empty slot, or one whose occupant is gone, is as good as no entry.
    LogError(kIndexError);
    return nullptr;
}

void TriggerPlayAnimator::SetHandleTrigger(bool isTrigger) {
    auto* handle = handleTrigger.Get();
    auto* volume = handle ? handle->GetBehaviour<platform::Collider>() : nullptr;
    if (volume) {
        volume->SetTrigger(isTrigger);
        return;
    }
    // NextCar switches the volume on every step of an approach, so without this flag a missing
    // handle would be warned about each frame.
    if (!warnedHandle_) {
        warnedHandle_ = true;
        WarnSkipped(*this, "switching the lever's box volume",
                    handle ? "handleTrigger's collider" : "handleTrigger");
    }
}

void TriggerPlayAnimator::EnableExitScenario(const platform::Ref<platform::SceneObject>& scenario,
                                             const char* field) {
    auto* object = scenario.Get();
    auto* occupant = object ? object->GetBehaviour<CharacterExit>() : nullptr;
    if (occupant)
        occupant->SetEnabled(true);
    else
        WarnSkipped(*this, fmt::format("enabling {}", field),
                    object ? fmt::format("{}'s CharacterExit", field) : std::string(field));
}

void TriggerPlayAnimator::AdAndReport(const char* adSwitch, const char* event) {
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    // The remote switch governs only the advertisement; the event is sent whether or not it was
    // shown. Without a live controller neither happens.
    if (RemoteSwitch(GetEngine(), adSwitch))
        controller->ShowAd(ads::AdType::INTERSTITIAL);
    if (auto* reporter = ads::LiveReporter())
        reporter->CustomEvent(event);
}

std::int32_t TriggerPlayAnimator::CurrentDay() const {
    DayManager* manager = DayManager::instance.Get();
    // The instance is shared between engines, so a day manager that belongs to another one counts
    // as missing, and day 0 is reported.
    if (manager && &manager->GetEngine() == &GetEngine())
        return manager->currentLevel;
    if (!warnedNoDay_) {
        warnedNoDay_ = true;
        LogWarning(fmt::format("{} of '{}': no day manager; reporting day 0", TypeName(),
                               Object().Path()));
    }
    return 0;
}

}  // namespace game
