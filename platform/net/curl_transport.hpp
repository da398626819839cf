#pragma once
// The HTTP client's transport on libcurl's multi interface: see platform/device/http_client.hpp
// for what the client promises, and platform/device/http_transport.hpp for this part of it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device/http_transport.hpp"

namespace platform {

class CurlTransport final : public HttpTransport {
  public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    std::uint64_t Start(const HttpTransferSettings& settings) override;
    void Cancel(std::uint64_t id) override;
    std::vector<HttpTransferEnd> Perform() override;
    void Wait(int milliseconds) override;

  private:
    struct Transfer;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::uint64_t lastId_ = 0;
};

}  // namespace platform
