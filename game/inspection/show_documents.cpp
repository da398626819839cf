/*
 * Switches one group of scene objects on and off together: the base class's use operation leads to
 * PickUpItem, and OnCloseBtn undoes its display. No open or closed state is kept, so another use
 * while the group is showing plays the clip again.
 */
#include "game/inspection/show_documents.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

// A reference that yields no object is skipped, so a scene may fill in only some of them.
void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* o = object.Get())
        o->SetActive(active);
}

}  // namespace

ShowDocuments::ShowDocuments() {
    RegisterField("Text", &ShowDocuments::Text);
    RegisterField("DocumentButton", &ShowDocuments::DocumentButton);
    RegisterField("CloseButton", &ShowDocuments::CloseButton);
    RegisterField("audio", &ShowDocuments::audio);
    RegisterField("audioClip", &ShowDocuments::audioClip);
    RegisterOperation("OnCloseBtn", &ShowDocuments::OnCloseBtn);
}

void ShowDocuments::PickUpItem() {
    if (platform::AudioSource* source = audio.Get(); source && !audioClip.empty())
        source->PlayOneShot(audioClip);
    SetActive(Text, true);
    SetActive(DocumentButton, true);
    SetActive(CloseButton, true);
    RemoveIfUsedUp();
}

void ShowDocuments::OnCloseBtn() {
    SetActive(Text, false);
    SetActive(DocumentButton, false);
    SetActive(CloseButton, false);
}

}  // namespace game
