#pragma once
// Inside the HTTP client: what it needs of the network library (libcurl), which lives in the net
// module (platform/net) with the loopback endpoint's server, so that a run that never goes on the
// network does not map the library, its TLS stack and their twenty-odd dependencies. Not for use
// outside platform/device and platform/net. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/http_result.hpp"

namespace platform {

// One GET, as the client has checked and routed it.
struct HttpTransferSettings {
    std::string url;
    long timeoutMs = 0;
    // "name:80:host:port" when a host alias sends the request elsewhere; empty otherwise.
    std::string connectTo;
    // PEM file of the certificate authorities to trust; empty: the system's store.
    std::string caCertificateFile;
    std::string where;  // "host:port" for messages
    std::string host;   // the host name the certificate must carry
    double timeoutSeconds = 0.0;
    std::size_t maxBodyBytes = 0;
    std::size_t maxHeaderBytes = 0;
    std::size_t maxHeaderLineBytes = 0;
};

// A transfer that ended, taken off the transport.
struct HttpTransferEnd {
    std::uint64_t id = 0;
    HttpResult result;
    // Bytes of status, headers and body it held.
    std::size_t kept = 0;
};

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    // Starts a transfer; its id (never 0), or 0 when it could not be started.
    virtual std::uint64_t Start(const HttpTransferSettings& settings) = 0;
    // Ends a transfer that has not ended yet, at once.
    virtual void Cancel(std::uint64_t id) = 0;
    // Moves every transfer on without waiting; returns the ones that ended.
    virtual std::vector<HttpTransferEnd> Perform() = 0;
    // Waits at most `milliseconds` for activity on any transfer.
    virtual void Wait(int milliseconds) = 0;
};

}  // namespace platform
