/*
 * Turns a JSON document into a checked AdSdkConfig. The built-in document has a value for each key
 * the readers ask for; FromJson lays the caller's "ads" and "consent" sections over it and reads
 * the merged result. Settings left out therefore keep their defaults, and defaults go through the
 * same checks as overrides. Each section first lists the keys it may hold, then its values are
 * read with their bounds, so a new setting needs a default, a place in that list and a read. Waits
 * are in seconds and revenue is in millionths of the currency unit.
 */
#include "platform/services/ad_sdk_config.hpp"

#include <nlohmann/json.hpp>

#include "platform/services/service_config.hpp"

namespace platform {

namespace {

constexpr double kLongestWait = 86400.0;  // a day: anything longer is a typo

// The readers have no fallback values of their own, so a key they read must also appear here. The
// text is parsed at run time, which means a syntax error shows up only when a configuration is
// built.
const char* const kDefaultJson = R"json({
  "ads": {
    "deviceId": "SIMULATOR",
    "initialization": {"latency": {"min": 0.4, "max": 1.2}},
    "adapters": [
      {"name": "HarborMediationAdapter", "state": "ready", "description": "", "latency": 0.21},
      {"name": "LumenMediationAdapter", "state": "ready", "description": "", "latency": 0.34},
      {"name": "QuillMediationAdapter", "state": "ready", "description": "", "latency": 0.18},
      {"name": "SableMediationAdapter", "state": "not_ready",
       "description": "Timed out while starting.", "latency": 10.0}
    ],
    "inspector": {"opens": true, "latency": {"min": 1.0, "max": 3.0}},
    "interstitial": {
      "fill": 0.9, "latency": {"min": 0.5, "max": 2.0}, "showFailure": 0.03,
      "duration": {"min": 5.0, "max": 15.0}, "expiry": 3600, "click": 0.03,
      "userCloses": true,
      "revenue": {"micros": 9000, "currency": "USD", "precision": "estimated"}
    },
    "rewarded": {
      "fill": 0.85, "latency": {"min": 0.8, "max": 3.0}, "showFailure": 0.03,
      "duration": {"min": 15.0, "max": 30.0}, "expiry": 3600, "click": 0.02,
      "userCloses": true,
      "revenue": {"micros": 25000, "currency": "USD", "precision": "precise"},
      "reward": {"type": "coins", "amount": 10}, "earn": 0.95, "rewardAfterClose": false
    },
    "rewarded_interstitial": {
      "fill": 0.8, "latency": {"min": 0.8, "max": 3.0}, "showFailure": 0.03,
      "duration": {"min": 15.0, "max": 25.0}, "expiry": 3600, "click": 0.02,
      "userCloses": true,
      "revenue": {"micros": 18000, "currency": "USD", "precision": "estimated"},
      "reward": {"type": "coins", "amount": 10}, "earn": 0.9, "rewardAfterClose": false
    },
    "app_open": {
      "fill": 0.85, "latency": {"min": 0.5, "max": 2.0}, "showFailure": 0.03,
      "duration": {"min": 3.0, "max": 8.0}, "expiry": 14400, "click": 0.02,
      "userCloses": true,
      "revenue": {"micros": 6000, "currency": "USD", "precision": "estimated"}
    },
    "banner": {
      "fill": 0.95, "latency": {"min": 0.3, "max": 1.5}, "click": 0.01,
      "revenue": {"micros": 800, "currency": "USD", "precision": "estimated"}
    }
  },
  "consent": {
    "required": true,
    "formOutcome": "consent",
    "updateLatency": {"min": 0.3, "max": 1.0},
    "formLatency": {"min": 2.0, "max": 6.0},
    "updateFailure": 0.0,
    "privacyOptionsRequired": true
  }
})json";

