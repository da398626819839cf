/*
 * Implements the SDK's public calls as a thin layer over the shared AdSdkCore. A call with an
 * outcome to report takes the core's lock, makes its random draws, writes a trace entry and
 * schedules a step; the step updates the core and returns a closure that calls the game's handler.
 * Drawing in the call keeps the random sequence tied to the order of calls, not of completions.
 * The four full-screen loads share one template, which files a Record in the core and hands the
 * game an ad that refers to it by id. The full-screen ad on screen is found through showingId,
 * where 0 means none.
 */
#include "platform/services/ad_sdk.hpp"

#include <algorithm>
#include <type_traits>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk_clock.hpp"
#include "platform/services/ad_sdk_core.hpp"

namespace platform {

namespace {

// The inspector and early errors answer after a moment, as a real SDK's would, and never from
// inside the call.
constexpr double kPromptAnswer = 0.05;

// Joins the adapters in their given order for the trace, as in "HarborMediationAdapter ready,
// SableMediationAdapter not ready". An empty list still yields text, so the trace entry never has
// a blank result.
std::string Describe(const InitializationStatus& status) {
    std::string text;
    for (const auto& adapter : status.adapters) {
        if (!text.empty())
            text += ", ";
        text += adapter.name + (adapter.state == AdapterState::Ready ? " ready" : " not ready");
    }
    return text.empty() ? "no adapters" : text;
}

// The switch has no default, so a compiler can warn when an enumerator is added without a name.
// The last return only serves values outside the enumeration.
const char* ChildDirectedName(ChildDirectedTreatment treatment) {
    switch (treatment) {
        case ChildDirectedTreatment::Unspecified:
            return "unspecified";
        case ChildDirectedTreatment::Yes:
            return "yes";
        case ChildDirectedTreatment::No:
            return "no";
    }
    return "unspecified";
}

// Copies the configured adapters in order. The braces fill the status entry by position, so they
// must follow the order of its fields.
InitializationStatus StatusFrom(const AdSdkConfig& config) {
    InitializationStatus status;
    for (const auto& adapter : config.adapters)
        status.adapters.push_back(
            {adapter.name, adapter.state, adapter.description, adapter.latency});
    return status;
}

}  // namespace

// The core is built before the mediation and consent components because both take a pointer to it;
// the header's member order guarantees that. The worker is started before the clock is added, so
// the clock cannot wait on a core that has not started. The clock converts the pointer to a weak
// one and so does not keep the core alive.
AdSdk::AdSdk(Engine& engine, const AdSdkDefinition& definition)
    : config_(definition.config),
      timing_(definition.timing),
      core_(std::make_shared<AdSdkCore>(engine, definition)),
      mediation_(core_),
      consent_(core_) {
    core_->Start();
    if (timing_ == AdSdkTiming::Virtual)
        engine.AddSystem<AdSdkClock>(engine, core_);
}

// Stopping is explicit because ads and banner views still held by the game share ownership of the
// core. Waiting for the last reference to go would let it run past this object.
AdSdk::~AdSdk() {
    core_->Stop();
}

// Handles three cases by phase: the first call starts the adapters, calls made meanwhile join the
// waiting list, and calls after completion get the stored status. After the core has stopped,
// onComplete is dropped without being called.
void AdSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    // Steps hold the core by raw pointer, since a shared one would let the core's own pending work
    // keep it alive.
    AdSdkCore* core = core_.get();
    const auto& latency = core->Config().initializationLatency;
    // Drawn before the phase is looked at, so a repeated call takes the same draw as the first,
    // although only the first one's delay is used.
    const double delay = core->Draws().Range(latency.min, latency.max);
    switch (core->initPhase) {
        case AdSdkCore::InitPhase::Done:
            core->RecordCall("initialize", "", "already initialized");
            // Even with the answer known, it goes through the schedule with no delay, so the
            // handler never runs inside Initialize.
            core->Schedule(0.0, 0, [core, onComplete = std::move(onComplete)] {
                core->RecordCall("initialized", "", Describe(core->initStatus));
                return AdSdkCore::Bind(onComplete, core->initStatus);
            });
            return;
        case AdSdkCore::InitPhase::Running:
            core->RecordCall("initialize", "", "under way");
            core->initWaiters.push_back(std::move(onComplete));
            return;
        case AdSdkCore::InitPhase::NotStarted:
            break;
    }
    core->RecordCall("initialize", "", "starting");
    core->initPhase = AdSdkCore::InitPhase::Running;
    core->initWaiters.push_back(std::move(onComplete));
    // Taking the waiters in the same step that sets Done leaves no gap: a call under the lock
    // either joins the list before it is taken or sees Done and schedules its own answer. All
    // waiters share one "initialized" trace entry and are called in the order they asked.
    core->Schedule(delay, 0, [core]() -> AdSdkCore::Notify {
        core->initPhase = AdSdkCore::InitPhase::Done;
        core->initStatus = StatusFrom(core->Config());
        core->RecordCall("initialized", "", Describe(core->initStatus));
        return [waiters = std::exchange(core->initWaiters, {}), status = core->initStatus] {
            for (const auto& waiter : waiters)
                if (waiter)
                    waiter(status);
        };
    });
}

