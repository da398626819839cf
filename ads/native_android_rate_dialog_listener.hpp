#pragma once
// The star-rating dialog of the rate prompt. It stops time while it is open. Tapping a star lights
// that star and the ones before it and lets the rate button be pressed; from the fourth star on
// (stars are named "0" to "4") it also shows the final panel asking for a store review. Rating
// from there asks for the in-app review and marks the game as rated; rating lower, or "later",
// only closes the dialog. Closing puts time back to normal speed and removes the dialog's object.
// Main thread.

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace ads {

class NativeAndroidRateDialogListener : public platform::Behaviour {
  public:
    NativeAndroidRateDialogListener();

    // Sprites of an unlit and a lit star.
    std::string passiveStar;
    std::string activeStar;
    platform::Ref<platform::Text> title;
    // In order; each star's object is named by its place, "0" first.
    std::vector<platform::Ref<platform::Image>> stars;
    platform::Ref<platform::SceneObject> finalPanel;
    platform::Ref<platform::Button> rateButton;
    platform::Ref<platform::Button> exitButton;
    // The star chosen last; -1 before any.
    int index = -1;

    // Reads `star`'s object name as the chosen place; a name that is not a whole number is
    // ignored (a warning says so).
    void starsClicked(platform::SceneObject& star);
    void rateInStoreClicked();
    void laterBtnClicked();

    void OnStart() override;
};

}  // namespace ads
