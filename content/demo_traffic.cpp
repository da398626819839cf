/*
 * Runs as a chain of scheduled operations: OnStart books the first CallVehicle, each call books
 * the next, and the last books CloseCheckpoint.
 */
#include "content/demo_traffic.hpp"

#include <fmt/format.h>

#include "platform/engine/engine.hpp"

namespace content {

DemoTraffic::DemoTraffic() {
    // Schedule, CancelScheduled and IsScheduled use these same strings, so a rename must change
    // both.
    RegisterOperation("CallVehicle", &DemoTraffic::CallVehicle);
    RegisterOperation("CloseCheckpoint", &DemoTraffic::CloseCheckpoint);
    RegisterOperation("SetInterval", &DemoTraffic::SetInterval);
}

void DemoTraffic::OnStart() {
    LogInfo("The checkpoint opens");
    Schedule("CallVehicle", interval);
}

void DemoTraffic::CallVehicle() {
    // A call from outside replaces the pending one, so the queue keeps one rhythm.
    CancelScheduled("CallVehicle");
    ++called_;
    LogInfo(fmt::format("Vehicle {} drives up to the barrier", called_));
    vehicleCalled.Invoke(called_);
    // An extra call after the last vehicle still counts up, but leaves a pending close at its
    // time.
    if (called_ < vehicles)
        Schedule("CallVehicle", interval);
    else if (!IsScheduled("CloseCheckpoint"))
        Schedule("CloseCheckpoint", interval);
}

void DemoTraffic::CloseCheckpoint() {
    LogInfo(fmt::format("The checkpoint closes after {} vehicle(s)", called_));
    closed.Invoke();
    GetEngine().Quit();
}

void DemoTraffic::SetInterval(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0.0)) {
        LogWarning(fmt::format("SetInterval ignores {}: the interval cannot be negative", seconds));
        return;
    }
    interval = seconds;
}

}  // namespace content
