/*
 * Two paths end the cut scene: a tagged vehicle entering the volume, which schedules OfficerStart,
 * and Skip, which ends it straight away. Both report their own event first and then meet in
 * EndCutScene, where a one-way flag lets the first one switch the scene objects and turns later
 * ones into a log line.
 */
#include "game/session/on_collision_cut_scene_handle.hpp"

#include <string>

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "game/session/player_lookup.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"

namespace game {

OnCollisionCutSceneHandle::OnCollisionCutSceneHandle() {
    RegisterField("CutsceneObject", &OnCollisionCutSceneHandle::CutsceneObject);
    RegisterField("padCanvas", &OnCollisionCutSceneHandle::padCanvas);
    RegisterField("OfficerComponent", &OnCollisionCutSceneHandle::OfficerComponent);
    RegisterOperation("OfficerStart", &OnCollisionCutSceneHandle::OfficerStart);
    RegisterOperation("skipCutScene", &OnCollisionCutSceneHandle::skipCutScene);
    RegisterOperation("Skip", &OnCollisionCutSceneHandle::Skip);
}

void OnCollisionCutSceneHandle::OnStart() {
    if (instance)
        GetEngine().Destroy(Object());
    else
        instance = this;
    OfficerComponent = FindOfficer(GetEngine());
    if (!OfficerComponent)
        LogWarning("OnCollisionCutSceneHandle: no first-person player found through the camera");
}

void OnCollisionCutSceneHandle::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != kCarTag)
        return;
    LogInfo("Opening cut scene: '" + other.Object().Path() + "' reached '" + Object().Path() +
            "'; the officer takes over in 3 s");
    Schedule("OfficerStart", kOfficerStartSeconds);
}

// The controller is tested apart from the reporter, so nothing is sent without a live controller
// even if a reporter exists.
void OnCollisionCutSceneHandle::Report(const char* event) {
    if (!ads::LiveAdController())
        return;
    if (auto* reporter = ads::LiveReporter())
        reporter->CustomEvent(event);
}

void OnCollisionCutSceneHandle::EndCutScene(const char* how) {
    // If a car enters at 0 s and Skip runs at 1 s, the OfficerStart still due at 3 s stops here,
    // because the scheduled call is not cancelled.
    if (ended_) {
        LogInfo(std::string("Opening cut scene already over; ") + how + " changes nothing");
        return;
    }
    ended_ = true;
    if (auto* scene = CutsceneObject.Get())
        scene->SetActive(false);
    if (auto* pad = padCanvas.Get())
        pad->SetActive(true);
    LogInfo(std::string("Opening cut scene over (") + how + "): the officer has the controls");
}

void OnCollisionCutSceneHandle::OfficerStart() {
    Report("Cutscene_Ended_Level1_Start");
    EndCutScene("ended");
}

// Without a controller there is no ad to offer, so the control does nothing and the cut scene runs
// on.
void OnCollisionCutSceneHandle::skipCutScene() {
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    controller->ShowRewardedAdWithOrWithoutConfirmatation(false);
    controller->ShowAd(ads::AdType::REWARDED);
    Report("Cutscene_Skipped_Rewarded_Ad");
}

void OnCollisionCutSceneHandle::Skip() {
    Report("Skipping_Start_CutScene");
    EndCutScene("skipped");
}

}  // namespace game
