#pragma once
// The "Loading" scene's behaviour: frees the cursor for the menu and, a fixed wait after it is
// enabled, loads "MainMenu".

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace game {

class loadingHandler : public platform::Behaviour {
  public:
    // Seconds of scaled time from enabling to loading "MainMenu".
    static constexpr double kLoadingSeconds = 8.0;
    static constexpr const char* kNextScene = "MainMenu";

    // Each time it is enabled: unlocks the cursor, makes it visible and starts `wfs`. Without an
    // input system there is no cursor to free, and the wait still runs.
    void OnEnable() override;

    // Waits kLoadingSeconds, then loads "MainMenu" as the only scene. Ends with the scene.
    platform::Routine wfs();
};

}  // namespace game
