#pragma once
// The one entry to the connectivity check.

#include "ads/connection_manager.hpp"

namespace platform {
class Engine;
}

namespace ads {

class Network {
  public:
    // Main thread. While a check runs, or once the internet is known to be available, starts
    // nothing and calls `completeMethod` at once, before returning, with the last result:
    // Working when the last check succeeded, CannotReachWebsite otherwise (also while the first
    // check is still running). Otherwise starts a check of the connection manager (made when
    // there is none) and calls `completeMethod` once it concludes.
    static void IsAvailable(platform::Engine& engine,
                            ConnectionManager::CompleteMethod completeMethod);
};

}  // namespace ads
