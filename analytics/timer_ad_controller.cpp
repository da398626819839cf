/*
 * Runs a repeating cycle: the start hook picks a length from the remote switches, each frame takes
 * its time off, and at zero the listeners, the ad request and the delayed reset follow in that
 * order. adShown holds the countdown still until the reset clears it, while timerActive turns the
 * whole cycle on or off.
 */
#include "analytics/timer_ad_controller.hpp"

#include <cmath>

#include <fmt/format.h>

#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/remote_config_service.hpp"

namespace analytics {

namespace {
constexpr float k60 = 60.0f;
constexpr float k80 = 80.0f;
constexpr float k120 = 120.0f;
constexpr double kResetDelaySeconds = 1.0;
}  // namespace

TimerAdController::TimerAdController() {
    RegisterOperation("ShowAd", &TimerAdController::ShowAd);
    RegisterOperation("ResetTimer", &TimerAdController::ResetTimer);
    RegisterOperation("UpdateTimerText", &TimerAdController::UpdateTimerText);
}

bool TimerAdController::Switch(const char* name) const {
    const auto* remote = GetEngine().GetSystem<platform::RemoteConfigService>();
    return remote && remote->GetBool(name);
}

void TimerAdController::OnStart() {
    // The first switch that is on wins, so 60 beats 80 and 80 beats 120. A missing remote
    // configuration service reads as all off.
    if (Switch(kSwitch60)) {
        countdown = k60;
    } else if (Switch(kSwitch80)) {
        countdown = k80;
    } else if (Switch(kSwitch120)) {
        countdown = k120;
    } else {
        LogInfo("All Ad timers are off. Timer and ads are disabled.");
        return;
    }
    timerActive = true;
}

void TimerAdController::OnFrame() {
    if (!timerActive || adShown)
        return;
    countdown -= static_cast<float>(GetEngine().GetTime().deltaTime);
    if (countdown <= 0.0f) {
        onTimerUp.Invoke();
        ShowAd();
        // Set even when no controller took the request. Without it the next frame, still at or
        // below zero, would ask again before the reset.
        adShown = true;
        Schedule("ResetTimer", kResetDelaySeconds);
    }
}

void TimerAdController::ShowAd() {
    // The countdown must not take the game down where no ad controller was placed: the cycle
    // still goes on, without the ad and its event.
    if (!hooks.controllerExists || !hooks.controllerExists()) {
        LogWarning("TimerAdController: no ad controller, so no timed interstitial");
        return;
    }
    if (hooks.showInterstitial)
        hooks.showInterstitial();
    // A call in mid-cycle reports the time left: 12.3 becomes "13 seconds".
    const std::string rest =
        countdown <= 0.0f ? std::string("Completed Timer")
                          : fmt::format("{} seconds", static_cast<long long>(std::ceil(countdown)));
    if (auto* reporter = hooks.reporter ? hooks.reporter() : nullptr)
        reporter->CustomEvent(kEventPrefix + rest);
}

void TimerAdController::ResetTimer() {
    const bool on60 = Switch(kSwitch60);
    if (on60 || Switch(kSwitch80)) {
        countdown = on60 ? k60 : k80;
        adShown = false;
    } else if (Switch(kSwitch120)) {
        countdown = k120;
        adShown = false;
    } else {
        timerActive = false;
    }
}

}  // namespace analytics
