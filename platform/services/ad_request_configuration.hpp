#pragma once
// Settings that apply to every later request: child-directed treatment and the test devices.
// A device listed here is served test ads (marked in their response information).

#include <string>
#include <vector>

namespace platform {

enum class ChildDirectedTreatment { Unspecified, Yes, No };

struct RequestConfiguration {
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

}  // namespace platform
