#pragma once
// Answers the rate prompt as a player would: once the star dialog is on screen, taps its top star
// and then its rate button, each at the centre of what the screen shows of it, through the hit
// test; on iOS, once the support panel over the system's rating sheet shows its OK, taps it. It
// answers once a run. Reads the draw list only while the menu is up, where the prompt
// appears.
//
// Main thread only: Update runs once a frame, from the autoplayer.

#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace app {

class RatePromptAnswer {
  public:
    using Narrate = std::function<void(const std::string&)>;
    explicit RatePromptAnswer(Narrate narrate) : narrate_(std::move(narrate)) {}

    void Update(platform::Engine& engine);
    // The star dialog (or the support panel) was on screen in the last frame looked at.
    bool DialogShown() const { return shown_; }

  private:
    enum class Step { Stars, Rate, Done };

    Narrate narrate_;
    Step step_ = Step::Stars;
    bool shown_ = false;
};

}  // namespace app
