#pragma once
// Reports the part of the screen that cut-outs, rounded corners and gesture bars leave free, and
// tells when it changes (a rotation, another screen). A Widget on the same object is made to keep
// within the device's safe area on the axes the helper conforms to. A simulated area stands in
// for the device's in what the helper reports, as a test or an editor showing another phone would
// set it.

#include <optional>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/ui/rect.hpp"
#include "platform/engine/screen_orientation.hpp"

namespace platform {

class SafeAreaHelper final : public Behaviour {
  public:
    // Set in the scene.
    bool conformX = true;  // keep within the safe area horizontally
    bool conformY = true;  // and vertically
    bool logging = false;  // log every change
    // Fractions of the screen (0..1 on both axes, layout space) used instead of the device's safe
    // area while set.
    std::optional<Rect> simulatedArea;

    // The safe area now, in layout-space pixels (bottom-left origin, see screen.hpp), on the axes
    // the helper conforms to; the whole screen's extent on the others.
    Rect GetSafeArea() const;
    // What the last check applied.
    Rect LastSafeArea() const { return last_; }

    // Compares the safe area, the screen size and the orientation with the last check; when any
    // differs, applies them and raises onSafeAreaChanged. Returns whether it changed.
    bool Refresh();

    // Raised with the new safe area after a change was applied. Main thread.
    BoundEvent<Rect> onSafeAreaChanged;

    // Main thread: the first check when created, then one every frame.
    void OnCreate() override { Refresh(); }
    void OnFrame() override { Refresh(); }

  private:
    Rect last_{};
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    std::optional<ScreenOrientation> lastOrientation_;
};

}  // namespace platform
