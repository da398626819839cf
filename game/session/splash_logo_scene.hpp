#pragma once
// The splash scene's behaviour: shows the logo for a while, then hands over to "Loading".

#include "platform/engine/behaviour.hpp"

namespace game {

class splashLogoScene : public platform::Behaviour {
  public:
    // Seconds of scaled time the splash stays before "Loading" is loaded.
    static constexpr double kSplashSeconds = 12.0;
    static constexpr const char* kNextScene = "Loading";

    splashLogoScene();

    // Before the first frame: schedules ChangeScene after kSplashSeconds.
    void OnStart() override;

    // Loads "Loading" as the only scene (at the end of the frame). Scheduled by name
    // "ChangeScene"; may be called by name at any time.
    void ChangeScene();
};

}  // namespace game
