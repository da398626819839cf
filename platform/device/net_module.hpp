#pragma once
// The net module, checkpoint_net.so beside the executable: the HTTP client's transport (libcurl)
// and the loopback endpoint's server (cpp-httplib, which brings OpenSSL). It is loaded on the
// first request or the first endpoint, so that a run that needs neither starts without those
// libraries; a program that links platform_net itself (tests, benchmarks) uses that instead.
// Not for use outside platform/device and platform/net.

#include <cstdint>
#include <memory>

#include "platform/device/http_transport.hpp"

namespace platform {

// A loopback endpoint's server, listening from construction to destruction.
class LoopbackServer {
  public:
    virtual ~LoopbackServer() = default;
    virtual int Port() const = 0;
    // Pings answered so far; any thread.
    virtual int Pings() const = 0;
};

struct NetModule {
    // Bumped whenever this structure, HttpTransport or LoopbackServer changes.
    static constexpr std::uint32_t kInterface = 1;
    static constexpr const char* kFileName = "checkpoint_net.so";
    static constexpr const char* kEntry = "checkpoint_net_module";

    std::uint32_t interfaceVersion = kInterface;
    // The build tree the module was made in; a module from another build is refused.
    const char* build = "";
    std::unique_ptr<HttpTransport> (*makeTransport)() = nullptr;
    // Throws std::runtime_error when no loopback port can be bound.
    std::unique_ptr<LoopbackServer> (*serveLoopback)() = nullptr;
};

// The net module: the one linked into this program, or else the one beside the executable,
// loaded on the first call. Throws platform::ModuleError when it is missing, cannot be loaded or
// is not this build's.
const NetModule& LoadNetModule();

}  // namespace platform

// The module's entry point.
extern "C" const platform::NetModule* checkpoint_net_module();
