#pragma once
// The loopback endpoint's server on cpp-httplib (see platform/device/loopback_endpoint.hpp): GET
// /ping answers 200 "ok"; anything else 404. It serves on background threads from construction
// to destruction; the destructor stops it and joins its threads.

#include <atomic>
#include <memory>
#include <thread>

#include "platform/device/net_module.hpp"

namespace httplib {
class Server;
}

namespace platform {

class HttplibLoopbackServer final : public LoopbackServer {
  public:
    // Throws std::runtime_error when no loopback port can be bound.
    HttplibLoopbackServer();
    ~HttplibLoopbackServer() override;
    HttplibLoopbackServer(const HttplibLoopbackServer&) = delete;
    HttplibLoopbackServer& operator=(const HttplibLoopbackServer&) = delete;

    int Port() const override { return port_; }
    int Pings() const override { return pings_.load(); }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenReturned_{false};
    std::atomic<int> pings_{0};
    int port_ = 0;
};

}  // namespace platform
