#include "game/inspection/button_highlight.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"

namespace game {

ButtonHighlight::ButtonHighlight() {
    RegisterField("nextButton", &ButtonHighlight::nextButton);
    RegisterOperation("OnButtonClick", &ButtonHighlight::OnButtonClick);
    RegisterOperation("Highlight", &ButtonHighlight::Highlight);
}

void ButtonHighlight::SetHighlighted(platform::Button& button, bool highlighted) {
    button.colors.normalColor = highlighted ? kHighlight : platform::kWhite;
}

platform::Button* ButtonHighlight::MyButton() const {
    if (platform::Button* button = myButton.Get())
        return button;
    // Not started yet (a member the chain reaches before its first frame): its own button is
    // the one it will take.
    return Object().GetBehaviour<platform::Button>();
}

void ButtonHighlight::OnStart() {
    myButton = Object().GetBehaviour<platform::Button>();
    if (platform::Button* mine = myButton.Get())
        SetHighlighted(*mine, true);
    if (platform::Button* next = nextButton.Get()) {
        nextButtonHighlight = next->Object().GetBehaviour<ButtonHighlight>();
        next->interactable = false;
    }
}

void ButtonHighlight::OnButtonClick() {
    if (platform::Button* next = nextButton.Get())
        next->interactable = true;
    if (platform::Button* mine = MyButton())
        SetHighlighted(*mine, false);
    ButtonHighlight* member = nextButtonHighlight.Get();
    if (!member) {
        // Before this member's own first frame the next one has not been looked up yet.
        if (platform::Button* next = nextButton.Get())
            member = next->Object().GetBehaviour<ButtonHighlight>();
    }
    if (member)
        if (platform::Button* theirs = member->MyButton())
            SetHighlighted(*theirs, true);
}

void ButtonHighlight::Highlight() {
    if (platform::Button* mine = MyButton())
        SetHighlighted(*mine, true);
}

}  // namespace game
