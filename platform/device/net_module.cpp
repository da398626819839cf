#include "platform/device/net_module.hpp"

#include <cstring>
#include <string>

#include "platform/engine/program_module.hpp"

// Defined when the program links platform_net itself; otherwise the module provides it.
extern "C" const platform::NetModule* checkpoint_net_module() __attribute__((weak));

namespace platform {

namespace {

const NetModule& Load() {
    using Entry = const NetModule* (*)();
    Entry entry = &checkpoint_net_module;
    if (!entry) {
        try {
            entry =
                reinterpret_cast<Entry>(LoadProgramModule(NetModule::kFileName, NetModule::kEntry));
        } catch (const ModuleError& e) {
            throw ModuleError(std::string("no network: ") + e.what());
        }
    }
    const NetModule* module = entry();
    if (!module || module->interfaceVersion != NetModule::kInterface || !module->build ||
        std::strcmp(module->build, CHECKPOINT_BUILD_STAMP) != 0 || !module->makeTransport ||
        !module->serveLoopback)
        throw ModuleError(std::string("no network: ") + NetModule::kFileName +
                          " is from another build of checkpoint: build both again");
    return *module;
}

}  // namespace

const NetModule& LoadNetModule() {
    // Loaded once; a load that failed is tried again on the next call.
    static const NetModule& module = Load();
    return module;
}

}  // namespace platform
