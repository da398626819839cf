#pragma once
// What a rewarded or rewarded interstitial ad grants when the user has watched it.

#include <string>

namespace platform {

struct Reward {
    std::string type;  // "coins"
    double amount = 0.0;
};

}  // namespace platform
