#include "ads/ad_counter_panel.hpp"

#include "ads/ad_controller.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace ads {

AdCounterPanel::AdCounterPanel() {
    RegisterField("countdownSeconds", &AdCounterPanel::countdownSeconds);
    RegisterField("counterText", &AdCounterPanel::counterText);
    RegisterField("captionPrefix", &AdCounterPanel::captionPrefix);
    RegisterField("rewardedChoice", &AdCounterPanel::rewardedChoice);
}

void AdCounterPanel::OnEnable() {
    StartRoutine(CountDown());
}

void AdCounterPanel::OnDisable() {
    secondsLeft_ = 0;
}

void AdCounterPanel::ShowSeconds(int seconds) {
    secondsLeft_ = seconds;
    if (auto* text = counterText.Get())
        text->SetText(captionPrefix + std::to_string(seconds));
}

platform::Routine AdCounterPanel::CountDown() {
    if (countdownSeconds < 1) {
        co_await platform::NextFrame();
    } else {
        for (int seconds = countdownSeconds; seconds > 0; --seconds) {
            ShowSeconds(seconds);
            co_await platform::WaitRealSeconds(1.0);
        }
    }
    // Off screen before the ad opens, so that a request made while the ad is up can raise the
    // panel again. Deactivating ends this routine once it returns; it goes on until then.
    Object().SetActive(false);
    if (auto* controller = LiveAdController()) {
        if (rewardedChoice)
            controller->CheckWhichAdToShow();
        else
            controller->ShowAdAfterTheCounter();
    }
}

}  // namespace ads
