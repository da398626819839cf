#pragma once
// A document lying in the world (a traveller's papers on the counter): using it shows a text with
// the show-documents and close buttons; the close control hides them again. The matching panel
// itself is opened by the show-documents button, as the scene binds it.

#include <string>

#include "game/inspection/usable_item.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class AudioSource;
class SceneObject;
}  // namespace platform

namespace game {

class ShowDocuments : public UsableItem {
  public:
    // Registers OnCloseBtn (PickUpItem comes with UsableItem).
    ShowDocuments();

    // Set in the scene. removeOnUse (UsableItem) defaults to true: a scene that binds its close
    // control to this item sets it false, or the control finds the item gone.
    platform::Ref<platform::SceneObject> Text;            // shown on use
    platform::Ref<platform::SceneObject> DocumentButton;  // the show-documents button
    platform::Ref<platform::SceneObject> CloseButton;
    platform::Ref<platform::AudioSource> audio;
    std::string audioClip;

    // The use action's answer (see UsableItem): plays audioClip once on audio, shows Text,
    // DocumentButton and CloseButton, then with removeOnUse frees what is stuck in the item and
    // destroys its scene object. Whatever is not set is left out.
    void PickUpItem() override;
    // Bound to the close control, main thread: hides Text, DocumentButton and CloseButton.
    void OnCloseBtn();
};

}  // namespace game
