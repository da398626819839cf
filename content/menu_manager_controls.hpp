#pragma once
// The menu controls that also name the second menu behaviour, MenuManager_1, whose three
// operations have no effect: Play calls its ShowInterstitial, Continue its ReloadAds and Shop its
// ShowRewarded, each after the control's own operations.

namespace platform {
class Engine;
}

namespace game {
class MenuManager_1;
}

namespace content {

// Binds the controls of "MenuCanvas" built so far; a control that is missing is a logged error.
void BindMenuManagerControls(platform::Engine& engine, game::MenuManager_1& manager);

}  // namespace content
