// The ad controller's remote configuration: the fetch at start-up and what each outcome does, the
// device-settings document taken from the remote values, and the low-memory reaction.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/device_settings_manager.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/device/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/remote_config_service.hpp"

namespace ads {

namespace {

// Throws instead of returning null, so a run without the service lands in the catch blocks of
// FetchCloud, FetchComplete and ReadKeysAndInitialize, which log it and still let start-up go on.
// PublishFetchReport works outside such a block and therefore asks the engine itself.
platform::RemoteConfigService& Service(platform::Engine& engine) {
    auto* remote = engine.GetSystem<platform::RemoteConfigService>();
    if (!remote)
        throw std::runtime_error("no remote configuration service in this run");
    return *remote;
}

// The service's clock is the run's real time, in seconds since the start.
std::string TimeText(double seconds) {
    // Two decimals are kept: 12.5 becomes "12.50 s".
    return fmt::format("{:.2f} s", seconds);
}

}  // namespace

// --- The fetch --------------------------------------------------------------------------------

void AdController::FetchCloud() {
    // Each fetch gets its own number, starting above zero because 0 in awaitedFetch_ means that
    // none is awaited. With fetch 1 under way, a second call sets awaitedFetch_ to 2, and when the
    // answer to 1 arrives EndFetch turns it away.
    const std::uint64_t fetch = ++fetchesStarted_;
    if (awaitedFetch_ != 0)
        LogInfo("A new remote configuration fetch replaces the one under way");
    awaitedFetch_ = fetch;
    StopRoutine(fetchTimeout_);
    // The timer starts before the fetch, so that the EndFetch call in the catch block below finds
    // it and stops it.
    fetchTimeout_ = StartRoutine(GiveUpOnFetch(fetch));
    try {
        FetchDataAsync();
    } catch (const std::exception& e) {
        LogError(e.what());
        // Start-up must not wait for a fetch that never began.
        EndFetch(fetch, true);
    }
}

void AdController::FetchDataAsync() {
    auto& remote = Service(GetEngine());
    // The number is copied into the callback because fetchesStarted_ may have moved on by the time
    // the answer comes.
    const std::uint64_t fetch = fetchesStarted_;
    platform::Ref<AdController> self(this);
    // The service never answers from a cache: every fetch is a fresh one. Its answer comes on
    // the main thread.
    remote.Fetch([self, fetch](const platform::FetchResult& result) {
        // The controller may be gone when the answer arrives; the answer is then dropped.
        if (auto* controller = self.Get()) {
            // FetchComplete receives only the result, so the number of the fetch is passed through
            // this field and must be set right before the call.
            controller->completingFetch_ = fetch;
            controller->FetchComplete(result);
        }
    });
}

platform::Routine AdController::GiveUpOnFetch(std::uint64_t fetch) {
    co_await platform::WaitRealSeconds(fetchTimeoutSeconds);
    // The fetch has ended or been replaced while this routine slept, so there is nothing left to
    // give up on.
    if (awaitedFetch_ != fetch)
        co_return;
    LogWarning("Remote configuration fetch gave no outcome within " +
               std::to_string(static_cast<int>(fetchTimeoutSeconds)) +
               " s; going on with the device settings as they stand");
    // The handle is cleared first because EndFetch stops whatever fetchTimeout_ holds, and here
    // that would be this very routine.
    fetchTimeout_ = {};
    PublishFetchReport({"no outcome", "no answer within the time-out", 0, 0, false});
    EndFetch(fetch, true);
}

// Ends the awaited fetch once and, if asked, initializes the ad network. Returns true only when
// the number given was the awaited one. Number 0 stands for a call outside any fetch: it may
// initialize, but leaves the awaited fetch and its timer alone.
bool AdController::EndFetch(std::uint64_t fetch, bool initialize) {
    if (fetch == 0) {
        if (initialize)
            InitializeAdNetwork();
        return false;
    }
    if (fetch != awaitedFetch_) {
        LogInfo("Remote configuration fetch outcome after start-up went on without it: ignored");
        return false;
    }
    // Cleared before initialization, so a second outcome with the same number is ignored and
    // cannot initialize again.
    awaitedFetch_ = 0;
    StopRoutine(fetchTimeout_);
    fetchTimeout_ = {};
    if (initialize)
        InitializeAdNetwork();
    return true;
}

// The task's state mainly selects what is logged and reported; which way start-up goes is decided
// by the status the service gives for its last fetch.
void AdController::FetchComplete(const platform::FetchResult& fetchTask) {
    // Taking the number resets the field to 0, so a direct call that sets no number is handled as
    // belonging to no fetch.
    const std::uint64_t fetch = std::exchange(completingFetch_, 0);
    bool ended = false;
    FetchReport report;
    // This outcome stands when the service reports no fetch or when something throws before a
    // status case sets another.
    report.outcome = "no outcome";
    report.detail = fetchTask.error;
    try {
        switch (fetchTask.state) {
            case platform::FetchTaskState::Cancelled:
                Report("FETCH_CANCELED");
                LogInfo("Fetch canceled.");
                break;
            case platform::FetchTaskState::Faulted:
                Report("FETCH_ERROR");
                LogInfo("Fetch encountered an error.");
                break;
            case platform::FetchTaskState::Completed:
                Report("FETCH_COMPLETED");
                LogInfo("Fetch completed successfully!");
                break;
        }
        auto& remote = Service(GetEngine());
        const platform::FetchInfo info = remote.LastFetch();
        switch (info.status) {
            case platform::LastFetchStatus::Success: {
                platform::Ref<AdController> self(this);
                const double fetchTime = info.fetchTime;
                remote.Activate([self, fetchTime](bool) {
                    if (auto* controller = self.Get())
                        controller->OnActivated(fetchTime);
                });
                // The keys are read at once, from the values active before this activation.
                ended = true;
                ReadKeysAndInitialize(fetch);
                // No report is published on this path; OnActivated does that once the activation
                // has answered.
                return;
            }
            case platform::LastFetchStatus::Failure:
                // Cancellation is tested first, so a cancelled task is reported as "cancelled"
                // even when the reason is throttling.
                report.outcome =
                    fetchTask.state == platform::FetchTaskState::Cancelled   ? "cancelled"
                    : info.reason == platform::FetchFailureReason::Throttled ? "throttled"
                                                                             : "failure";
                DeviceReport("LOCAL_JSON");
                LogInfo(AdConstants::Colorize("Cloud Local Json Activated", "Red", true));
                ended = true;
                EndFetch(fetch, true);
                if (info.reason == platform::FetchFailureReason::Throttled) {
                    Report("FETCH_COMPLETED_UNZIPPING_THROTTLED");
                    LogInfo("Fetch throttled until " + TimeText(info.throttleEndTime));
                } else {
                    Report("FETCH_COMPLETED_UNZIPPING_ERROR");
                    LogInfo("Fetch failed for unknown reason");
                }
                break;
            case platform::LastFetchStatus::Pending:
                report.outcome = "pending";
                Report("FETCH_COMPLETED_UNZIPPED_PENDING");
                LogInfo("Latest Fetch call still pending.");
                ended = true;
                // EndFetch is called with false, which stops the timer without initializing. It
                // must stay on the left of the condition so that it runs whether or not the SDK is
                // already initialized.
                if (EndFetch(fetch, false) && !_isInitialized.has_value())
                    LogWarning(
                        "Remote configuration fetch still pending: the ad SDK is not initialized "
                        "and no ads are shown in this run");
                break;
            // ended stays false here, so the EndFetch call after the catch block does the
            // initialization.
            case platform::LastFetchStatus::NoFetchYet:
                LogWarning(
                    "Remote configuration service reports no fetch; going on with the device "
                    "settings as they stand");
                break;
        }
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    // Whatever went wrong above, a fetch that is not pending still ends in one initialization.
    if (!ended)
        EndFetch(fetch, true);
    PublishFetchReport(std::move(report));
}

void AdController::FetchKeysFromCloud() {
    // With number 0 the keys are read and the ad network initialized at once, whatever fetch is
    // under way.
    ReadKeysAndInitialize(0);
}

void AdController::ReadKeysAndInitialize(std::uint64_t fetch) {
    documentFromRemote_ = false;
    try {
        // The values are obtained before the old list is cleared, so a missing service leaves
        // fetchValue and jsonDefaultValue as they were.
        const auto values = Service(GetEngine()).AllValues();
        fetchValue.clear();
        for (const auto& [name, value] : values)
            fetchValue.emplace_back(name, value.AsText());
        // Listeners run before the document is picked, so during this call
        // getJsonRemoteConfigValue still returns the earlier text.
        CloudRemoteConfigSuccess(fetchValue);
        for (const auto& [name, text] : fetchValue) {
            // The test is containment, not equality: if the setting holds "alpha,beta", a value
            // named "beta" is found at position 6 and accepted. The first match in the service's
            // order wins.
            if (remoteConfigJsonVariablsName.find(name) == std::string::npos)
                continue;
            jsonDefaultValue = text;
            documentFromRemote_ = true;
            OptionalLog("Device settings document taken from the remote value \"" + name + "\"");
            break;
        }
    } catch (const std::exception& e) {
        LogError(e.what());
    }
    DeviceReport("ONLINE_JSON");
    LogInfo(AdConstants::Colorize("Cloud Online Json Activated", "Green", true));
    // Reached after an exception too, so a failed read does not hold up initialization. For a late
    // fetch the values above are still refreshed; only the initialization is skipped.
    EndFetch(fetch, true);
}

void AdController::OnActivated(double fetchTime) {
    LogInfo("Remote data loaded and ready (last fetch time " + TimeText(fetchTime) + ").");
    // The two zeros are placeholders that PublishFetchReport replaces with its own counts when the
    // service is present.
    PublishFetchReport({"success", "", 0, 0, documentFromRemote_});
}

void AdController::CloudRemoteConfigSuccess(const RemoteConfigValues& values) {
    if (onCloudRemoteConfigSuccess.Count() > 0)
        onCloudRemoteConfigSuccess.Raise(values);
}

// Counts the service's values at the time of the call: three values of which two read as true give
// values 3 and switchesOn 2. Without the service the counts passed in are kept.
void AdController::PublishFetchReport(FetchReport report) {
    if (const auto* remote = GetEngine().GetSystem<platform::RemoteConfigService>()) {
        const auto values = remote->AllValues();
        report.values = values.size();
        report.switchesOn = 0;
        for (const auto& [name, value] : values)
            if (value.AsBool())
                ++report.switchesOn;
    }
    // Stored before the listeners are called, so they can also read it from the field.
    lastFetchReport = report;
    onFetchReported.Invoke(*lastFetchReport);
}

std::string AdController::getJsonRemoteConfigValue() {
    return jsonDefaultValue;
}

void AdController::Report(const std::string& text) const {
    // Without a reporter the event is dropped silently.
    if (auto* reporter = fbhandler.Get())
        reporter->sendRemoteConfigAnalytics(text);
}

void AdController::DeviceReport(const std::string& text) const {
    if (auto* reporter = fbhandler.Get())
        reporter->sendRemoteConfigDeviceAnalytics(text);
}

// --- Device limits and low memory -------------------------------------------------------------

void AdController::LimitDevice() {
    AdConstants::limitAds = true;
}

void AdController::unLimitDevice() {
    AdConstants::limitAds = false;
}

void AdController::OnLowMemory() {
    // A phone under memory pressure warns again and again; trimming once is what helps.
    if (lowMemoryHandled_)
        return;
    // Set before any of the work, so a further warning raised during it returns at once.
    lowMemoryHandled_ = true;
    lowMemorySubscribed_ = false;
    deviceSettingMode = DeviceSetting::TrimMemory;
    LogInfo("---------Device is on Low Memory Settings---------");
    // A missing settings manager costs only the ad switches; the collection and the unloading
    // below still run.
    if (auto* settings = remoteDeviceSettings.Get())
        settings->ApplyLowMemorySettings();
    else
        LogWarning(
            "AdController has no device settings manager (remoteDeviceSettings): the ad switches "
            "stay as they are");
    AdConstants::EnableGC(GetEngine());
    if (auto* application = GetEngine().GetSystem<platform::Application>())
        application->UnloadUnusedAssets();
}

}  // namespace ads
