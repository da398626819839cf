#include "game/inspection/pickup_diary.hpp"

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"

namespace game {

namespace {

// An object on its way out (the scene unloading under an open book) is left alone.
void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* o = object.Get(); o && !o->IsBeingDestroyed())
        o->SetActive(active);
}

void Report(std::string_view event) {
    if (!ads::LiveAdController())
        return;
    if (auto* reporter = ads::LiveReporter())
        reporter->CustomEvent(std::string(event));
}

}  // namespace

PickupDiary::PickupDiary() {
    RegisterField("DiaryObj", &PickupDiary::DiaryObj);
    RegisterField("VehiclesToCheck", &PickupDiary::VehiclesToCheck);
    RegisterField("Env", &PickupDiary::Env);
    RegisterField("FPSData", &PickupDiary::FPSData);
    RegisterField("Officer", &PickupDiary::Officer);
    RegisterField("padCanvas", &PickupDiary::padCanvas);
    RegisterField("HandleTrigger", &PickupDiary::HandleTrigger);
    RegisterField("ArrowHandle", &PickupDiary::ArrowHandle);
    RegisterField("audioSource", &PickupDiary::audioSource);
    RegisterField("letsStartAudio", &PickupDiary::letsStartAudio);
    RegisterField("announcementDiaryClose", &PickupDiary::announcementDiaryClose);
    RegisterField("afterDiaryCutScene", &PickupDiary::afterDiaryCutScene);
    RegisterField("pickupSound", &PickupDiary::pickupSound);
    RegisterField("fullSound", &PickupDiary::fullSound);
    RegisterOperation("OnCloseBtn", &PickupDiary::OnCloseBtn);
}

void PickupDiary::OnStart() {
    // The player may wait hidden (behind an opening cut scene), so inactive objects count.
    if (platform::SceneObject* officer = GetEngine().FindByName(kOfficerName, true)) {
        FPSData = officer;
        Officer = officer;
    } else {
        LogWarning("PickupDiary of '" + Object().Path() +
                   "': no object named \"Officer\"; keeping the scene's player");
    }
    myTransform = &GetTransform();
    const ItemUser user = LookUpPlayer();
    playerObj = user.playerObj;
    OfficerComponent = user.officer;
}

void PickupDiary::PickUpItem() {
    Report(kOpenedEvent);

    SetActive(VehiclesToCheck, false);
    SetActive(DiaryObj, true);
    SetActive(Env, false);
    SetActive(FPSData, false);
    SetActive(Officer, false);

    if (auto* input = GetEngine().GetSystem<platform::Input>()) {
        input->SetCursorLocked(false);
        input->SetCursorVisible(true);
    }
    SetActive(padCanvas, false);
    state_ = BookState::Reading;

    PlayItemSound(pickupSound);
    removedByUse_ = RemoveIfUsedUp();
    PlayItemSound(fullSound);
}

void PickupDiary::OnCloseBtn() {
    Report(kClosedEvent);

    if (auto* input = GetEngine().GetSystem<platform::Input>()) {
        input->SetCursorLocked(true);
        input->SetCursorVisible(false);
    }

    SetActive(VehiclesToCheck, true);
    SetActive(DiaryObj, false);
    SetActive(Env, true);
    SetActive(FPSData, true);
    SetActive(Officer, true);
    SetActive(HandleTrigger, true);
    SetActive(ArrowHandle, true);
    SetActive(padCanvas, true);
    state_ = BookState::Playing;

    if (platform::AudioSource* source = audioSource.Get(); source && !letsStartAudio.empty())
        source->PlayOneShot(letsStartAudio);
    SetActive(announcementDiaryClose, true);
    SetActive(afterDiaryCutScene, true);
}

void PickupDiary::OnDestroy() {
    // Only the item's own removal: a scene unloading under an open book takes the world with it.
    if (!removedByUse_ || state_ != BookState::Reading)
        return;
    // The close control is bound to this item and can no longer reach it: without this the
    // world would stay hidden and the player inactive for good.
    LogWarning("PickupDiary of '" + Object().Path() +
               "': removed while the book was open; closing it (a scene that binds the close "
               "control to the book sets removeOnUse false)");
    OnCloseBtn();
}

}  // namespace game
