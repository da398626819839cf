/*
 * Answers an entry into the trigger volume in two stages: the analytics event goes out first, and
 * the tag check then decides whether the scene changes follow. No flag records that the
 * announcement has played, so another entry by the player runs it again unless deactivating
 * Trigger has stopped this volume.
 */
#include "game/session/announcement.hpp"

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/physics/collider.hpp"

namespace game {

announcement::announcement() {
    RegisterField("AnnouncementText", &announcement::AnnouncementText);
    RegisterField("audioSource", &announcement::audioSource);
    RegisterField("audioClip", &announcement::audioClip);
    RegisterField("Trigger", &announcement::Trigger);
    RegisterField("ArrowOffice", &announcement::ArrowOffice);
}

void announcement::OnVolumeEnter(platform::Collider& other) {
    // With no ad controller or no reporter the event is dropped, and the announcement still goes
    // on.
    if (ads::LiveAdController())
        if (auto* reporter = ads::LiveReporter())
            reporter->CustomEvent("Day1_First_Announcement_Start");
    if (other.Tag() != kPlayerTag)
        return;
    if (auto* text = AnnouncementText.Get())
        text->SetActive(true);
    if (auto* source = audioSource.Get())
        source->PlayOneShot(audioClip);
    if (auto* trigger = Trigger.Get())
        trigger->SetActive(false);
    if (auto* arrow = ArrowOffice.Get())
        arrow->SetActive(true);
    LogInfo("Announcement: '" + other.Object().Path() + "' reached '" + Object().Path() + "'");
}

}  // namespace game
