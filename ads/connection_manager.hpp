#pragma once
// The connectivity check: pings every address of "WebsiteSettingsData" at once with an HTTP GET;
// the first that answers decides the check for the internet, and the check fails only when every
// address has failed. Reached through Network::IsAvailable, which makes the one manager on
// demand (a scene object "ConnectionManager", kept across scene loads so that a scene change
// cannot cut a check short).
//
// Each check ends exactly once, with Working or CannotReachWebsite, within the ping time-out plus
// the settling wait: a ping that answers nothing times out, an address that cannot be used fails
// at once, and no address at all ends the check at once as failed. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/connection_result.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace ads {

class ConnectionManager : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    ConnectionManager();

    // Runs on the main thread when a check ends; it may start another check.
    using CompleteMethod = std::function<void(ConnectionResult)>;

    static inline platform::Ref<ConnectionManager> instance;

    // Pings still outstanding in the current check.
    int availableServers = 0;
    // The current check has concluded, by success or by failure of every address.
    bool isInternetAvailable = false;
    // Longest wait for one ping, connection to last byte (real seconds).
    double timeoutSeconds = 7.0;

    // Starts a check that calls `completeMethod` once when it concludes. Asked while a check runs,
    // it starts nothing and `completeMethod` waits for that check's result.
    void CheckConnection(CompleteMethod completeMethod);
    bool IsChecking() const { return checking_; }

    void OnCreate() override;
    void OnDestroy() override;

  private:
    platform::Routine TestURL(std::string url, std::uint64_t check);
    void ConnectionFailed(std::uint64_t check);
    void Conclude(ConnectionResult result);

    bool checking_ = false;
    std::uint64_t check_ = 0;
    std::vector<CompleteMethod> waiting_;
};

}  // namespace ads
