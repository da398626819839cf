/*
 * Works out the usable screen rectangle and passes changes on. Refresh runs at creation and every
 * frame, but acts only when the rectangle, screen size or orientation differs from the stored
 * values. It then updates the Widget on the same object, logs if asked and raises the event.
 */
#include "platform/packages/safe_area_helper.hpp"

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

Rect SafeAreaHelper::GetSafeArea() const {
    const Screen screen = Widget::CurrentScreen(GetEngine());
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    Rect area = screen.safeArea;
    // The fractions scale to pixels: a simulated {0, 0.1, 1, 0.8} on a 1000x2000 screen becomes
    // {0, 200, 1000, 1600}. With conformY off, y and height then become 0 and 2000.
    if (simulatedArea)
        area = {simulatedArea->x * width, simulatedArea->y * height, simulatedArea->width * width,
                simulatedArea->height * height};
    if (!conformX) {
        area.x = 0.0f;
        area.width = width;
    }
    if (!conformY) {
        area.y = 0.0f;
        area.height = height;
    }
    return area;
}

bool SafeAreaHelper::Refresh() {
    const Screen screen = Widget::CurrentScreen(GetEngine());
    const Rect area = GetSafeArea();
    // lastOrientation_ starts empty and equals no orientation, so the first check counts as a
    // change.
    if (area == last_ && screen.width == lastWidth_ && screen.height == lastHeight_ &&
        lastOrientation_ == screen.orientation)
        return false;
    last_ = area;
    lastWidth_ = screen.width;
    lastHeight_ = screen.height;
    lastOrientation_ = screen.orientation;
    // The widget receives a fitting mode, not the rectangle, so a simulated area does not reach it
    // from here.
    if (auto* widget = Object().GetBehaviour<Widget>())
        widget->safeArea = conformX && conformY ? SafeArea::Fit
                           : conformX           ? SafeArea::FitHorizontal
                           : conformY           ? SafeArea::FitVertical
                                                : SafeArea::Ignore;
    if (logging)
        LogInfo(fmt::format("Safe area of '{}' is now x={}, y={}, w={}, h={} on a {}x{} screen",
                            Object().Path(), area.x, area.y, area.width, area.height, screen.width,
                            screen.height));
    onSafeAreaChanged.Invoke(area);
    return true;
}

}  // namespace platform
