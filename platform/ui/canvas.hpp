#pragma once
// The root of one screen of widgets. Everything below a canvas is laid out on the screen and drawn,
// canvases in order of `sortOrder` (higher on top), the widgets of one canvas in hierarchy order
// (later on top). A disabled canvas hides its whole subtree, nested canvases included.
//
// A canvas with no canvas above it covers the whole screen, whatever layout its object carries; a
// canvas nested in another is laid out like any widget and only brings its own sort order.

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/ui/screen.hpp"

namespace platform {

class Canvas : public Behaviour {
  public:
    int sortOrder = 0;

    // Canvas units to pixels. With a reference resolution set (both sides above 0) the factor
    // follows the screen instead: widgets keep their proportions on any screen, matching the width
    // at `matchWidthOrHeight` 0, the height at 1, and a blend in between.
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{0.0f, 0.0f};
    float matchWidthOrHeight = 0.0f;

    // Pixels per canvas unit on `screen`; always above 0.
    float ScaleFactor(const Screen& screen) const;

    // The outermost canvas on `object` or above it (the one whose screen it is laid out on), or
    // nullptr when there is none.
    static const Canvas* TopOf(const SceneObject& object);
};

}  // namespace platform
