#pragma once
// Stand-in for the remote configuration service: registered defaults, a fetch whose outcome and
// latency are settings, activation of the fetched values, and values read by name as boolean,
// number or text. A name the service lacks reads false, 0 or empty text.
//
// Completions (of Fetch, Activate, FetchAndActivate) are delivered on the main thread, through
// the main-thread dispatcher, a configured number of seconds of real time after the call and
// never from inside it: the game continues a fetch on the main thread, and delivering there on
// the engine's clock keeps headless runs repeatable. A completion may find its requester gone;
// check weak references first.
//
// Values live for the run: nothing activated is kept for the next one, so every run starts from
// the defaults until its first activation.
//
// Owned by the engine as a system: engine.AddSystem<RemoteConfigService>(engine, settings).
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine_system.hpp"
#include "platform/services/delayed_delivery.hpp"
#include "platform/services/remote_value.hpp"

namespace platform {

// What the next fetches do. Timeout: no answer until `latencySeconds`, then a fault.
enum class FetchOutcome { Success, Failure, Timeout, Throttled, Pending, Cancelled };

struct RemoteConfigSettings {
    FetchOutcome fetch = FetchOutcome::Success;
    double latencySeconds = 0.5;    // real seconds from a fetch to its completion
    double throttleSeconds = 3600;  // how long a throttled service keeps refusing
    // What a successful fetch brings, in the service's order (the order of the object).
    nlohmann::ordered_json values = nlohmann::ordered_json::object();

    // Reads the section "remoteConfig" of a config document over these defaults:
    // {"fetch": "success"|"failure"|"timeout"|"throttled"|"pending"|"cancelled",
    //  "latencySeconds": n, "throttleSeconds": n, "values": {name: value...}}.
    // Values read from a plain JSON document come in key order. Throws ConfigError.
    static RemoteConfigSettings FromConfig(const nlohmann::json& document);
};

// How the fetch call itself ended.
enum class FetchTaskState { Completed, Faulted, Cancelled };

struct FetchResult {
    FetchTaskState state = FetchTaskState::Completed;
    std::string error;  // why, when faulted or cancelled
};

// What the service says about its last fetch, read after a fetch completes.
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::NoFetchYet;
    FetchFailureReason reason = FetchFailureReason::None;
    double fetchTime = 0.0;        // real seconds since the engine started, of the last success
    double throttleEndTime = 0.0;  // real seconds since the engine started, while throttled
};

class RemoteConfigService : public EngineSystem {
  public:
    static constexpr const char* kConfigSection = "remoteConfig";

    // Completions run on the main thread while the dispatcher is drained, at the start of a
    // frame; they may do anything main-thread code may, including asking the service again
    // (that answer comes in a later frame).
    using FetchDone = std::function<void(const FetchResult&)>;
    using ActivateDone = std::function<void(bool activated)>;

    explicit RemoteConfigService(Engine& engine, RemoteConfigSettings settings = {});

    // Values read when neither a fetch nor an override provides the name.
    void SetDefaults(nlohmann::ordered_json values);
    // Later fetches follow these settings; fetches in flight keep theirs.
    void SetSettings(RemoteConfigSettings settings) { settings_ = std::move(settings); }
    const RemoteConfigSettings& Settings() const { return settings_; }

    // Fetches afresh (no cached answer is ever used). `done` runs on the main thread once the
    // fetch ends; LastFetch() then describes it. Fetched values wait for Activate().
    void Fetch(FetchDone done);
    // Makes the values of the last successful fetch the active ones, replacing the earlier
    // active set; `done` runs on the main thread in the next frame with whether anything was
    // waiting to be activated.
    void Activate(ActivateDone done);
    // Fetch, then activate on success before `done` runs.
    void FetchAndActivate(FetchDone done);

    FetchInfo LastFetch() const { return lastFetch_; }

    RemoteValue GetValue(std::string_view name) const;
    bool GetBool(std::string_view name) const { return GetValue(name).AsBool(); }
    double GetNumber(std::string_view name) const { return GetValue(name).AsNumber(); }
    std::string GetText(std::string_view name) const { return GetValue(name).AsText(); }
    // Every value the service holds, each name once as GetValue reads it: values set by hand,
    // then the active ones in the service's order, then the defaults.
    std::vector<std::pair<std::string, RemoteValue>> AllValues() const;

    // Sets one value at once, as a console switch does; it wins over fetched values and
    // defaults for the rest of the run.
    void SetValue(std::string_view name, nlohmann::ordered_json value);

    // Fetches and activations not delivered yet.
    std::size_t InFlight() const { return delivery_.Pending(); }

    void BeforeFrame() override { delivery_.PostDue(); }

  private:
    void Complete(FetchOutcome outcome, nlohmann::ordered_json values, double latency,
                  double throttleSeconds, bool activate, const FetchDone& done);
    bool ActivateNow();

    Engine& engine_;
    RemoteConfigSettings settings_;
    DelayedDelivery delivery_;
    nlohmann::ordered_json defaults_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json active_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json overrides_ = nlohmann::ordered_json::object();
    std::optional<nlohmann::ordered_json> fetched_;  // waiting for activation
    FetchInfo lastFetch_;
};

}  // namespace platform
