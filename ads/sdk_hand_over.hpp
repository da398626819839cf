#pragma once
// Hands a notification of the ad SDK from its worker thread to the main thread. The work runs
// there whole, after everything handed over before it (the dispatcher keeps posting order), and
// only while the controller that registered it lives; on the main thread it may change the
// controller's fields and reload or destroy ad objects, which it must never do on the worker.
// Copyable and cheap; may be copied and called on any thread.

#include <functional>

#include "platform/engine/ref.hpp"

namespace platform {
class Engine;
}

namespace ads {

class AdController;

class SdkHandOver {
  public:
    explicit SdkHandOver(AdController& controller);

    void operator()(std::function<void(AdController&)> work) const;

  private:
    platform::Engine* engine_;
    platform::Ref<AdController> controller_;
};

}  // namespace ads
