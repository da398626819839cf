/*
 * Runs the shared life of full-screen ads against a record in the core. ShowAd does most of the
 * work: under one lock it makes its random draws, decides whether the show is refused, and
 * otherwise claims the screen and schedules the notifications as timed steps. Each step writes to
 * the history and returns the bound handler for the core to run. How the show ends depends on the
 * format's settings: it closes at a planned time, or a close control is offered and the show waits
 * for the user.
 */
#include "platform/services/ad_full_screen_ad.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "platform/services/ad_sdk_core.hpp"

namespace platform {

namespace {

// The moments of a show, in seconds after Show(): the ad opens, records its impression and earns
// within its first second; the user may click; the reward comes shortly before the close (or
// after it, when so configured).
constexpr double kOpened = 0.2;
// These moments all count from Show(), unlike a chain in which each step schedules the next.
constexpr double kImpression = 0.5;
constexpr double kPaid = 0.55;
constexpr double kClicked = 1.0;
constexpr double kRewardBeforeClose = 0.5;
constexpr double kRewardAfterClose = 0.5;
constexpr double kShowFailed = 0.05;
// A user who leaves a rewarded ad early stays this share of its length, at least this long.
constexpr double kLeftEarlyShare = 0.4;
// An ad of 10 seconds left early ends at 10 * 0.4 = 4 seconds; one of 3 seconds would give 1.2 and
// is held to 1.5.
constexpr double kLeftEarlyAtLeast = 1.5;
// A rewarded ad the user closes offers its close control this soon; a close before the ad has
// run its length earns nothing.
constexpr double kRewardedCloseOffered = 5.0;

bool IsRewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

std::string Describe(const AdValue& value) {
    return fmt::format("{} {} {}", value.valueMicros, value.currencyCode,
                       AdValuePrecisionName(value.precision));
}

}  // namespace

FullScreenAd::FullScreenAd(std::shared_ptr<AdSdkCore> core, std::uint64_t id, AdFormat format,
                           std::string unitId)
    : core_(std::move(core)), id_(id), format_(format), unitId_(std::move(unitId)) {}

FullScreenAd::~FullScreenAd() {
    auto lock = core_->Acquire();
    // Gives up this handle's claim on the record without adding a "destroy" entry here, unlike
    // Destroy().
    core_->Release(lock, id_);
}

bool FullScreenAd::CanShowAd() const {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return false;
    const AdSdkCore::Record* record = core_->Find(id_);
    // The age test matches the one in ShowAd: an ad exactly as old as its expiry is too old in
    // both. A true result does not promise a show, as another ad on screen or a drawn failure is
    // not considered here.
    return record && record->phase == AdSdkCore::Phase::Ready &&
           core_->Now() - record->loadedAt < core_->Config().For(format_).expiry;
}

void FullScreenAd::Destroy() {
    auto lock = core_->Acquire();
    // The record is gone after the first call, so a repeat returns without a second history entry.
    if (core_->Stopped() || !core_->Find(id_))
        return;
    core_->RecordCall("destroy", AdFormatName(format_), unitId_);
    core_->Destroy(lock, id_);
}

bool FullScreenAd::IsDestroyed() const {
    auto lock = core_->Acquire();
    return core_->Find(id_) == nullptr;
}

std::optional<ResponseInfo> FullScreenAd::GetResponseInfo() const {
    auto lock = core_->Acquire();
    const AdSdkCore::Record* record = core_->Find(id_);
    return record ? record->response : std::nullopt;
}

void FullScreenAd::SetOnPaid(std::function<void(const AdValue&)> handler) {
    // Handlers live in the core's record, not in this object. The steps look them up when they
    // fire, so one replaced during a show takes effect for the notifications still to come.
    core_->SetHandler(id_, &AdSdkCore::Handlers::paid, std::move(handler));
}
void FullScreenAd::SetOnImpressionRecorded(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::impression, std::move(handler));
}
void FullScreenAd::SetOnClicked(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::clicked, std::move(handler));
}
void FullScreenAd::SetOnFullScreenContentOpened(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::opened, std::move(handler));
}
void FullScreenAd::SetOnFullScreenContentClosed(std::function<void()> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::closed, std::move(handler));
}
void FullScreenAd::SetOnFullScreenContentFailed(std::function<void(const AdError&)> handler) {
    core_->SetHandler(id_, &AdSdkCore::Handlers::showFailed, std::move(handler));
}

