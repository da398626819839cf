/*
 * Runs a seeded queue of timed events on one worker thread, turning ad and consent requests into
 * state changes and then handler calls. Schedule files an event under its due time, Run picks the
 * earliest one due, and DeliverNext applies it under the lock before calling the handler unlocked.
 * Records are tied to the queue by their pending count, which decides when one whose handle is
 * gone can be erased. Start must come before any delivery, and Stop is final.
 */
#include "platform/services/ad_sdk_core.hpp"

#include <algorithm>
#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"

namespace platform {

namespace {
// The SDK draws from its own stream, apart from the engine's, but from the same run seed.
std::uint64_t MixSeed(std::uint64_t seed) {
    // The SplitMix64 step: every operation is reversible, so two different seeds never end up as
    // the same stream seed.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

// The worker is not started here because shared_from_this needs an owning shared pointer, which
// does not exist yet during construction. Virtual time begins at the engine's current time, real
// time at zero.
AdSdkCore::AdSdkCore(Engine& engine, const AdSdkDefinition& definition)
    : engine_(&engine),
      config_(definition.config),
      timing_(definition.timing),
      screen_(definition.screen),
      random_(MixSeed(definition.seed)),
      virtualNow_(engine.GetTime().realTime),
      wallStart_(std::chrono::steady_clock::now()) {}

// A running worker holds a shared pointer to the core, so this is reached only if it never started
// or is already on its way out after a Stop. Repeating Stop then finds nothing to join.
AdSdkCore::~AdSdkCore() {
    Stop();
}

void AdSdkCore::Start() {
    Lock lock(mutex_);
    if (worker_.joinable() || stopping_)
        return;
    // The thread keeps the core alive: after a detach (see Stop) it may outlive every handle.
    worker_ = std::thread([self = shared_from_this()] { self->Run(); });
    // Set under the lock that Run must take first, so no event is delivered before the worker can
    // be recognised by its id.
    workerId_ = worker_.get_id();
}

void AdSdkCore::Stop() {
    std::map<EventKey, Event> dropped;
    std::map<std::uint64_t, Record> records;
    std::vector<std::function<void(const InitializationStatus&)>> waiters;
    bool join = false;
    {
        Lock lock(mutex_);
        stopping_ = true;
        // Each condition has its own kind of waiter: the idle worker, a thread in AdvanceTo and a
        // thread in Destroy. All three must wake and see stopping_, or the join or those calls
        // could hang.
        wake_.notify_all();
        caughtUp_.notify_all();
        delivered_.notify_all();
        if (worker_.joinable()) {
            if (std::this_thread::get_id() == workerId_) {
                // Destroyed from one of its own handlers: the thread cannot join itself. It ends
                // as soon as that handler returns, and touches nothing of the engine after.
                LogError("the ad SDK was destroyed from its own notification");
                worker_.detach();
            } else {
                join = true;
            }
        }
    }
    // Joined without the lock, since the worker needs it to finish its delivery and leave Run.
    if (join)
        worker_.join();
    {
        Lock lock(mutex_);
        engine_ = nullptr;
        dropped.swap(queue_);
        records.swap(records_);
        waiters.swap(initWaiters);
    }
    // The dropped handlers may own ad handles, whose destructors take the lock.
}

double AdSdkCore::WallNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
}

double AdSdkCore::Now() const {
    if (timing_ == AdSdkTiming::RealTime)
        return WallNow();
    // During a delivery the clock reads the event's own due time, so follow-ups do not depend on
    // frame length. With AdvanceTo(10.0), an event due at 9.2 that schedules another 0.5 later
    // puts it at 9.7, still inside the same barrier.
    return delivering_ ? eventTime_ : virtualNow_;
}

void AdSdkCore::AdvanceTo(double time) {
    Lock lock(mutex_);
    if (stopping_ || timing_ != AdSdkTiming::Virtual)
        return;
    if (std::this_thread::get_id() == workerId_) {
        LogError("AdvanceTo called from an ad SDK notification; ignored");
        return;
    }
    // The clock never runs backwards; an earlier time leaves it where it was.
    virtualNow_ = std::max(virtualNow_, time);
    // Most frames have nothing due; the worker is idle between barriers, so skip the hand-off.
    if (queue_.empty() || queue_.begin()->first.due > virtualNow_ + kTimeEpsilon)
        return;
    advancing_ = true;
    wake_.notify_all();
    caughtUp_.wait(lock, [this] { return !advancing_ || stopping_; });
}

void AdSdkCore::Schedule(double delay, std::uint64_t objectId, Apply apply) {
    if (stopping_)
        return;
    if (objectId != 0) {
        Record* record = Find(objectId);
        if (!record)
            return;
        // Paired with the decrement in DeliverNext; a count above zero keeps an orphaned record
        // alive for its queued events.
        ++record->pending;
    }
    // A negative delay counts as zero. The running order number separates events with equal due
    // times, so they are delivered in the order they were scheduled.
    const EventKey key{Now() + std::max(0.0, delay), nextOrder_++};
    queue_.emplace(key, Event{objectId, std::move(apply)});
    // Real time: the worker may be sleeping until a later event. Virtual: it waits for a barrier
    // anyway, and waking it costs nothing.
    wake_.notify_all();
}

void AdSdkCore::RecordCall(std::string_view call, std::string_view format, std::string result,
                           std::int64_t revenueMicros) {
    if (engine_)
        engine_->TraceRecord("ad", {{"call", call}, {"format", format}, {"result", result}});
    history.Add({Now(), std::string(call), std::string(format), std::move(result)}, revenueMicros);
}

void AdSdkCore::ScheduleClosed(std::uint64_t id, double delay) {
    Record* record = Find(id);
    if (!record)
        return;
    const std::string_view name = AdFormatName(record->format);
    // Captures the id, not the record pointer, because the record may be erased before the event
    // is due. DeliverNext skips the event in that case, so Find succeeds here.
    Schedule(delay, id, [this, id, name] {
        Record* closing = Find(id);
        closing->phase = Phase::Used;
        if (showingId == id)
            showingId = 0;
        RecordCall("closed", name, "");
        if (closing->rewardOnClose) {
            const Reward reward = *closing->rewardOnClose;
            // Cleared so that the reward is given once; the copy travels in the next event. A
            // close at 12.0 brings the reward at 12.5, and that queued event keeps the record
            // alive even if its handle goes in between.
            closing->rewardOnClose.reset();
            constexpr double kRewardAfterClose = 0.5;
            Schedule(kRewardAfterClose, id, [this, id, name, reward] {
                RecordCall("reward", name, fmt::format("{} {}", reward.amount, reward.type));
                return Bind(Find(id)->handlers.earned, reward);
            });
        }
        return Bind(closing->handlers.closed);
    });
}

void AdSdkCore::LogError(std::string_view text) {
    if (engine_)
        engine_->GetLog().Error(std::string("ad SDK: ") + std::string(text));
}

std::uint64_t AdSdkCore::AddRecord(Record record) {
    // Ids start at 1, leaving 0 to mean no record in events and in showingId.
    const std::uint64_t id = ++nextId_;
    records_.emplace(id, std::move(record));
    return id;
}

AdSdkCore::Record* AdSdkCore::Find(std::uint64_t id) {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

void AdSdkCore::Destroy(Lock& lock, std::uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end())
        return;
    // Handlers are user code that may hold ad handles; free them without the lock.
    Record record = std::move(it->second);
    // Erased before the wait below, which gives up the lock: from here on, queued events for this
    // id find no record and are dropped.
    records_.erase(it);
    if (showingId == id)
        showingId = 0;
    // On the worker itself this wait would never end, as the handler being waited for is the
    // caller.
    if (std::this_thread::get_id() != workerId_)
        delivered_.wait(lock, [&] { return !(delivering_ && deliveringId_ == id) || stopping_; });
    lock.unlock();
    record = Record{};
    lock.lock();
}

void AdSdkCore::Release(Lock& lock, std::uint64_t id) {
    Record* record = Find(id);
    if (!record)
        return;
    // Unlike Destroy, this lets queued events still arrive; DeliverNext erases the record after
    // the last one, once the ad is no longer showing.
    record->orphaned = true;
    // An ad on screen stays until it closes, as the real SDK keeps its own reference.
    if (record->pending == 0 && record->phase != Phase::Showing) {
        // The handlers may own other handles, so let them go without the lock.
        Record gone = std::move(*record);
        records_.erase(id);
        lock.unlock();
        gone = Record{};
        lock.lock();
    }
}

AdSdkCore::LoadOutcome AdSdkCore::DrawLoad(AdFormat format, const std::string& unitId) {
    const AdSdkConfig::Format& behaviour = config_.For(format);
    LoadOutcome out;
    // All draws are made before any check, so a load that fails early uses up as many random
    // numbers as one that fills and later results do not shift.
    out.latency = random_.Range(behaviour.latency.min, behaviour.latency.max);
    const double fillDraw = random_.Unit();
    const std::uint64_t adapterDraw = random_.Next();
    out.clicks = random_.Unit() < behaviour.click;

    if (unitId.empty())
        out.error = AdsError(AdErrorCode::InvalidRequest, "The ad unit identifier is empty.");
    else if (!networkAvailable)
        out.error = AdsError(AdErrorCode::Network, "The network is unreachable.");
    else if (!Fills(format, fillDraw))
        out.error = AdsError(AdErrorCode::NoFill, "No ad to show.");
    if (out.error)
        return out;

    std::vector<const AdSdkConfig::Adapter*> ready;
    for (const auto& adapter : config_.adapters)
        if (adapter.state == AdapterState::Ready)
            ready.push_back(&adapter);
    // The draw is reduced to an index among the ready adapters: 7 with three of them picks index
    // 1.
    out.response.adapterClassName =
        ready.empty() ? std::string(kOwnNetworkAdapter) : ready[adapterDraw % ready.size()]->name;
    out.response.responseId = "sim-" + std::to_string(++responses_);
    out.response.adUnitId = unitId;
    const auto& testIds = requestConfiguration.testDeviceIds;
    out.response.testAd =
        std::find(testIds.begin(), testIds.end(), config_.deviceId) != testIds.end();
    return out;
}

AdSdkCore::Notify AdSdkCore::AnswerConsentForm(
    std::string_view form, const std::function<void(std::optional<AdError>)>& onComplete) {
    // Only the Consent outcome changes the status. A dismissal also completes without an error, so
    // the caller has to read the status to tell the two apart.
    switch (config_.consent.formOutcome) {
        case AdSdkConfig::FormOutcome::Consent:
            consent.status = ConsentStatus::Obtained;
            RecordCall(std::string(form) + "-dismissed", "consent", "consent obtained");
            return Bind(onComplete, std::optional<AdError>());
        case AdSdkConfig::FormOutcome::Dismiss:
            RecordCall(std::string(form) + "-dismissed", "consent", "closed without an answer");
            return Bind(onComplete, std::optional<AdError>());
        case AdSdkConfig::FormOutcome::Error:
            break;
    }
    auto error = ConsentError(AdErrorCode::FormFailed, "The form could not be shown.");
    RecordCall(std::string(form) + "-failed", "consent", error.message);
    return Bind(onComplete, std::optional<AdError>(error));
}

bool AdSdkCore::Fills(AdFormat format, double draw) const {
    // A forced result wins over the draw, which DrawLoad has made anyway. Otherwise, with a fill
    // of 0.9, a draw of 0.93 gives no ad.
    if (const auto& forced = fillOverride[AdFormatIndex(format)])
        return *forced;
    return draw < config_.For(format).fill;
}

void AdSdkCore::Run() {
    Lock lock(mutex_);
    while (!stopping_) {
        if (timing_ == AdSdkTiming::Virtual) {
            if (advancing_) {
                // The queue is checked again after each delivery, so events added by an apply or a
                // handler and due within this barrier go out before AdvanceTo returns.
                if (!queue_.empty() && queue_.begin()->first.due <= virtualNow_ + kTimeEpsilon) {
                    DeliverNext(lock);
                    continue;
                }
                advancing_ = false;
                caughtUp_.notify_all();
            }
            wake_.wait(lock);
            continue;
        }
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const double due = queue_.begin()->first.due;
        if (due <= WallNow()) {
            DeliverNext(lock);
            continue;
        }
        // A timed sleep that Schedule or Stop can cut short; the loop then looks at the queue
        // afresh. If the worker sleeps until 8.0 and an event for 5.0 arrives, it goes back to
        // sleep until 5.0.
        wake_.wait_until(
            lock, wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(due)));
    }
}

void AdSdkCore::DeliverNext(Lock& lock) {
    auto node = queue_.extract(queue_.begin());
    const double due = node.key().due;
    Event event = std::move(node.mapped());
    Notify notify;
    Record gone;
    bool live = true;
    if (event.objectId != 0) {
        Record* record = Find(event.objectId);
        live = record != nullptr;
        if (record)
            --record->pending;
    }
    // Set before the apply runs, because Now() and Destroy depend on it.
    delivering_ = true;
    deliveringId_ = event.objectId;
    eventTime_ = timing_ == AdSdkTiming::Virtual ? due : WallNow();
    if (live)
        notify = event.apply();
    if (event.objectId != 0) {
        // Looked up again because the apply may have changed the records, and may have scheduled a
        // follow-up that raises pending and keeps this one.
        Record* record = Find(event.objectId);
        if (record && record->orphaned && record->pending == 0 && record->phase != Phase::Showing) {
            gone = std::move(*record);
            records_.erase(event.objectId);
        }
    }
    lock.unlock();
    if (notify) {
        // An exception leaving the thread function would end the program, so it is logged and
        // delivery goes on. LogError reads engine_, hence the lock is taken again.
        try {
            notify();
        } catch (const std::exception& e) {
            Lock again(mutex_);
            LogError(std::string("exception in a notification handler: ") + e.what());
        } catch (...) {
            Lock again(mutex_);
            LogError("exception in a notification handler");
        }
    }
    // User code owned by these may hold ad handles, whose destructors take the lock.
    notify = nullptr;
    event.apply = nullptr;
    gone = Record{};
    lock.lock();
    // Cleared only after the handler and everything it captured are freed, so a thread waiting in
    // Destroy resumes when none of that is still in use.
    delivering_ = false;
    deliveringId_ = 0;
    delivered_.notify_all();
}

}  // namespace platform
