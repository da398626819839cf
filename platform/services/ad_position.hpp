#pragma once
// Where a banner view is anchored on the screen. The values are the ones scenes store.

namespace platform {

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    Custom = 7,  // placed at explicit coordinates with BannerView::SetPosition(x, y)
};

}  // namespace platform
