#pragma once
// Which way up the screen is held; shared by the device's settings and the interface layout.

namespace platform {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

}  // namespace platform