void FullScreenAd::ShowAd(std::function<void(const Reward&)> onEarned) {
    // Held to the end, so that checking showingId and claiming it cannot be interleaved with
    // another thread's show.
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore* core = core_.get();
    AdSdkCore::Record* record = core->Find(id_);
    const std::string_view name = AdFormatName(format_);
    const std::uint64_t id = id_;
    if (!record) {
        // Destroyed: the game asked for something it threw away; it hears nothing back.
        core->RecordCall("show-ignored", name, "the ad was destroyed");
        return;
    }
    core->RecordCall("show", name, unitId_);

    const AdSdkConfig::Format& behaviour = core->Config().For(format_);
    Random& draws = core->Draws();
    // All four draws happen before any check, in a fixed order, even for formats that do not use
    // them. A refused show thus uses up as many draws as a successful one, and later results do
    // not shift.
    const double failDraw = draws.Unit();
    const double duration = draws.Range(behaviour.duration.min, behaviour.duration.max);
    const double earnDraw = draws.Unit();
    const double clickDraw = draws.Unit();

    // The order decides which reason is reported: the ad's own state and age come first, then
    // another ad on screen, and the drawn failure last.
    std::optional<AdError> error;
    if (record->phase == AdSdkCore::Phase::Showing)
        error = AdSdkCore::AdsError(AdErrorCode::AdAlreadyUsed, "The ad is already on screen.");
    else if (record->phase == AdSdkCore::Phase::Used)
        error = AdSdkCore::AdsError(AdErrorCode::AdAlreadyUsed, "The ad has already been shown.");
    else if (core->Now() - record->loadedAt >= behaviour.expiry)
        error = AdSdkCore::AdsError(AdErrorCode::AdExpired, "The ad has expired.");
    else if (core->showingId != 0)
        error = AdSdkCore::AdsError(AdErrorCode::AnotherAdShowing,
                                    "Another full-screen ad is on screen.");
    else if (failDraw < behaviour.showFailure)
        error = AdSdkCore::AdsError(AdErrorCode::Internal, "The ad failed to show.");
    // Refusals are also reported through a scheduled step, so the caller's handler does not run
    // inside Show(). The other refusals leave the phase alone, so a second Show() does not disturb
    // a show under way.
    if (error) {
        // An ad that failed on its own is spent; one refused for another ad's sake is not.
        if (error->code == AdErrorCode::Internal)
            record->phase = AdSdkCore::Phase::Used;
        core->Schedule(kShowFailed, id, [core, id, name, error = *error] {
            core->RecordCall("show-failed", name, error.message);
            return AdSdkCore::Bind(core->Find(id)->handlers.showFailed, error);
        });
        return;
    }

    // Set now rather than when the ad opens 0.2 seconds later; otherwise a second Show() in that
    // gap would be accepted.
    record->phase = AdSdkCore::Phase::Showing;
    // Stored only once the show is accepted, so a refused second call cannot replace the reward
    // handler of the show in progress.
    record->handlers.earned = std::move(onEarned);
    // Zero means no ad is on screen, so claiming it here turns away shows of other ads.
    core->showingId = id;
    const bool rewarded = IsRewarded(format_);
    const bool earns = rewarded && earnDraw < behaviour.earn;
    // Ads without a reward and earned ones run their full length; a rewarded ad that does not earn
    // is cut short.
    const double closeAt =
        !rewarded || earns ? duration : std::max(kLeftEarlyAtLeast, duration * kLeftEarlyShare);

    // Builds the steps whose handlers take no arguments. The text in call and name is held by
    // pointer and view, so it must outlive the show, as string literals do.
    auto simple = [core, id, name](const char* call,
                                   std::function<void()> AdSdkCore::Handlers::*member) {
        return [core, id, name, call, member] {
            core->RecordCall(call, name, "");
            return AdSdkCore::Bind(core->Find(id)->handlers.*member);
        };
    };
    core->Schedule(kOpened, id, simple("opened", &AdSdkCore::Handlers::opened));
    core->Schedule(kImpression, id, simple("impression", &AdSdkCore::Handlers::impression));
    // Copies the revenue, because behaviour is a local reference that is gone when the step runs.
    core->Schedule(kPaid, id, [core, id, name, value = behaviour.revenue] {
        core->RecordCall("paid", name, Describe(value), value.valueMicros);
        return AdSdkCore::Bind(core->Find(id)->handlers.paid, value);
    });
    // A click must fall before the planned close: an interstitial lasting 0.8 seconds gets none,
    // whatever the draw.
    if (clickDraw < behaviour.click && kClicked < closeAt)
        core->Schedule(kClicked, id, simple("clicked", &AdSdkCore::Handlers::clicked));
    if (rewarded && behaviour.userCloses) {
        // The user decides how long to watch: the reward goes to one who stays the ad's length.
        record->rewardAt = core->Now() + duration;
        // Close control and reward are separate steps: an ad of 30 seconds can be closed from 5
        // and pays at 30, while one of 3 seconds has both due at 3.
        core->Schedule(std::min(kRewardedCloseOffered, duration), id, [core, id, name] {
            core->Find(id)->closable = true;
            core->RecordCall("close-offered", name, "");
            // There is no handler for this event, so an empty notification is returned.
            return AdSdkCore::Notify{};
        });
        core->Schedule(duration, id,
                       [core, id, name, reward = behaviour.reward,
                        afterClose = behaviour.rewardAfterClose]() -> AdSdkCore::Notify {
                           AdSdkCore::Record* watched = core->Find(id);
                           // The user left before the full length, or is leaving, so nothing is
                           // earned. The earn draw plays no part in this decision.
                           if (watched->closing || watched->phase != AdSdkCore::Phase::Showing)
                               return {};
                           if (afterClose) {
                               // The reward is held in the record instead of being reported while
                               // the ad is still on screen.
                               watched->rewardOnClose = reward;
                               return {};
                           }
                           core->RecordCall("reward", name,
                                            fmt::format("{} {}", reward.amount, reward.type));
                           return AdSdkCore::Bind(watched->handlers.earned, reward);
                       });
        // Going on would add a second close offer below, timed by closeAt.
        return;
    }
    if (earns && behaviour.userCloses && behaviour.rewardAfterClose)
        record->rewardOnClose = behaviour.reward;
    else if (earns) {
        // With a close at 10 seconds, the reward comes at 9.5, or at 10.5 when it is set to follow
        // the close.
        const double at =
            behaviour.rewardAfterClose ? closeAt + kRewardAfterClose : closeAt - kRewardBeforeClose;
        core->Schedule(at, id, [core, id, name, reward = behaviour.reward] {
            core->RecordCall("reward", name, fmt::format("{} {}", reward.amount, reward.type));
            return AdSdkCore::Bind(core->Find(id)->handlers.earned, reward);
        });
    }
    if (!behaviour.userCloses) {
        core->ScheduleClosed(id, closeAt);
        return;
    }
    // The user closes it: the close control shows once the ad has run its length.
    core->Schedule(closeAt, id, [core, id, name] {
        // No close is scheduled on this path, so the ad keeps the screen after this step until the
        // user closes it.
        core->Find(id)->closable = true;
        core->RecordCall("close-offered", name, "");
        return AdSdkCore::Notify{};
    });
}

}  // namespace platform
