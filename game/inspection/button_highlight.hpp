#pragma once
// A guided chain of buttons: each member highlights itself in yellow before the first frame and
// makes the next button non-interactable, so only the first shows its yellow; tapping a member
// opens the next one, takes the highlight off itself and puts it on the next.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/color.hpp"

namespace platform {
class Button;
}

namespace game {

class ButtonHighlight : public platform::Behaviour {
  public:
    // (255, 235, 4, 255) in bytes.
    static constexpr platform::Color kHighlight{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // Registers the operations OnButtonClick and Highlight.
    ButtonHighlight();

    // Set in the scene: the next button of the chain. The last member may leave it empty.
    platform::Ref<platform::Button> nextButton;

    // Puts the highlight on `button`, or takes it off: only the normal colour of its colour set
    // changes, to highlight yellow or to white.
    static void SetHighlighted(platform::Button& button, bool highlighted);

    // Bound to its own button's click in the scene, main thread: makes nextButton interactable,
    // takes the highlight off its own button and puts it on the next member's button. A step
    // whose button or member is missing is left out.
    void OnButtonClick();
    // Bound in the scene, main thread: highlights its own button.
    void Highlight();

    platform::Button* MyButton() const;

    // Main thread, before the first frame: finds its own button and highlights it, finds the next
    // member on nextButton's object and makes nextButton non-interactable.
    void OnStart() override;

  private:
    platform::Ref<platform::Button> myButton;
    platform::Ref<ButtonHighlight> nextButtonHighlight;
};

}  // namespace game
