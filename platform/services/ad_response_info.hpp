#pragma once
// Where a loaded ad came from: the response identifier and the mediation adapter that served it.

#include <string>

namespace platform {

struct ResponseInfo {
    std::string responseId;
    std::string adUnitId;
    std::string adapterClassName;  // the mediation adapter that served the ad
    bool testAd = false;           // served to a device listed as a test device

    // One line for the game's log.
    std::string ToString() const;
};

}  // namespace platform
