#pragma once
// Why an ad SDK operation did not succeed: a load, a show, a consent update or form, the ad
// inspector. Handed to the caller's handler; never thrown.

#include <string>

namespace platform {

enum class AdErrorCode {
    Internal = 0,
    InvalidRequest = 1,  // for example an empty ad unit identifier
    Network = 2,         // the SDK has no network
    NoFill = 3,          // no ad was available for the request
    AdAlreadyUsed = 4,   // a full-screen ad is shown at most once
    AdExpired = 5,       // loaded too long ago to be shown
    AnotherAdShowing = 6,
    NotInitialized = 7,       // the ad inspector needs an initialized SDK
    ConsentUpdateFailed = 8,  // consent information could not be fetched
    FormUnavailable = 9,      // no consent form applies to this user
    FormFailed = 10,          // the consent or privacy options form could not be shown
    FormNotRequired = 11,     // the privacy options form is not required for this user
};

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string domain;  // "platform.ads" or "platform.consent"
    std::string message;

    int Code() const { return static_cast<int>(code); }
    // The text form the game writes to its log: "<message> (code <n>, <domain>)".
    std::string ToString() const;
};

}  // namespace platform
