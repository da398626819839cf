/*
 * Owns a loopback server made by the net module and remembers its port.
 */
#include "platform/device/loopback_endpoint.hpp"

#include "platform/device/net_module.hpp"

namespace platform {

// server_ is declared before port_, so it exists when its port is read.
LoopbackEndpoint::LoopbackEndpoint()
    : server_(LoadNetModule().serveLoopback()), port_(server_->Port()) {}

LoopbackEndpoint::~LoopbackEndpoint() = default;

int LoopbackEndpoint::Pings() const {
    return server_->Pings();
}

std::string LoopbackEndpoint::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace platform
