#pragma once
// A tiny HTTP server on the loopback interface that the game's connectivity check can ping
// without leaving the machine: GET /ping answers 200 "ok"; anything else 404.
//
// It listens on 127.0.0.1 on a free port chosen by the system and serves on background threads
// from construction to destruction; the destructor stops it and joins its threads. Url() and
// PingUrl() may be read from any thread.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace platform {

class LoopbackEndpoint {
  public:
    // Throws std::runtime_error when no loopback port can be bound.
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
    int Pings() const { return pings_.load(); }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenReturned_{false};
    std::atomic<int> pings_{0};
    int port_ = 0;
};

}  // namespace platform
