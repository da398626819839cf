#pragma once
// The shared inside of the simulated ad SDK: one lock, the SDK's seeded generator, the records of
// live ad objects, the queue of timed notifications and the one worker thread that delivers them.
// AdSdk, its ad objects and its consent component are handles onto it; ad handles hold it by
// shared pointer, so one that outlives the AdSdk stays safe (its calls then do nothing).
// For the files of the ad SDK only.
//
// A call from the game takes the lock, draws what it needs (always the same draws for the same
// call, so a run repeats for a seed), records itself and schedules events. An event's Apply runs
// on the worker under the lock when due: it updates the state, records the notification and
// returns the caller's handler bound to its arguments, which the worker then runs without the
// lock. In virtual timing the worker delivers only while the main thread waits in AdvanceTo, so
// the game never runs concurrently with a notification and the order is fixed.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/random.hpp"
#include "platform/services/ad_error.hpp"
#include "platform/services/ad_format.hpp"
#include "platform/services/ad_history.hpp"
#include "platform/services/ad_initialization_status.hpp"
#include "platform/services/ad_mediation_adapters.hpp"
#include "platform/services/ad_position.hpp"
#include "platform/services/ad_request_configuration.hpp"
#include "platform/services/ad_response_info.hpp"
#include "platform/services/ad_reward.hpp"
#include "platform/services/ad_sdk_definition.hpp"
#include "platform/services/ad_size.hpp"
#include "platform/services/ad_value.hpp"
#include "platform/services/consent_information.hpp"

namespace platform {

class Engine;

class AdSdkCore : public std::enable_shared_from_this<AdSdkCore> {
  public:
    using Notify = std::function<void()>;
    using Apply = std::function<Notify()>;
    using Lock = std::unique_lock<std::mutex>;

    // Serves the ads when no mediation adapter is ready.
    static constexpr std::string_view kOwnNetworkAdapter = "SimulatedNetworkAdapter";

    struct Handlers {
        std::function<void(const AdValue&)> paid;
        std::function<void()> impression;
        std::function<void()> clicked;
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const AdError&)> showFailed;
        std::function<void(const Reward&)> earned;  // of the show under way
        std::function<void()> loaded;               // banner views
        std::function<void(const AdError&)> loadFailed;
    };

    enum class Phase { Ready, Showing, Used };

    // One live ad object, consent form or banner view.
    struct Record {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        std::optional<ResponseInfo> response;
        int pending = 0;        // queued events that name this record
        bool orphaned = false;  // the handle is gone; erased once nothing is pending
        // Full-screen ads.
        Phase phase = Phase::Ready;
        double loadedAt = 0.0;
        // A show the user closes: its close control is offered; the user has tapped it.
        bool closable = false;
        bool closing = false;
        std::optional<Reward> rewardOnClose;  // earned, due shortly after the user closes
        // A rewarded ad the user closes: when (SDK time) it has run its length and its reward is
        // earned; below 0 for every other ad.
        double rewardAt = -1.0;
        // Banner views.
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        int x = 0;
        int y = 0;
        bool visible = true;
        bool loaded = false;
        std::uint64_t generation = 0;              // of the latest LoadAd
        std::uint64_t impressionScheduledFor = 0;  // the generation whose impression is queued
        bool impressionRecorded = false;           // for the ad now in the view
        Handlers handlers;
    };

    struct ConsentState {
        ConsentStatus status = ConsentStatus::Unknown;
        bool formAvailable = false;
        PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    };

    enum class InitPhase { NotStarted, Running, Done };

    AdSdkCore(Engine& engine, const AdSdkDefinition& definition);
    ~AdSdkCore();
    AdSdkCore(const AdSdkCore&) = delete;
    AdSdkCore& operator=(const AdSdkCore&) = delete;

    // Starts the worker; the core must be owned by a shared pointer.
    void Start();
    // Joins the worker; afterwards nothing is delivered and every call does nothing. Any thread
    // but the worker's.
    void Stop();

    // Virtual timing: moves the SDK's clock to `time` and waits until the worker delivered every
    // event due by then. Not from the worker thread.
    void AdvanceTo(double time);

    Lock Acquire() const { return Lock(mutex_); }

    // --- Under the lock ------------------------------------------------------------------------
    bool Stopped() const { return stopping_; }
    // Virtual: the time being delivered, else the last AdvanceTo; real time: wall seconds.
    double Now() const;
    Random& Draws() { return random_; }
    const AdSdkConfig& Config() const { return config_; }
    const AdScreen& Screen() const { return screen_; }

