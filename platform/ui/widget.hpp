#pragma once
// Where a scene object sits on the screen: its rectangle relative to its parent's, like a layout
// rectangle in any retained-mode interface. One per object; an object of an interface without one
// fills its parent's rectangle (the defaults below do the same).
//
// Resolving, in layout space (see screen.hpp), with the parent's rectangle P and the canvas's
// scale factor s:
//   anchor box  = from P.min + P.size * anchorMin to P.min + P.size * anchorMax
//   size        = anchor box size + sizeDelta * s
//   pivot point = anchor box min + anchor box size * pivot + anchoredPosition * s
//   rectangle   = pivot point - size * pivot, of that size
// With `safeArea` set, P is first cut to the screen's safe area on the axes it names, so that a
// banner or a HUD bar anchored to an edge stays clear of the notch and the gesture bar.
//
// The rectangle is computed on demand from the current screen (the UiSystem's, or the default
// Screen when the engine has none), so it follows screen changes at once.

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/screen.hpp"

namespace platform {

class Engine;
class SceneObject;

enum class SafeArea { Ignore, Fit, FitHorizontal, FitVertical };

class Widget : public Behaviour {
  public:
    glm::vec2 anchorMin{0.0f, 0.0f};
    glm::vec2 anchorMax{1.0f, 1.0f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};  // canvas units
    glm::vec2 sizeDelta{0.0f, 0.0f};         // canvas units
    SafeArea safeArea = SafeArea::Ignore;
    // Counter-clockwise on screen about the pivot point. It turns this widget's drawing and the
    // area that takes its taps; children are laid out in the unturned rectangle.
    float rotationDegrees = 0.0f;

    // A rectangle of fixed size: anchors and pivot at `anchor`, the pivot point `position` away
    // from it.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    Rect ScreenRect() const;
    // The pivot point in layout space: what the rest of the game calls the widget's position.
    glm::vec2 ScreenPosition() const;
    // Moves the widget (through anchoredPosition) so that its pivot point lands on `point`.
    void SetScreenPosition(glm::vec2 point);
    // Makes the resolved size `size` canvas units whatever the anchors are (through sizeDelta).
    void SetSize(glm::vec2 size);

    // The rectangle given the parent's rectangle and the canvas scale factor.
    Rect Resolve(const Rect& parentRect, float scale, const Screen& screen) const;
    glm::vec2 PivotPoint(const Rect& resolved) const {
        return resolved.Min() + resolved.Size() * pivot;
    }

    // --- Layout of any scene object ------------------------------------------------------------
    // The rectangle of `object` on `screen`: a top canvas covers the screen, an object with a
    // Widget resolves it, any other object fills its parent's rectangle (the screen at the root).
    static Rect ScreenRectOf(const SceneObject& object, const Screen& screen);
    // The rectangle of `object` given its parent's, as ScreenRectOf does it one level down.
    static Rect PlaceIn(const SceneObject& object, const Rect& parentRect, float scale,
                        const Screen& screen);
    // Pixels per canvas unit for `object`: its top canvas's factor, 1 outside any canvas.
    static float ScaleOf(const SceneObject& object, const Screen& screen);
    // The screen the engine's UiSystem holds, or the default one.
    static Screen CurrentScreen(const Engine& engine);

  private:
    Rect ParentRect(const Screen& screen) const;
};

}  // namespace platform
