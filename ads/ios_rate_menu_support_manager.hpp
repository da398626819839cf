#pragma once
// The support panel shown while the platform's own rating sheet comes up: time stands still, a
// loading text shows for `timer` real seconds (counting down 1.2 times as fast as the clock), then
// an OK text; OK puts time back to normal speed and removes the panel. Main thread.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class SceneObject;
}

namespace ads {

class IOSRateMenuSupportManager : public platform::Behaviour {
  public:
    IOSRateMenuSupportManager();

    platform::Ref<platform::SceneObject> txt_Loading;
    platform::Ref<platform::SceneObject> txt_Ok;
    double timer = 1.0;

    void okButtonCLicked();

    void OnStart() override;
    // Keeps time stopped and counts the timer down, until OK is tapped.
    void OnFrame() override;

  private:
    bool closed_ = false;
};

}  // namespace ads
