#pragma once
// The demo's only behaviour: calls `vehicles` vehicles up to the barrier, one every `interval`
// seconds of scaled time, then closes the checkpoint and asks the application to quit.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"

namespace content {

class DemoTraffic : public platform::Behaviour {
  public:
    DemoTraffic();

    int vehicles = 3;
    double interval = 1.5;

    // Raised on the main thread with the vehicle's number (from 1) after it was called.
    platform::BoundEvent<int> vehicleCalled;
    // Raised on the main thread when the checkpoint closes, just before the quit is asked for.
    platform::BoundEvent<> closed;

    void OnStart() override;

    // Operations (scheduled, and callable from the console).
    void CallVehicle();
    void CloseCheckpoint();
    void SetInterval(double seconds);

    int Called() const { return called_; }

  private:
    int called_ = 0;
};

}  // namespace content