    // Runs `apply` on the worker `delay` seconds from Now(). With an `objectId` the event is
    // dropped when that record is gone by then.
    void Schedule(double delay, std::uint64_t objectId, Apply apply);
    // Adds to the history and the trace (kind "ad").
    void RecordCall(std::string_view call, std::string_view format, std::string result,
                    std::int64_t revenueMicros = 0);
    void LogError(std::string_view text);

    std::uint64_t AddRecord(Record record);
    Record* Find(std::uint64_t id);
    // Erases the record; when its handler is running on another thread, waits for it to return.
    void Destroy(Lock& lock, std::uint64_t id);
    // The handle is gone.
    void Release(Lock& lock, std::uint64_t id);

    // What a load will come to; the same four draws for every load.
    struct LoadOutcome {
        double latency = 0.0;
        std::optional<AdError> error;
        ResponseInfo response;  // when it fills
        bool clicks = false;    // banners: the user will click the ad
    };
    LoadOutcome DrawLoad(AdFormat format, const std::string& unitId);

    static AdError AdsError(AdErrorCode code, std::string message) {
        return {code, "platform.ads", std::move(message)};
    }
    static AdError ConsentError(AdErrorCode code, std::string message) {
        return {code, "platform.consent", std::move(message)};
    }

    // The handler bound to its arguments; empty when the handler is.
    template <class Handler, class... Args>
    static Notify Bind(const Handler& handler, Args... args) {
        if (!handler)
            return {};
        return [handler, ... args = std::move(args)] { handler(args...); };
    }

    // Replaces one handler of a record (not under the lock); the old one is freed without the
    // lock, since it may own an ad handle whose destructor takes it.
    template <class Handler>
    void SetHandler(std::uint64_t id, Handler Handlers::*member, Handler handler) {
        Lock lock(mutex_);
        if (Record* record = Find(id))
            std::swap(record->handlers.*member, handler);
        lock.unlock();
    }

    // On the worker, under the lock: the user's answer to a consent or privacy options form
    // (`form` names it in the history), applied to the consent state as configured.
    Notify AnswerConsentForm(std::string_view form,
                             const std::function<void(std::optional<AdError>)>& onComplete);

    // Whether a load of `format` fills, given the draw made for it.
    bool Fills(AdFormat format, double draw) const;

    // --- State of the SDK, under the lock ------------------------------------------------------
    std::array<std::optional<bool>, kAdFormats.size()> fillOverride{};
    bool networkAvailable = true;
    std::uint64_t showingId = 0;  // the full-screen ad on screen
    // Under the lock: ends the show of `id` `delay` seconds from now with the closed notification
    // (and a reward due after the close).
    void ScheduleClosed(std::uint64_t id, double delay);
    InitPhase initPhase = InitPhase::NotStarted;
    InitializationStatus initStatus;
    std::vector<std::function<void(const InitializationStatus&)>> initWaiters;
    RequestConfiguration requestConfiguration;
    MediationAdapters::Privacy mediationPrivacy;
    ConsentState consent;
    AdHistory history;

  private:
    struct EventKey {
        double due;
        std::uint64_t order;
        bool operator<(const EventKey& o) const {
            return due < o.due || (due == o.due && order < o.order);
        }
    };
    struct Event {
        std::uint64_t objectId = 0;
        Apply apply;
    };

    void Run();
    void DeliverNext(Lock& lock);
    double WallNow() const;

    Engine* engine_;
    AdSdkConfig config_;
    AdSdkTiming timing_;
    AdScreen screen_;
    Random random_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;       // the worker: work, a barrier, or stop
    std::condition_variable caughtUp_;   // AdvanceTo: the worker delivered everything due
    std::condition_variable delivered_;  // Destroy: a handler returned
    std::thread worker_;
    std::thread::id workerId_;
    bool stopping_ = false;
    bool advancing_ = false;
    bool delivering_ = false;
    std::uint64_t deliveringId_ = 0;
    double virtualNow_ = 0.0;
    double eventTime_ = 0.0;
    std::chrono::steady_clock::time_point wallStart_;

    std::map<EventKey, Event> queue_;
    std::uint64_t nextOrder_ = 0;
    std::map<std::uint64_t, Record> records_;
    std::uint64_t nextId_ = 0;
    std::uint64_t responses_ = 0;
};

}  // namespace platform
