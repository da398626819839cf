#pragma once
// How the simulated ad SDK behaves: fill, latency, show failures, revenue, rewards, adapter
// states, the consent component and the ad inspector. Read from the "ads" and "consent" sections
// of a `--config` document laid over the embedded defaults; every draw these settings call for
// comes from the SDK's own seeded generator.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/services/ad_format.hpp"
#include "platform/services/ad_initialization_status.hpp"
#include "platform/services/ad_reward.hpp"
#include "platform/services/ad_value.hpp"

namespace platform {

struct AdSdkConfig {
    // Seconds, drawn uniformly from [min, max].
    struct Range {
        double min = 0.0;
        double max = 0.0;
    };

    struct Format {
        double fill = 1.0;         // probability that a load is served
        Range latency;             // from a load to its outcome
        double showFailure = 0.0;  // probability that a show fails (full-screen formats)
        Range duration;            // seconds on screen when watched to the end (full-screen)
        double expiry = 3600.0;    // seconds a loaded full-screen ad can still be shown
        // Full-screen: the ad stays on screen once `duration` is over, its close control offered,
        // until the user taps that control (AdSdk::CloseFullScreenAd); off, it closes by itself.
        bool userCloses = false;
        double click = 0.0;  // probability that the user clicks the ad
        AdValue revenue;     // paid value of one impression
        // Rewarded formats only.
        Reward reward;
        // Probability that the user watches to the end, for an ad that closes by itself; with
        // userCloses the user decides: the close control shows after a few seconds, and only
        // one who stays the ad's length earns the reward.
        double earn = 1.0;
        bool rewardAfterClose = false;  // the reward notification comes after the close
    };

    struct Adapter {
        std::string name;
        AdapterState state = AdapterState::Ready;
        std::string description;
        double latency = 0.0;
    };

    enum class FormOutcome {
        Consent,  // the user answers the form: consent obtained
        Dismiss,  // the user closes the form without answering: consent still required
        Error,    // the form fails to show
    };

    struct Consent {
        bool required = false;  // the user is in a region that needs consent
        FormOutcome formOutcome = FormOutcome::Consent;
        Range updateLatency;
        Range formLatency;                   // from asking for a form to the user's answer
        double updateFailure = 0.0;          // probability that a consent update fails
        bool privacyOptionsRequired = true;  // when consent is required
    };

    struct Inspector {
        bool opens = true;
        Range latency;  // from opening to the user closing it
    };

    std::string deviceId;  // this device's identifier, compared with the test device lists
    Range initializationLatency;
    std::vector<Adapter> adapters;  // in the order initialization reports them
    std::array<Format, kAdFormats.size()> formats;
    Inspector inspector;
    Consent consent;

    Format& For(AdFormat format) { return formats[AdFormatIndex(format)]; }
    const Format& For(AdFormat format) const { return formats[AdFormatIndex(format)]; }

    // The embedded defaults: most loads fill after a second or two, a few fail; consent is
    // required and given.
    static AdSdkConfig Defaults();
    // The embedded default sections, {"ads": {...}, "consent": {...}}.
    static nlohmann::json DefaultJson();
    // `document` is a whole config document; its "ads" and "consent" members, when present, are
    // laid over the defaults key by key (an array replaces the default array). Other members are
    // ignored. Throws ServiceConfigError naming the key for a wrong type, a value out of range or
    // an unknown key.
    static AdSdkConfig FromJson(const nlohmann::json& document);
};

}  // namespace platform
