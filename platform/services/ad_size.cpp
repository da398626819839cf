/*
 * Works out banner sizes in dp. The adaptive factories take a height from the width they are
 * given, and Resolved takes it again once the screen's width is known. Both go through
 * AdaptiveHeight, so an adaptive size built from a real width comes out of Resolved unchanged. An
 * adaptive size made with kFullWidth has height 0 until it is resolved.
 */
#include "platform/services/ad_size.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Our adaptive rule: a landscape strip is about a fifteenth of its width, a portrait one keeps the
// 320 x 50 proportion; both stay between a thin strip and a medium banner.
int AdaptiveHeight(AdSize::Kind kind, int width) {
    if (width <= 0)
        return 0;
    // At 873 dp, 873 / 15 = 58.2 gives 58. The limits take over below about 480 dp (32) and above
    // about 1350 dp (90).
    if (kind == AdSize::Kind::LandscapeAdaptive)
        return std::clamp(static_cast<int>(std::lround(width / 15.0)), 32, 90);
    // At 411 dp, 411 * 50 / 320 = 64.2 gives 64; up to 320 dp the height is 50, from 576 dp on it
    // is 90.
    return std::clamp(static_cast<int>(std::lround(width * 50.0 / 320.0)), 50, 90);
}
}  // namespace

AdSize AdSize::LandscapeAnchoredAdaptive(int width) {
    return {Kind::LandscapeAdaptive, width, AdaptiveHeight(Kind::LandscapeAdaptive, width)};
}

AdSize AdSize::PortraitAnchoredAdaptive(int width) {
    return {Kind::PortraitAdaptive, width, AdaptiveHeight(Kind::PortraitAdaptive, width)};
}

AdSize AdSize::Resolved(int screenWidthDp) const {
    AdSize out = *this;
    // The width must be filled in before the height below is taken from it; a negative screen
    // width counts as 0.
    if (out.width == kFullWidth)
        out.width = std::max(0, screenWidthDp);
    if (kind == Kind::LandscapeAdaptive || kind == Kind::PortraitAdaptive)
        out.height = AdaptiveHeight(kind, out.width);
    return out;
}

std::string AdSize::ToString() const {
    const char* name = "banner";
    switch (kind) {
        case Kind::Banner:
            name = "banner";
            break;
        case Kind::MediumRectangle:
            name = "medium-rectangle";
            break;
        case Kind::LandscapeAdaptive:
            name = "landscape-adaptive";
            break;
        case Kind::PortraitAdaptive:
            name = "portrait-adaptive";
            break;
        case Kind::Custom:
            name = "custom";
            break;
    }
    const std::string w = width == kFullWidth ? std::string("full") : std::to_string(width);
    return std::string(name) + " " + w + "x" + std::to_string(height);
}

}  // namespace platform
