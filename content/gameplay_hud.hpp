#pragma once
// The gameplay screen's interface in "GameplayFinal 1": the "HUD" canvas with the pause button,
// the coin label, the coins-for-a-video button, the action buttons, the pause panel (resume, home,
// settings), the settings panel and the panel shown while home loads the menu; and the "UiManager"
// object whose operations the buttons call. For the gameplay scene's builder.
//
// Each action button first asks UiManager for its interstitial and report. The part of the scene
// that performs the action adds its own operation to the button with AddHudAction, after
// BuildGameplayHud has run.

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Behaviour;
class Button;
class Engine;
}  // namespace platform

namespace game {
class UiManager;
}

namespace content {

enum class HudAction {
    ShowDocuments,
    Arrest,
    TransferVan,
    TransferPrisoners,
    BuyWeapon,
    TransferContraband,
};

inline constexpr HudAction kHudActions[] = {
    HudAction::ShowDocuments,     HudAction::Arrest,    HudAction::TransferVan,
    HudAction::TransferPrisoners, HudAction::BuyWeapon, HudAction::TransferContraband,
};

// The object path of the action's button ("HUD/Actions/ShowDocuments").
std::string HudActionPath(HudAction action);

// The button that offers coins for watching a rewarded video, beside the coin label.
inline constexpr std::string_view kCoinsForVideoName = "CoinsForVideo";
std::string CoinsForVideoPath();

game::UiManager& BuildGameplayHud(platform::Engine& engine);

// The action's button, or nullptr (and a logged error) when the HUD has not been built.
platform::Button* HudActionButton(platform::Engine& engine, HudAction action);

// Adds the operation the action really performs to its button's onClick, after UiManager's ad
// and report. False (and a logged error) when the HUD has not been built.
bool AddHudAction(platform::Engine& engine, HudAction action, platform::Behaviour& target,
                  std::string operation, std::vector<std::string> arguments = {});

}  // namespace content
