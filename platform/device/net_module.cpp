#include "platform/device/net_module.hpp"

#include "platform/engine/program_module.hpp"

// Defined when the program links platform_net itself; otherwise the module provides it.
extern "C" const platform::NetModule* checkpoint_net_module() __attribute__((weak));

namespace platform {

const NetModule& LoadNetModule() {
    // Loaded once; a load that failed is tried again on the next call.
    static const NetModule& module = OpenProgramModule<NetModule>(
        &checkpoint_net_module, "no network", CHECKPOINT_BUILD_STAMP, [](const NetModule& m) {
            return m.makeTransport != nullptr && m.serveLoopback != nullptr;
        });
    return module;
}

}  // namespace platform
