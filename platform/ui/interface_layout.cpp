/*
 * Turns an InterfacePlan into a flat list of graphics in drawing order with their screen
 * rectangles, and finds the topmost one under a point. Rebuild sorts the canvases, resolves
 * rectangles from parent to child while collecting entries and controls, then applies the control
 * tints once all entries exist. HitTest reads that list backwards. Build does the same as Rebuild
 * from a plan it walks itself.
 */
#include "platform/ui/interface_layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/interface_plan.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

namespace {

glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

InterfaceLayout InterfaceLayout::Build(const Engine& engine, const Screen& screen) {
    InterfacePlan plan;
    plan.Refresh(engine);
    InterfaceLayout layout;
    layout.Rebuild(plan, screen);
    return layout;
}

void InterfaceLayout::Rebuild(const InterfacePlan& plan, const Screen& screen) {
    const auto& canvases = plan.Canvases();
    const auto& nodes = plan.Nodes();
    const auto& parts = plan.Parts();
    entries_.clear();
    controls_.clear();
    rects_.resize(nodes.size());

    order_.resize(canvases.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    // Stable, so canvases with equal sort orders stay in hierarchy order: sort orders 1, 0, 1 give
    // the indices 1, 0, 2.
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return canvases[a].canvas->sortOrder < canvases[b].canvas->sortOrder;
    });

    for (const std::uint32_t c : order_) {
        const InterfacePlan::CanvasPlan& canvas = canvases[c];
        const float scale = canvas.top->ScaleFactor(screen);
        const std::uint32_t end = canvas.firstNode + canvas.nodeCount;
        for (std::uint32_t n = canvas.firstNode; n < end; ++n) {
            const InterfacePlan::Node& node = nodes[n];
            Rect& rect = rects_[n];
            // A canvas's first node is the canvas object and has no parent index, so its rectangle
            // cannot come from rects_. Later nodes can read their parent's, because the plan lists
            // parents before children.
            if (n == canvas.firstNode)
                rect = canvas.isTop ? screen.Full() : Widget::ScreenRectOf(*canvas.object, screen);
            else if (node.widget)
                rect = node.widget->Resolve(rects_[node.parent], scale, screen);
            else
                rect = rects_[node.parent];
            for (std::uint32_t p = node.firstPart; p < node.firstPart + node.partCount; ++p) {
                if (parts[p].selectable) {
                    // Tinting waits until all canvases are done, as a control's target may be an
                    // entry added later.
                    controls_.push_back({parts[p].selectable, parts[p].firstGraphic});
                    continue;
                }
                Entry entry;
                entry.graphic = parts[p].graphic;
                entry.rect = rect;
                entry.pivot = node.widget ? node.widget->PivotPoint(rect) : rect.Center();
                entry.rotationDegrees = node.widget ? node.widget->rotationDegrees : 0.0f;
                entry.node = n;
                entries_.push_back(entry);
            }
        }
    }

    // A control tints the first entry of its target graphic; there are few of either.
    for (const auto& [selectable, firstGraphic] : controls_) {
        // Selectable::TargetGraphic, with the lookup on its object done once in the plan.
        const Graphic* target = selectable->targetGraphic.Get();
        if (!target)
            target = firstGraphic;
        // May find nothing: the target can be null, disabled or outside the enabled canvases.
        // Controls that share a target multiply their tints.
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [target](const Entry& e) { return e.graphic == target; });
        if (found != entries_.end())
            found->tint = found->tint * selectable->CurrentTint();
    }
}

const InterfaceLayout::Entry* InterfaceLayout::HitTest(glm::vec2 point) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->graphic->raycastTarget)
            continue;
        // Turns the point back about the pivot instead of turning the rectangle, so the plain
        // Contains test will do. With 90 degrees about (0, 0), the point (0, 10) is tested as (10,
        // 0).
        const glm::vec2 unturned =
            it->rotationDegrees == 0.0f
                ? point
                : it->pivot + Rotate(point - it->pivot, -it->rotationDegrees);
        if (it->rect.Contains(unturned))
            return &*it;
    }
    return nullptr;
}

}  // namespace platform
