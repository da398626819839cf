/*
 * Serves named values from three layers: overrides set by hand, the activated set, and the
 * defaults. A fetch is played out from the settings: its completion waits in the delayed delivery
 * until BeforeFrame posts it, then updates the fetch status and, on success, parks the values in
 * fetched_. Activation moves the parked values into the active layer, and until then reads do not
 * see them. Fetch status and active values are both updated before the caller's completion runs,
 * so it can read them at once.
 */
#include "platform/services/remote_config_service.hpp"

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/services/config_section.hpp"

namespace platform {

// Starts from the default settings and overwrites what the section provides. Keys outside the
// allowed list are passed to AllowOnly first, before a value is read.
RemoteConfigSettings RemoteConfigSettings::FromConfig(const nlohmann::json& document) {
    ConfigSection config(document, RemoteConfigService::kConfigSection);
    config.AllowOnly({"fetch", "latencySeconds", "throttleSeconds", "values"});
    RemoteConfigSettings settings;
    settings.fetch = config.Choice("fetch", settings.fetch,
                                   {{"success", FetchOutcome::Success},
                                    {"failure", FetchOutcome::Failure},
                                    {"timeout", FetchOutcome::Timeout},
                                    {"throttled", FetchOutcome::Throttled},
                                    {"pending", FetchOutcome::Pending},
                                    {"cancelled", FetchOutcome::Cancelled}});
    settings.latencySeconds = config.Seconds("latencySeconds", settings.latencySeconds);
    settings.throttleSeconds = config.Seconds("throttleSeconds", settings.throttleSeconds);
    if (const nlohmann::json* values = config.Find("values")) {
        if (!values->is_object())
            config.Fail("values", "expected an object of named values, got " +
                                      ConfigSection::Describe(*values));
        for (auto it = values->begin(); it != values->end(); ++it) {
            // Null is refused here, so a configured name carries a real value.
            if (it->is_null())
                config.Fail("values." + it.key(),
                            "expected a value (true, a number, text or a "
                            "document), got null");
            // The document and the settings use different JSON types, so the value goes through
            // text to become an ordered one.
            settings.values[it.key()] = nlohmann::ordered_json::parse(it->dump());
        }
    }
    return settings;
}

RemoteConfigService::RemoteConfigService(Engine& engine, RemoteConfigSettings settings)
    : engine_(engine), settings_(std::move(settings)), delivery_(engine) {}

void RemoteConfigService::SetDefaults(nlohmann::ordered_json values) {
    // Replaces the earlier defaults as a whole. Anything but an object becomes an empty one,
    // because AllValues calls key(), which the JSON library allows only on object iterators.
    defaults_ = values.is_object() ? std::move(values) : nlohmann::ordered_json::object();
}

void RemoteConfigService::Fetch(FetchDone done) {
    Complete(settings_.fetch, settings_.values, settings_.latencySeconds, settings_.throttleSeconds,
             /*activate=*/false, done);
}

void RemoteConfigService::FetchAndActivate(FetchDone done) {
    Complete(settings_.fetch, settings_.values, settings_.latencySeconds, settings_.throttleSeconds,
             /*activate=*/true, done);
}

// Copies outcome, values and times into the delayed work, so a later SetSettings does not change a
// fetch in flight.
void RemoteConfigService::Complete(FetchOutcome outcome, nlohmann::ordered_json values,
                                   double latency, double throttleSeconds, bool activate,
                                   const FetchDone& done) {
    delivery_.After(latency, [this, outcome, values = std::move(values), latency, throttleSeconds,
                              activate, done]() {
        const double now = engine_.GetTime().realTime;
        FetchResult result;
        // Starts from the previous record so that fetchTime still tells the last success after a
        // failed fetch. Reason and throttle end are cleared, since they describe one fetch only.
        FetchInfo info = lastFetch_;
        info.reason = FetchFailureReason::None;
        info.throttleEndTime = 0.0;
        switch (outcome) {
            case FetchOutcome::Success:
                // Replaces values still waiting from an earlier success. The other outcomes leave
                // fetched_ alone, so those values can still be activated after a failed fetch.
                fetched_ = values;
                info.status = LastFetchStatus::Success;
                info.fetchTime = now;
                break;
            case FetchOutcome::Failure:
                result = {FetchTaskState::Faulted, "the remote configuration could not be fetched"};
                info.status = LastFetchStatus::Failure;
                info.reason = FetchFailureReason::Error;
                break;
            case FetchOutcome::Timeout:
                result = {FetchTaskState::Faulted,
                          fmt::format("the fetch timed out after {} s", latency)};
                info.status = LastFetchStatus::Failure;
                info.reason = FetchFailureReason::Error;
                break;
            case FetchOutcome::Throttled:
                info.status = LastFetchStatus::Failure;
                info.reason = FetchFailureReason::Throttled;
                // Counted from delivery, not from the request: delivered at 10.5 with 3600 seconds
                // of throttling, it ends at 3610.5.
                info.throttleEndTime = now + throttleSeconds;
                result = {FetchTaskState::Faulted,
                          fmt::format("fetching is throttled until {} s", info.throttleEndTime)};
                break;
            case FetchOutcome::Pending:
                // The result keeps its default state, so the task reads as Completed while the
                // status says Pending; no values arrive.
                info.status = LastFetchStatus::Pending;
                break;
            case FetchOutcome::Cancelled:
                result = {FetchTaskState::Cancelled, "the fetch was cancelled"};
                info.status = LastFetchStatus::Failure;
                info.reason = FetchFailureReason::Error;
                break;
        }
        lastFetch_ = info;
        // Requires success of this very fetch, so a failed one does not activate values left
        // waiting by an earlier fetch.
        if (activate && outcome == FetchOutcome::Success)
            ActivateNow();
        if (done)
            done(result);
    });
}

void RemoteConfigService::Activate(ActivateDone done) {
    delivery_.After(0.0, [this, done]() {
        // Looks for waiting values on delivery, not at the call, so a fetch delivered just before
        // this one is included.
        const bool activated = ActivateNow();
        if (done)
            done(activated);
    });
}

bool RemoteConfigService::ActivateNow() {
    if (!fetched_)
        return false;
    active_ = std::move(*fetched_);
    // A moved-from optional still holds a value. Without the reset, a second activation would
    // report true and replace the active set with the emptied document.
    fetched_.reset();
    return true;
}

RemoteValue RemoteConfigService::GetValue(std::string_view name) const {
    // The first layer holding the name wins. An override also reports Remote as its source, so
    // callers cannot tell it from a fetched value.
    if (auto it = overrides_.find(name); it != overrides_.end())
        return RemoteValue(*it, RemoteValueSource::Remote);
    if (auto it = active_.find(name); it != active_.end())
        return RemoteValue(*it, RemoteValueSource::Remote);
    if (auto it = defaults_.find(name); it != defaults_.end())
        return RemoteValue(*it, RemoteValueSource::Default);
    return {};
}

// Skips names that a stronger layer already gave. Overrides {a}, active {a, b} and defaults {b, c}
// yield a, b, c, with b taken from the active set.
std::vector<std::pair<std::string, RemoteValue>> RemoteConfigService::AllValues() const {
    std::vector<std::pair<std::string, RemoteValue>> all;
    for (auto it = overrides_.begin(); it != overrides_.end(); ++it)
        all.emplace_back(it.key(), RemoteValue(it.value(), RemoteValueSource::Remote));
    for (auto it = active_.begin(); it != active_.end(); ++it)
        if (!overrides_.contains(it.key()))
            all.emplace_back(it.key(), RemoteValue(it.value(), RemoteValueSource::Remote));
    for (auto it = defaults_.begin(); it != defaults_.end(); ++it)
        if (!overrides_.contains(it.key()) && !active_.contains(it.key()))
            all.emplace_back(it.key(), RemoteValue(it.value(), RemoteValueSource::Default));
    return all;
}

void RemoteConfigService::SetValue(std::string_view name, nlohmann::ordered_json value) {
    // Kept apart from the active set, so an activation, which replaces that set whole, leaves the
    // override standing. Setting the same name again replaces its value.
    overrides_[std::string(name)] = std::move(value);
}

}  // namespace platform
