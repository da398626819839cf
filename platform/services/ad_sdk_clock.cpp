/*
 * Passes the engine's unscaled time to the core, keeping the core alive just for the call.
 */
#include "platform/services/ad_sdk_clock.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk_core.hpp"

namespace platform {

void AdSdkClock::BeforeFrame() {
    if (auto core = core_.lock())
        core->AdvanceTo(engine_.GetTime().realTime);
}

}  // namespace platform
