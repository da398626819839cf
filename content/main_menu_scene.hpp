#pragma once
// "MainMenu": play, continue and new game, the store pages, privacy options and the exit panel,
// all bound to the menu's sceneLoader on the object "SceneLoader".
//
// Controls (paths from the scene root):
//   MenuCanvas/Play, MenuCanvas/Continue   ContinueGame
//   MenuCanvas/NewGame                     ClearSaved, then StartNewGame
//   MenuCanvas/MoreGames, MenuCanvas/RateUs   MoreGames, RateUs
//   MenuCanvas/Privacy                     the ad controller's OpenPrivacyOptions, when it exists
//   MenuCanvas/Exit                        ExitPanelOn
//   MenuCanvas/ExitPanel/Yes, .../No       ExitGame, OnExitNo
// MenuCanvas/LoadingPanel is the loading panel, shown once play is pressed.

namespace platform {
class Engine;
}

namespace content {

void BuildMainMenuScene(platform::Engine& engine);

}  // namespace content
