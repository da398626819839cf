#pragma once
// The rate prompt as the game shows it: the star dialog (a template) on Android, the support
// panel over the system's rating sheet on iOS, the listener on the ad controller's object that
// opens them whenever the controller raises the rate prompt's notification, and the menu's ask
// for the prompt once two days have been completed.

#include <string_view>

#include "platform/engine/behaviour.hpp"

namespace platform {
class Engine;
}

namespace content {

inline constexpr std::string_view kRateDialog = "RateDialog";
// On iOS, the panel shown while the system's own rating sheet comes up.
inline constexpr std::string_view kRateSupportPanel = "RateSupportPanel";
// Days completed (the saved day) from which the menu asks for the rate prompt when it opens.
inline constexpr int kRatePromptAfterDays = 2;

// The templates kRateDialog, a canvas above the game's screens with the title, five stars named
// "0" to "4" under "Stars", the final panel, and the "Rate" and "Later" buttons; and
// kRateSupportPanel, a canvas with the support panel's "Loading" text and "Ok" button.
void RegisterRateDialog(platform::Engine& engine);

// Opens the rate prompt while subscribed to the controller's rate-prompt notification (from
// enable to disable): on Android the star dialog; on iOS the support panel, and it asks the
// controller's in-app review manager for the system's rating sheet. A second raise while either
// is open opens nothing. Main thread.
class ReviewDialogOpener : public platform::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OpenDialog();
};

// In the main menu: before its first frame, asks the ad controller (when it exists) for the rate
// prompt once the saved day shows kRatePromptAfterDays completed days. The controller decides
// whether the prompt is still due.
class RatePromptOnMenu : public platform::Behaviour {
  public:
    void OnStart() override;
};

}  // namespace content
