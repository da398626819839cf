#pragma once
// What a consent information update sends: the under-age tag and the debug settings that let a
// test device pretend to be in or out of a region that needs consent.

#include <string>
#include <vector>

namespace platform {

enum class DebugGeography {
    Disabled,  // the configured region decides
    Eea,       // consent is required
    NotEea,    // consent is not required
};

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    // The debug geography applies only when this device is listed.
    std::vector<std::string> testDeviceIds;
};

struct ConsentRequestParameters {
    // A user under the age of consent is never asked; ads are served as for no consent needed.
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

}  // namespace platform