bool AdSdk::IsInitialized() const {
    auto lock = core_->Acquire();
    return core_->initPhase == AdSdkCore::InitPhase::Done;
}

// Replaces the whole configuration; fields left at their defaults are not merged with earlier
// settings. Device ids are joined for the trace, so "A" and "B" give test-devices=A,B.
void AdSdk::SetRequestConfiguration(RequestConfiguration configuration) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    std::string devices;
    for (const auto& id : configuration.testDeviceIds)
        devices += (devices.empty() ? "" : ",") + id;
    core_->RecordCall("request-configuration", "",
                      std::string("child-directed=") +
                          ChildDirectedName(configuration.tagForChildDirectedTreatment) +
                          " test-devices=" + devices);
    // Moved last, because the trace text above still reads from it.
    core_->requestConfiguration = std::move(configuration);
}

RequestConfiguration AdSdk::GetRequestConfiguration() const {
    auto lock = core_->Acquire();
    return core_->requestConfiguration;
}

// The delay is drawn even when an error will replace it, so failing does not shift later draws.
void AdSdk::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore* core = core_.get();
    const auto& latency = core->Config().inspector.latency;
    const double delay = core->Draws().Range(latency.min, latency.max);
    core->RecordCall("inspector", "", "open");
    std::optional<AdError> error;
    // Decided at the time of the call: initialization that finishes before the answer arrives does
    // not turn the error into success. A missing initialization takes precedence over an inspector
    // configured not to open.
    if (core->initPhase != AdSdkCore::InitPhase::Done)
        error = AdSdkCore::AdsError(AdErrorCode::NotInitialized, "The SDK is not initialized.");
    else if (!core->Config().inspector.opens)
        error = AdSdkCore::AdsError(AdErrorCode::Internal, "The ad inspector could not open.");
    core->Schedule(error ? kPromptAnswer : delay, 0, [core, error, onClosed = std::move(onClosed)] {
        core->RecordCall(error ? "inspector-failed" : "inspector-closed", "",
                         error ? error->message : "closed by the user");
        return AdSdkCore::Bind(onClosed, error);
    });
}