// Accepts either a {"min", "max"} object or a single number, which becomes a fixed value: 2 gives
// min 2 and max 2. Since overrides are merged first, an object may name just one end, but the pair
// is checked afterwards: setting only min to 3.0 for the interstitial latency meets the default
// max of 2.0 and is rejected.
AdSdkConfig::Range ReadRange(const ServiceConfig& section, std::string_view key, double floor) {
    AdSdkConfig::Range range;
    if (!section.IsObject(key)) {
        range.min = range.max = section.Number(key, floor, kLongestWait);
        return range;
    }
    const ServiceConfig r = section.Section(key);
    r.AllowOnly({"min", "max"});
    range.min = r.Number("min", floor, kLongestWait);
    range.max = r.Number("max", floor, kLongestWait);
    if (range.min > range.max)
        r.Fail("min", "is greater than max");
    return range;
}

double Probability(const ServiceConfig& section, std::string_view key) {
    return section.Number(key, 0.0, 1.0);
}

// The upper bound of 10^12 micros is one million currency units; the default interstitial's 9000
// micros is 0.009.
AdValue ReadRevenue(const ServiceConfig& section) {
    const ServiceConfig r = section.Section("revenue");
    r.AllowOnly({"micros", "currency", "precision"});
    AdValue value;
    value.valueMicros = r.Integer("micros", 0, 1'000'000'000'000);
    value.currencyCode = r.Text("currency");
    if (value.currencyCode.empty())
        r.Fail("currency", "must not be empty");
    // The parsed precision is dereferenced unchecked, which relies on Choice letting through only
    // these words. A word added here must also be known to ParseAdValuePrecision.
    value.precision = *ParseAdValuePrecision(
        r.Choice("precision", {"unknown", "estimated", "publisher_provided", "precise"}));
    return value;
}

// Reads one format's section in three layers: the settings shared by all formats, those of
// full-screen formats, and those of the two rewarded ones. Fields of a layer that does not apply
// keep the initial values of AdSdkConfig::Format, so a banner has no configured duration or
// expiry.
AdSdkConfig::Format ReadFormat(const ServiceConfig& ads, AdFormat format) {
    // The format's name doubles as its JSON key, so AdFormatName must match the keys in the
    // default document and in the list FromJson allows under "ads".
    const ServiceConfig f = ads.Section(AdFormatName(format));
    const bool rewarded = format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
    const bool fullScreen = format != AdFormat::Banner;
    // The permitted keys differ by kind, so a setting that would have no effect, such as a reward
    // on an interstitial, is not among those allowed.
    if (rewarded)
        f.AllowOnly({"fill", "latency", "showFailure", "duration", "expiry", "click", "revenue",
                     "reward", "earn", "rewardAfterClose", "userCloses"});
    else if (fullScreen)
        f.AllowOnly({"fill", "latency", "showFailure", "duration", "expiry", "click", "revenue",
                     "userCloses"});
    else
        f.AllowOnly({"fill", "latency", "click", "revenue"});

    AdSdkConfig::Format out;
    out.fill = Probability(f, "fill");
    out.latency = ReadRange(f, "latency", 0.0);
    out.click = Probability(f, "click");
    out.revenue = ReadRevenue(f);
    if (fullScreen) {
        out.showFailure = Probability(f, "showFailure");
        // A show runs through opened, impression and paid in its first second.
        out.duration = ReadRange(f, "duration", 1.0);
        // Up to 30 days, or 2,592,000 seconds: an ad may stay loaded far longer than any single
        // wait may last.
        out.expiry = f.Number("expiry", 1.0, 30 * kLongestWait);
        out.userCloses = f.Bool("userCloses");
    }
    if (rewarded) {
        const ServiceConfig reward = f.Section("reward");
        reward.AllowOnly({"type", "amount"});
        out.reward.type = reward.Text("type");
        out.reward.amount = reward.Number("amount", 0.0, 1e9);
        out.earn = Probability(f, "earn");
        out.rewardAfterClose = f.Bool("rewardAfterClose");
    }
    return out;
}

}  // namespace

nlohmann::json AdSdkConfig::DefaultJson() {
    return nlohmann::json::parse(kDefaultJson);
}

