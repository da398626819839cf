// The net module's entry point (see platform/device/net_module.hpp).

#include <memory>

#include "platform/device/net_module.hpp"
#include "platform/net/curl_transport.hpp"
#include "platform/net/httplib_loopback_server.hpp"

namespace platform {

namespace {

std::unique_ptr<HttpTransport> MakeTransport() {
    return std::make_unique<CurlTransport>();
}

// Throws std::runtime_error when no loopback port can be bound.
std::unique_ptr<LoopbackServer> ServeLoopback() {
    return std::make_unique<HttplibLoopbackServer>();
}

}  // namespace

}  // namespace platform

// C linkage keeps the exported name unmangled, so it can be looked up as plain text. The table is
// a function-local static, so each call returns the same pointer.
extern "C" const platform::NetModule* checkpoint_net_module() {
    static const platform::NetModule module{platform::NetModule::kInterface, CHECKPOINT_BUILD_STAMP,
                                            &platform::MakeTransport, &platform::ServeLoopback};
    return &module;
}
