#pragma once
// The ad SDK's turn in the frame loop in virtual timing. At the start of every frame it tells the
// SDK the engine's real (unscaled) time and waits until the SDK's worker thread has delivered
// every notification due by then, so that whatever those notifications handed to the main-thread
// dispatcher runs in this same frame. Added by AdSdk itself; does nothing once the SDK is gone.

#include <memory>

#include "platform/engine/engine_system.hpp"

namespace platform {

class AdSdkCore;

class AdSdkClock : public EngineSystem {
  public:
    AdSdkClock(Engine& engine, std::weak_ptr<AdSdkCore> core)
        : engine_(engine), core_(std::move(core)) {}

    void BeforeFrame() override;

  private:
    Engine& engine_;
    std::weak_ptr<AdSdkCore> core_;
};

}  // namespace platform
