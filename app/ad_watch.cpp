/*
 * Turns the ad controller's events and the ad SDK's running totals into counts and narrated lines.
 * The first Update that finds a live controller attaches the listeners, once. Each show request is
 * then queued with the totals of that moment, and later Updates settle it by seeing whether a
 * total has grown. Closes are found by comparing totals too, after the requests are settled, so
 * that a close can be told under the name of the request that opened the ad.
 */
#include "app/ad_watch.hpp"

#include <fmt/format.h>

#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_banner_view.hpp"
#include "platform/services/ad_sdk.hpp"

namespace app {

namespace {

// The SDK format each request is shown as: static and interstitial ads are both interstitials.
platform::AdFormat FormatOf(int type) {
    switch (static_cast<ads::AdType>(type)) {
        case ads::AdType::STATIC:
        case ads::AdType::INTERSTITIAL:
            return platform::AdFormat::Interstitial;
        case ads::AdType::REWARDED:
            return platform::AdFormat::Rewarded;
        case ads::AdType::REWARDED_INTERSTITIAL:
            return platform::AdFormat::RewardedInterstitial;
        case ads::AdType::OPEN_AD:
            return platform::AdFormat::AppOpen;
    }
    // Reached only by a number that is none of the enumerators; it is treated as an interstitial.
    return platform::AdFormat::Interstitial;
}

// Where the SDK anchors a banner, as a player would say it.
std::string_view PlaceName(int position) {
    static constexpr std::string_view kPlaces[] = {
        "at the top",         "at the bottom",       "at the top left", "at the top right",
        "at the bottom left", "at the bottom right", "in the centre"};
    // A position outside 0 to 6, such as -1 or 7, reads as the top instead of indexing past the
    // table.
    return position >= 0 && position < 7 ? kPlaces[position] : "at the top";
}

std::string_view KindName(ads::BannerAdTypes type) {
    switch (type) {
        case ads::BannerAdTypes::ADAPTIVE:
            return "Adaptive banner";
        case ads::BannerAdTypes::NATIVE:
            return "Native banner";
        case ads::BannerAdTypes::BANNER:
            break;
    }
    return "Banner";
}

}  // namespace

void AdWatch::ListenToBanners() {
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    // The cast makes a negative value huge, so the single upper-bound check in each listener
    // covers both ends of the array.
    auto index = [](ads::BannerAdTypes type) { return static_cast<std::size_t>(type); };
    bannerRequested_ = controller->onBannerRequested.AddListener([this, index](auto type) {
        if (index(type) < kBannerKinds)
            banners_[index(type)].requested += 1;
    });
    bannerShown_ = controller->onBannerShown.AddListener([this, index](auto type) {
        if (index(type) >= kBannerKinds)
            return;
        banners_[index(type)].shown += 1;
        // Looked up again at each event, so the listener keeps no pointer to a controller. The
        // count above is already taken, so it holds even when none is found here.
        auto* c = ads::LiveAdController();
        if (!c)
            return;
        const auto view = type == ads::BannerAdTypes::BANNER     ? c->bannerView
                          : type == ads::BannerAdTypes::ADAPTIVE ? c->adaptiveBannerView
                                                                 : c->nativeBannerView;
        const int position = type == ads::BannerAdTypes::BANNER     ? c->banner_Position
                             : type == ads::BannerAdTypes::ADAPTIVE ? c->adaptiveBannerPosition
                                                                    : c->nativebannerPosition;
        // Without a view the line is still told, with a size of 0x0.
        const auto size = view ? view->GetSize() : platform::AdSize::Custom(0, 0);
        narrate_(fmt::format("{} is up {} ({}x{} dp)", KindName(type), PlaceName(position),
                             size.width, size.height));
    });
    bannerHidden_ = controller->onBannerHidden.AddListener([this, index](auto type) {
        if (index(type) >= kBannerKinds)
            return;
        banners_[index(type)].hidden += 1;
        narrate_(fmt::format("{} is taken down", KindName(type)));
    });
}

// A running total, meaningful only against an earlier reading. Without an SDK it stays 0, so a
// request never looks shown and falls back when its time is up.
int AdWatch::Opened(platform::Engine& engine, int type) {
    const auto* sdk = engine.GetSystem<platform::AdSdk>();
    return sdk ? sdk->Counts(FormatOf(type)).opened : 0;
}

int AdWatch::OpenedInstead(platform::Engine& engine, int type) {
    const auto* sdk = engine.GetSystem<platform::AdSdk>();
    if (!sdk || static_cast<ads::AdType>(type) != ads::AdType::REWARDED)
        return 0;
    return sdk->Counts(platform::AdFormat::RewardedInterstitial).opened;
}

// These events are static members of the controller class and do not end with a controller, so the
// destructor must unsubscribe with the same owner and name. The engine is captured by reference
// and has to outlive the subscriptions.
void AdWatch::ListenToRewards(platform::Engine& engine) {
    ads::AdController::gaveRewardMethod.Subscribe(this, "AdWatch", [this, &engine] {
        // Read by the cancel listener below: after a grant at 20.0, a cancel at 20.5 is silent and
        // one at 25.0 is told. The far negative starting value lets a cancel be told when nothing
        // was granted yet.
        lastGrantAt_ = engine.GetTime().realTime;
        narrate_("The reward is granted");
    });
    ads::AdController::cancelRewardedAdMethod.Subscribe(this, "AdWatch", [this, &engine] {
        // An earned video is decided twice; the second decision withholds nothing.
        if (engine.GetTime().realTime - lastGrantAt_ > 1.0)
            narrate_("No reward: the video was not watched to its end");
    });
    ads::AdController::noRewardedVideoMethod.Subscribe(
        this, "AdWatch", [this] { narrate_("No reward: no rewarded video could be offered"); });
}

AdWatch::~AdWatch() {
    ads::AdController::gaveRewardMethod.Unsubscribe(this, "AdWatch");
    ads::AdController::cancelRewardedAdMethod.Unsubscribe(this, "AdWatch");
    ads::AdController::noRewardedVideoMethod.Unsubscribe(this, "AdWatch");
}

void AdWatch::Update(platform::Engine& engine) {
    if (!listening_) {
        if (auto* controller = ads::LiveAdController()) {
            listening_ = true;
            listener_ = controller->onShowAd.AddListener([this, &engine](ads::AdType type) {
                const auto index = static_cast<int>(type);
                // Guards the counter array; a type outside it is neither counted nor followed.
                if (index < 0 || index >= static_cast<int>(kAdTypes))
                    return;
                requested_[static_cast<std::size_t>(index)] += 1;
                // The totals are the baseline for the outcome: with three ads of the format opened
                // so far, the request counts as shown once the total reaches four.
                pending_.push_back({index, engine.GetTime().realTime, Opened(engine, index),
                                    OpenedInstead(engine, index)});
            });
            ListenToBanners();
            ListenToRewards(engine);
        }
    }
    const double now = engine.GetTime().realTime;
    // Settled strictly from the front, so outcomes are told in the order of asking; an undecided
    // request holds back those behind it.
    while (!pending_.empty()) {
        const Pending& first = pending_.front();
        const bool shownAsAsked = Opened(engine, first.type) > first.openedBefore;
        // An offer of a rewarded video may be served by the rewarded interstitial.
        const bool shownInstead =
            !shownAsAsked && OpenedInstead(engine, first.type) > first.openedInsteadBefore;
        const bool shown = shownAsAsked || shownInstead;
        // A request made at 10.0 with no ad opened stays pending until the clock reaches 15.0, and
        // is then told as fallen back.
        if (!shown && now - first.askedAt < kOutcomeSeconds)
            break;
        const auto name = ads::Name(static_cast<ads::AdType>(first.type));
        if (shownInstead) {
            const auto instead = ads::Name(ads::AdType::REWARDED_INTERSTITIAL);
            narrate_(fmt::format("Ad {} shown as {}", name, instead));
            // Filed under the format that really opened, because the close will be counted under
            // that format and not under the one asked for.
            shownAs_[platform::AdFormatIndex(platform::AdFormat::RewardedInterstitial)] =
                std::string(instead);
        } else {
            narrate_(shown ? fmt::format("Ad {} shown", name)
                           : fmt::format("Ad {} fell back: none was shown", name));
        }
        if (shownAsAsked)
            shownAs_[platform::AdFormatIndex(FormatOf(first.type))] = std::string(name);
        // Must stay last in the loop: `first` refers into the queue and dangles once the entry is
        // popped.
        pending_.pop_front();
    }
    // Runs after the loop, so an ad that opened and closed since the last Update has its name
    // filed before its close is told.
    NarrateCloses(engine);
}

void AdWatch::NarrateCloses(platform::Engine& engine) {
    const auto* sdk = engine.GetSystem<platform::AdSdk>();
    if (!sdk)
        return;
    for (platform::AdFormat format : platform::kAdFormats) {
        const std::size_t index = platform::AdFormatIndex(format);
        const int closed = sdk->Counts(format).closed;
        // The SDK's total is compared with the one last seen, so a format without a new close
        // costs nothing and tells nothing.
        if (closed == closedSeen_[index])
            continue;
        closedSeen_[index] = closed;
        // An ad the game opened by itself (the menu's app-open ad) goes by its format's name.
        const std::string name = !shownAs_[index].empty() ? shownAs_[index]
                                 : format == platform::AdFormat::AppOpen
                                     ? std::string(ads::Name(ads::AdType::OPEN_AD))
                                     : std::string(platform::AdFormatName(format));
        narrate_(fmt::format("Ad {} closed", name));
        // Cleared so that a later ad of this format, opened without a request, is not told under
        // this one's name.
        shownAs_[index].clear();
    }
}

}  // namespace app