// Common path of the four full-screen loads, with Ad as the class handed to the game. A failure
// delivers a null ad with the error and files no Record; a success files the Record first and then
// delivers an ad carrying its id.
template <class Ad>
void AdSdk::Load(AdFormat format, std::string unitId, const AdRequest& request,
                 LoadCompletion<Ad> onLoaded) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore* core = core_.get();
    // Kept as a view in the scheduled step, so AdFormatName must return text that outlives the
    // load.
    const std::string_view name = AdFormatName(format);
    core->RecordCall("load", name, "unit " + unitId + request.ToString());
    // The outcome is fixed here and captured, so changing the fill switch or the network while the
    // load is pending does not affect it.
    auto outcome = core->DrawLoad(format, unitId);
    core->Schedule(
        outcome.latency, 0,
        [core, format, name, unitId = std::move(unitId), outcome,
         onLoaded = std::move(onLoaded)]() -> AdSdkCore::Notify {
            if (outcome.error) {
                core->RecordCall("failed", name, outcome.error->message);
                return AdSdkCore::Bind(onLoaded, std::shared_ptr<Ad>(), outcome.error);
            }
            AdSdkCore::Record record;
            record.format = format;
            record.unitId = unitId;
            record.response = outcome.response;
            // Taken when the load completes, not when it was requested, so the latency is not
            // counted in the ad's age.
            record.loadedAt = core->Now();
            const std::uint64_t id = core->AddRecord(std::move(record));
            core->RecordCall("loaded", name, outcome.response.adapterClassName);
            const Reward reward = core->Config().For(format).reward;
            // Holds a shared pointer, unlike the step, because the ad it creates co-owns the core.
            return [onLoaded, self = core->shared_from_this(), id, unitId, reward] {
                std::shared_ptr<Ad> ad;
                // Chosen at compile time: the rewarded classes accept a Reward in their
                // constructor, the others do not. A new ad class needs one of these two
                // constructor forms.
                if constexpr (std::is_constructible_v<Ad, AdSdkCoreKey, std::shared_ptr<AdSdkCore>,
                                                      std::uint64_t, std::string, Reward>)
                    ad = std::make_shared<Ad>(AdSdkCoreKey{}, self, id, unitId, reward);
                else
                    ad = std::make_shared<Ad>(AdSdkCoreKey{}, self, id, unitId);
                if (onLoaded)
                    onLoaded(std::move(ad), std::nullopt);
            };
        });
}

void AdSdk::LoadInterstitialAd(std::string unitId, const AdRequest& request,
                               LoadCompletion<InterstitialAd> onLoaded) {
    Load<InterstitialAd>(AdFormat::Interstitial, std::move(unitId), request, std::move(onLoaded));
}

void AdSdk::LoadRewardedAd(std::string unitId, const AdRequest& request,
                           LoadCompletion<RewardedAd> onLoaded) {
    Load<RewardedAd>(AdFormat::Rewarded, std::move(unitId), request, std::move(onLoaded));
}

void AdSdk::LoadRewardedInterstitialAd(std::string unitId, const AdRequest& request,
                                       LoadCompletion<RewardedInterstitialAd> onLoaded) {
    Load<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, std::move(unitId), request,
                                 std::move(onLoaded));
}

void AdSdk::LoadAppOpenAd(std::string unitId, const AdRequest& request,
                          LoadCompletion<AppOpenAd> onLoaded) {
    Load<AppOpenAd>(AdFormat::AppOpen, std::move(unitId), request, std::move(onLoaded));
}

// Answers directly, without a scheduled step. Once the core has stopped, the caller still gets a
// non-null view, but with id 0 and no Record behind it.
std::shared_ptr<BannerView> AdSdk::CreateBannerView(std::string unitId, AdSize size,
                                                    AdPosition position) {
    auto lock = core_->Acquire();
    const double density = core_->Screen().density;
    if (core_->Stopped())
        return std::make_shared<BannerView>(AdSdkCoreKey{}, core_, 0, unitId, density);
    AdSdkCore::Record record;
    record.format = AdFormat::Banner;
    record.unitId = unitId;
    record.size = size.Resolved(core_->Screen().WidthDp());
    record.position = position;
    // The position is traced as its stored number, so Bottom appears as 1. This must come before
    // the record is moved into the core.
    core_->RecordCall("banner-create", "banner",
                      record.size.ToString() + " at " + std::to_string(static_cast<int>(position)));
    const std::uint64_t id = core_->AddRecord(std::move(record));
    return std::make_shared<BannerView>(AdSdkCoreKey{}, core_, id, std::move(unitId), density);
}

