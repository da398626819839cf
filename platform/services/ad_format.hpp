#pragma once
// The kinds of ad the simulated ad SDK serves, with the names used in the trace, the history, the
// "ads" config section and the console's `fill FORMAT on|off`.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };

inline constexpr std::array<AdFormat, 5> kAdFormats = {AdFormat::Interstitial, AdFormat::Rewarded,
                                                       AdFormat::RewardedInterstitial,
                                                       AdFormat::AppOpen, AdFormat::Banner};

constexpr std::size_t AdFormatIndex(AdFormat format) {
    return static_cast<std::size_t>(format);
}

// "interstitial", "rewarded", "rewarded_interstitial", "app_open", "banner".
std::string_view AdFormatName(AdFormat format);
// The inverse of AdFormatName; nullopt for any other text.
std::optional<AdFormat> ParseAdFormat(std::string_view name);

}  // namespace platform
