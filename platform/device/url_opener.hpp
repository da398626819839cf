#pragma once
// Hands an address (a store page, a web page) to the operating system to open. Never through a
// shell: the default records the address in the trace (kind "open_url", field "url") and the log
// and opens nothing; a front end with a real window installs a handler that passes the checked
// address to the system's own call.
//
// Accepted: http and https addresses that HttpAddress accepts, and the store schemes
// "market://" and "itms-apps://" with something after them. Refused, with an error line in the
// log and nothing recorded: any other scheme, control characters, spaces, non-ASCII bytes,
// characters that must be percent-encoded, credentials in the address.
//
// Registered with the engine as a system: `engine.GetSystem<platform::UrlOpener>()`. Main thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.hpp"

namespace platform {

class Engine;

class UrlOpener : public EngineSystem {
  public:
    // Opens a checked address. Main thread; may not call Open.
    using Handler = std::function<void(const std::string& url)>;

    explicit UrlOpener(Engine& engine);

    // True when the address was accepted and handed on.
    bool Open(std::string_view url);

    // Why `url` would be refused ("is not an http, https, market or itms-apps address"), or
    // nullopt when it is accepted.
    static std::optional<std::string> Check(std::string_view url);

    // Replaces what happens to an accepted address after it is traced and logged; an empty handler
    // restores the default (nothing more).
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    // Every accepted address, in order.
    const std::vector<std::string>& Opened() const { return opened_; }

  private:
    Engine& engine_;
    Handler handler_;
    std::vector<std::string> opened_;
};

}  // namespace platform