// The override has three states per format: on, off, or unset, which means the configured
// probability applies. ClearFill returns it to unset.
void AdSdk::SetFill(AdFormat format, bool on) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    core_->fillOverride[AdFormatIndex(format)] = on;
    core_->RecordCall("fill", AdFormatName(format), on ? "on" : "off");
}

void AdSdk::ClearFill(AdFormat format) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    core_->fillOverride[AdFormatIndex(format)].reset();
    core_->RecordCall("fill", AdFormatName(format), "configured");
}

std::optional<bool> AdSdk::GetFill(AdFormat format) const {
    auto lock = core_->Acquire();
    return core_->fillOverride[AdFormatIndex(format)];
}

void AdSdk::SetNetworkAvailable(bool available) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    core_->networkAvailable = available;
    core_->RecordCall("network", "", available ? "on" : "off");
}

double AdSdk::Now() const {
    auto lock = core_->Acquire();
    return core_->Now();
}

// Takes no lock here: the call waits for handlers on the worker, and those may call the SDK and
// need the lock themselves.
void AdSdk::AdvanceTo(double time) {
    core_->AdvanceTo(time);
}

std::vector<AdHistory::Entry> AdSdk::History() const {
    auto lock = core_->Acquire();
    return core_->history.Entries();
}

AdHistory::Counts AdSdk::Counts(AdFormat format) const {
    auto lock = core_->Acquire();
    return core_->history.For(format);
}

std::string AdSdk::Summary() const {
    auto lock = core_->Acquire();
    std::string text;
    for (AdFormat format : kAdFormats) {
        const AdHistory::Counts& c = core_->history.For(format);
        if (c.requests == 0 && c.shows == 0)
            continue;
        text += fmt::format(
            "{}: {} requests, {} fills, {} failures, {} shows ({} opened, {} failed), {} "
            "impressions, {} clicks, {} rewards, {:.6f} {}\n",
            AdFormatName(format), c.requests, c.fills, c.failures, c.shows, c.opened,
            c.showFailures, c.impressions, c.clicks, c.rewards,
            static_cast<double>(c.revenueMicros) / 1e6,
            core_->Config().For(format).revenue.currencyCode);
    }
    return text.empty() ? "no ad requests\n" : text;
}

std::optional<AdSdk::ScreenAd> AdSdk::FullScreenAdOnScreen() const {
    auto lock = core_->Acquire();
    // Find may return null even for a nonzero id, so both are checked.
    const AdSdkCore::Record* record = core_->showingId ? core_->Find(core_->showingId) : nullptr;
    if (!record || core_->Stopped())
        return std::nullopt;
    ScreenAd screen{record->format, record->unitId, core_->showingId,
                    record->closable && !record->closing, std::nullopt};
    // A negative rewardAt means there is no countdown to report. With rewardAt 42 the result is 12
    // at time 30, and stays 0 from 42 on.
    if (record->rewardAt >= 0.0)
        screen.secondsToReward = std::max(0.0, record->rewardAt - core_->Now());
    return screen;
}

bool AdSdk::CloseFullScreenAd() {
    auto lock = core_->Acquire();
    AdSdkCore::Record* record = core_->showingId ? core_->Find(core_->showingId) : nullptr;
    if (!record || core_->Stopped() || !record->closable || record->closing)
        return false;
    // Set before the close is scheduled, so a second tap returns false instead of scheduling
    // another close.
    record->closing = true;
    core_->RecordCall("close-tapped", AdFormatName(record->format), "");
    core_->ScheduleClosed(core_->showingId, 0.0);
    return true;
}

}  // namespace platform
