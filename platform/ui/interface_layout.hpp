#pragma once
// The graphics of every enabled canvas in drawing order (canvases by sort order, then hierarchy
// order; later on top), each with its rectangle and the tint of the control it belongs to: what the
// draw list and tap routing are both built from, so that a tap always reaches what is drawn on top.
// A snapshot of the moment it was built; pointers in it are valid until the end of the frame.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/color.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/screen.hpp"

namespace platform {

class Engine;
class Graphic;
class InterfacePlan;
class Selectable;

class InterfaceLayout {
  public:
    struct Entry {
        Graphic* graphic = nullptr;
        Rect rect;
        glm::vec2 pivot{0.0f, 0.0f};
        float rotationDegrees = 0.0f;
        Color tint = kWhite;
        std::uint32_t node = 0;  // the graphic's object in the plan it was built from
    };

    // From a plan of its own, walked now.
    static InterfaceLayout Build(const Engine& engine, const Screen& screen);
    // From `plan`, which must be up to date (InterfacePlan::Refresh); reuses this layout's memory.
    void Rebuild(const InterfacePlan& plan, const Screen& screen);

    const std::vector<Entry>& Entries() const { return entries_; }
    // The topmost tap target (raycastTarget) whose turned rectangle holds `point`; nullptr if none.
    const Entry* HitTest(glm::vec2 point) const;

  private:
    std::vector<Entry> entries_;
    struct Control {
        const Selectable* selectable;
        const Graphic* firstGraphic;
    };
    std::vector<Control> controls_;
    std::vector<Rect> rects_;
    std::vector<std::uint32_t> order_;
};

}  // namespace platform
