#pragma once
// The size of a banner view in density-independent pixels (dp). Anchored adaptive sizes take
// their height from the width; a width of kFullWidth is the screen's width, filled in when the
// view is made.

#include <string>

namespace platform {

struct AdSize {
    enum class Kind { Banner, MediumRectangle, LandscapeAdaptive, PortraitAdaptive, Custom };

    static constexpr int kFullWidth = -1;

    Kind kind = Kind::Banner;
    int width = 320;
    int height = 50;

    static AdSize Banner() { return {Kind::Banner, 320, 50}; }
    static AdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250}; }
    static AdSize LandscapeAnchoredAdaptive(int width);
    static AdSize PortraitAnchoredAdaptive(int width);
    static AdSize Custom(int width, int height) { return {Kind::Custom, width, height}; }

    // The same size with kFullWidth replaced by `screenWidthDp` and the adaptive height taken
    // from the width.
    AdSize Resolved(int screenWidthDp) const;
    // "banner 320x50", "landscape-adaptive 873x58"...
    std::string ToString() const;

    bool operator==(const AdSize&) const = default;
};

}  // namespace platform
