#pragma once
// A tiny HTTP server on the loopback interface that the game's connectivity check can ping
// without leaving the machine: GET /ping answers 200 "ok"; anything else 404.
//
// It listens on 127.0.0.1 on a free port chosen by the system and serves on background threads
// from construction to destruction; the destructor stops it and joins its threads. Url() and
// PingUrl() may be read from any thread. The server is in the net module (net_module.hpp), which
// making the first endpoint loads.

#include <memory>
#include <string>

namespace platform {

class LoopbackServer;

class LoopbackEndpoint {
  public:
    // Throws std::runtime_error when no loopback port can be bound, or when the net module is
    // missing (platform::ModuleError).
    LoopbackEndpoint();
    ~LoopbackEndpoint();
    LoopbackEndpoint(const LoopbackEndpoint&) = delete;
    LoopbackEndpoint& operator=(const LoopbackEndpoint&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string Url() const;
    // "http://127.0.0.1:PORT/ping"
    std::string PingUrl() const { return Url() + "/ping"; }
    // Pings answered so far.
    int Pings() const;

  private:
    std::unique_ptr<LoopbackServer> server_;
    int port_ = 0;
};

}  // namespace platform
