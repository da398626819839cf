#pragma once
// Watches the ads the game asks for during a play: counts every ShowAd request by format and tells
// the story of each one, "shown" once the ad SDK opens an ad of that format, "fell back" when none
// opened within kOutcomeSeconds (no fill, a failed show, no internet, a skipped app-open return, or
// a format the controller answers with a dialog or a house promotion instead); and, for each ad
// shown, "closed" once the SDK closed it. A rewarded request served by the rewarded interstitial
// is "shown as" it. Each reward decision is told too: granted, or none and why.
//
// It also follows the banners: each one the controller requests, shows or hides, by kind, saying
// where a banner is up and how large it is.
//
// Main thread only: Update runs once a frame, from the autoplayer.

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/connection.hpp"

namespace platform {
class Engine;
}

namespace app {

class AdWatch {
  public:
    // Virtual seconds: the count-down before a static or interstitial ad, and a margin.
    static constexpr double kOutcomeSeconds = 5.0;
    static constexpr std::size_t kAdTypes = 5;      // the values of ads::AdType
    static constexpr std::size_t kBannerKinds = 3;  // the values of ads::BannerAdTypes

    struct BannerCounts {
        int requested = 0;  // new views loading
        int shown = 0;      // up on screen: loaded while visible, or a kept view shown again
        int hidden = 0;     // taken off the screen by a hide or a destroy
    };

    using Narrate = std::function<void(const std::string&)>;
    explicit AdWatch(Narrate narrate) : narrate_(std::move(narrate)) {}
    ~AdWatch();
    AdWatch(const AdWatch&) = delete;
    AdWatch& operator=(const AdWatch&) = delete;

    // Starts listening once the ad controller exists, and settles requests whose outcome is known.
    void Update(platform::Engine& engine);

    // The game's ShowAd requests so far, by AdType value.
    const std::array<int, kAdTypes>& Requested() const { return requested_; }
    // The banners so far, by BannerAdTypes value.
    const std::array<BannerCounts, kBannerKinds>& Banners() const { return banners_; }

  private:
    struct Pending {
        int type = 0;
        double askedAt = 0.0;         // virtual seconds
        int openedBefore = 0;         // ads of its SDK format opened before the request
        int openedInsteadBefore = 0;  // rewarded interstitials, for a rewarded request
    };

    static int Opened(platform::Engine& engine, int type);
    // For a rewarded request, the rewarded interstitials opened so far (the offer's other
    // format); 0 for any other.
    static int OpenedInstead(platform::Engine& engine, int type);
    void ListenToBanners();
    // Tells each reward decision: granted, or none (and why).
    void ListenToRewards(platform::Engine& engine);
    double lastGrantAt_ = -1e9;

    void NarrateCloses(platform::Engine& engine);

    Narrate narrate_;
    std::array<int, kAdTypes> requested_{};
    // Per SDK format (its index): closes seen so far, and the request last settled as shown.
    static constexpr std::size_t kFormats = 5;
    std::array<int, kFormats> closedSeen_{};
    std::array<std::string, kFormats> shownAs_;
    std::deque<Pending> pending_;
    std::array<BannerCounts, kBannerKinds> banners_{};
    // Last: disconnected before the state its listeners write goes.
    platform::Connection listener_;
    platform::Connection bannerRequested_;
    platform::Connection bannerShown_;
    platform::Connection bannerHidden_;
    bool listening_ = false;
};

}  // namespace app
