#pragma once
// The running application: its version and product name, the platform it was built for, quitting,
// unloading unused assets and the garbage collector.
//
// Focus, pause and low-memory notifications are the engine's: Engine::SetFocus, SetPaused and
// RaiseLowMemory call every enabled behaviour's OnFocusChanged, OnPauseChanged and
// OnLowMemoryWarning at once, on the main thread (the console's `focus`, `pause` and `low-memory`
// call them). Nothing here adds to that; HasFocus() and IsPaused() read the engine's state.
//
// Registered with the engine as a system: `engine.GetSystem<platform::Application>()`. It reads
// the version and platform from the Device it was made with, so it follows Device::Apply. Main
// thread only.

#include <string>
#include <string_view>

#include "platform/device/device_settings.hpp"
#include "platform/device/garbage_collector.hpp"
#include "platform/engine/engine_system.hpp"

namespace platform {

class Device;
class Engine;

class Application : public EngineSystem {
  public:
    // Both must outlive the application (as they do when all three are the engine's).
    Application(Engine& engine, const Device& device);

    // The version text ("1.0.0").
    const std::string& Version() const;
    const std::string& ProductName() const;
    RuntimePlatform Platform() const;
    std::string_view PlatformName() const;

    bool HasFocus() const;
    bool IsPaused() const;
    // Ends the run after the current frame (Engine::Quit).
    void Quit();

    // Recorded, does nothing: assets are never cached beyond their scene here.
    void UnloadUnusedAssets() { ++unloads_; }
    int UnloadCount() const { return unloads_; }

    GarbageCollector& Gc() { return gc_; }
    const GarbageCollector& Gc() const { return gc_; }

  private:
    Engine& engine_;
    const Device& device_;
    GarbageCollector gc_;
    int unloads_ = 0;
};

}  // namespace platform
