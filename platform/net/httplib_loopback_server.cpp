#include "platform/net/httplib_loopback_server.hpp"

#include <stdexcept>

#include <httplib.h>

namespace platform {

namespace {

// Pings are few and short; the library's default would start a thread per core.
constexpr std::size_t kServerThreads = 2;

}  // namespace

HttplibLoopbackServer::HttplibLoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    // The library takes ownership of the queue it is handed.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    server_->set_keep_alive_timeout(1);
    server_->set_read_timeout(2, 0);
    server_->set_write_timeout(2, 0);
    server_->Get("/ping", [this](const httplib::Request&, httplib::Response& res) {
        ++pings_;
        res.status = 200;
        res.set_content("ok", "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("loopback endpoint: no port on 127.0.0.1 could be bound");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenReturned_ = true;
    });
}

HttplibLoopbackServer::~HttplibLoopbackServer() {
    // A stop before the server loop has begun would be lost and leave the loop running forever.
    while (!server_->is_running() && !listenReturned_)
        std::this_thread::yield();
    server_->stop();
    thread_.join();
}

}  // namespace platform
