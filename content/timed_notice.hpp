#pragma once
// Something shown for a while (an announcement): each time its object is activated, it hides
// itself again `seconds` of scaled time later.

#include "platform/engine/behaviour.hpp"

namespace content {

class TimedNotice : public platform::Behaviour {
  public:
    TimedNotice();

    double seconds = 5.0;  // set in the scene

    // Main thread, when the object is activated: starts the wait; deactivating ends it.
    void OnEnable() override;

  private:
    platform::Routine HideLater();
};

}  // namespace content