// An empty object overrides nothing, so this is the built-in document put through the full set of
// checks.
AdSdkConfig AdSdkConfig::Defaults() {
    return FromJson(nlohmann::json::object());
}

// Merges first and validates afterwards, so the checks see the values that will be used, including
// combinations of a default and an override. Top-level keys other than "ads" and "consent" are
// ignored, which lets the document carry settings for other services.
AdSdkConfig AdSdkConfig::FromJson(const nlohmann::json& document) {
    // Needed because find on an array or a scalar simply reports nothing found, and the caller
    // would silently get the defaults.
    if (!document.is_object())
        throw ServiceConfigError("config: expected an object at the top, got " +
                                 std::string(document.type_name()));
    nlohmann::json merged = DefaultJson();
    for (const char* name : {"ads", "consent"}) {
        auto it = document.find(name);
        if (it == document.end())
            continue;
        // A merge patch would quietly replace the section by a non-object; say so instead.
        if (!it->is_object())
            throw ServiceConfigError(std::string("config ") + name + ": expected an object, got " +
                                     it->type_name());
        // Objects merge key by key, so {"interstitial": {"fill": 0.5}} changes that one number and
        // keeps the rest. Arrays are replaced whole: to change one adapter, the document must list
        // all of them. A null removes the default, leaving no value for the reader to find.
        merged[name].merge_patch(*it);
    }

    AdSdkConfig config;
    const ServiceConfig ads(merged["ads"], "ads");
    ads.AllowOnly({"deviceId", "initialization", "adapters", "inspector", "interstitial",
                   "rewarded", "rewarded_interstitial", "app_open", "banner"});
    config.deviceId = ads.Text("deviceId");

    const ServiceConfig init = ads.Section("initialization");
    init.AllowOnly({"latency"});
    config.initializationLatency = ReadRange(init, "latency", 0.0);

    // The order in the document is kept and is the order in which initialization reports the
    // adapters. An empty list is accepted here and gives a configuration without adapters.
    for (const ServiceConfig& a : ads.Items("adapters")) {
        a.AllowOnly({"name", "state", "description", "latency"});
        Adapter adapter;
        adapter.name = a.Text("name");
        if (adapter.name.empty())
            a.Fail("name", "must not be empty");
        adapter.state = a.Choice("state", {"ready", "not_ready"}) == "ready"
                            ? AdapterState::Ready
                            : AdapterState::NotReady;
        adapter.description = a.Text("description");
        adapter.latency = a.Number("latency", 0.0, kLongestWait);
        config.adapters.push_back(std::move(adapter));
    }

    const ServiceConfig inspector = ads.Section("inspector");
    inspector.AllowOnly({"opens", "latency"});
    config.inspector.opens = inspector.Bool("opens");
    config.inspector.latency = ReadRange(inspector, "latency", 0.0);

    // Walks kAdFormats, so a format added there needs its own section in the default document.
    for (AdFormat format : kAdFormats)
        config.For(format) = ReadFormat(ads, format);

    const ServiceConfig consent(merged["consent"], "consent");
    consent.AllowOnly({"required", "formOutcome", "updateLatency", "formLatency", "updateFailure",
                       "privacyOptionsRequired"});
    config.consent.required = consent.Bool("required");
    const std::string outcome = consent.Choice("formOutcome", {"consent", "dismiss", "error"});
    // The last branch takes whatever is left, which is only "error" as long as Choice lists these
    // three words. A fourth outcome needs its own branch, or it would be read as Error.
    config.consent.formOutcome = outcome == "consent"   ? FormOutcome::Consent
                                 : outcome == "dismiss" ? FormOutcome::Dismiss
                                                        : FormOutcome::Error;
    config.consent.updateLatency = ReadRange(consent, "updateLatency", 0.0);
    config.consent.formLatency = ReadRange(consent, "formLatency", 0.0);
    config.consent.updateFailure = Probability(consent, "updateFailure");
    config.consent.privacyOptionsRequired = consent.Bool("privacyOptionsRequired");
    return config;
}

}  // namespace platform
