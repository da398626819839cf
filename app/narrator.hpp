#pragma once
// Tells the story of a run as narrative lines (App::Narrate) from what the game raises: every
// scene load, what the remote configuration fetch brought, every full-screen ad the game asks the
// ad controller for, each session-time milestone, each run-out of the timed-ad countdown, each tap
// on a cash button, each walk into a shop and each weapon taken there and, in the demo, the
// vehicles called and the checkpoint closing.

#include <string>
#include <vector>

#include "platform/engine/connection.hpp"

namespace app {

class App;

class Narrator {
  public:
    // Listens from now on; `app` must outlive the narrator.
    explicit Narrator(App& app);

  private:
    // After each scene load, on the main thread: narrates it and listens to the new scene.
    void SceneLoaded(const std::string& name);
    // The cash buttons' taps, the walk into a shop and each weapon a shop hands over.
    void NarrateCoinsAndShop();
    // The traffic, the doors, the guided check, the armoury and the HUD's weapons
    // (narrator_scene_wiring.cpp).
    void NarrateSceneWiring();

    App& app_;
    platform::Connection sceneLoaded_;
    std::vector<platform::Connection> sceneListeners_;
};

}  // namespace app
