#pragma once
// The play's small autoplayer for the menus: once "MainMenu" is up it presses its Play control as
// a tap would, and a short while into "GameplayFinal 1" it ends the play, since nothing plays the
// days yet. Only `checkpoint play` makes one; scripted and console runs press what they choose.

#include <functional>
#include <string>

#include "platform/engine/connection.hpp"

namespace app {

class App;

class MenuAutoplay {
  public:
    // Real seconds the menu is looked at before Play is pressed.
    static constexpr double kMenuSeconds = 2.0;
    // Real seconds the gameplay scene runs before the play ends.
    static constexpr double kGameplaySeconds = 5.0;
    static constexpr const char* kPlayControl = "MenuCanvas/Play";

    // Listens from now on; `app` must outlive the autoplay.
    explicit MenuAutoplay(App& app);

  private:
    // After each scene load, on the main thread.
    void SceneLoaded(const std::string& name);
    // Runs `step` `seconds` of real time from now, unless the current scene goes first.
    void After(double seconds, std::function<void()> step);
    void PressPlay();
    void EndPlay();

    App& app_;
    platform::Connection sceneLoaded_;
};

}  // namespace app
