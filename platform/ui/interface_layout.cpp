#include "platform/ui/interface_layout.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

namespace {

struct CanvasEntry {
    const Canvas* canvas;
    const SceneObject* object;
};

void FindCanvases(const SceneObject& object, std::vector<CanvasEntry>& out) {
    if (!object.ActiveInHierarchy())
        return;
    if (const auto* canvas = object.GetBehaviour<Canvas>()) {
        if (!canvas->Enabled())
            return;
        out.push_back({canvas, &object});
    }
    for (const Transform* child : object.GetTransform().Children())
        FindCanvases(child->Object(), out);
}

struct Walker {
    const Screen& screen;
    float scale;
    std::vector<InterfaceLayout::Entry>& entries;
    std::vector<const Selectable*>& selectables;

    void Walk(const SceneObject& object, const Rect& rect, bool isCanvasRoot) {
        if (!object.ActiveInHierarchy())
            return;
        // A nested canvas is drawn at its own place in the canvas order.
        if (!isCanvasRoot && object.GetBehaviour<Canvas>())
            return;
        const Widget* widget = object.GetBehaviour<Widget>();
        for (const auto& behaviour : object.Behaviours()) {
            if (behaviour->IsDestroyed() || !behaviour->Enabled())
                continue;
            if (auto* graphic = dynamic_cast<Graphic*>(behaviour.get())) {
                InterfaceLayout::Entry entry;
                entry.graphic = graphic;
                entry.rect = rect;
                entry.pivot = widget ? widget->PivotPoint(rect) : rect.Center();
                entry.rotationDegrees = widget ? widget->rotationDegrees : 0.0f;
                entries.push_back(entry);
            } else if (auto* selectable = dynamic_cast<const Selectable*>(behaviour.get())) {
                selectables.push_back(selectable);
            }
        }
        for (const Transform* child : object.GetTransform().Children()) {
            const SceneObject& c = child->Object();
            Walk(c, Widget::PlaceIn(c, rect, scale, screen), false);
        }
    }
};

glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

InterfaceLayout InterfaceLayout::Build(const Engine& engine, const Screen& screen) {
    std::vector<CanvasEntry> canvases;
    for (const SceneObject* root : engine.Roots())
        FindCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.canvas->sortOrder < b.canvas->sortOrder;
    });

    InterfaceLayout layout;
    std::vector<const Selectable*> selectables;
    for (const auto& [canvas, object] : canvases) {
        Walker walker{screen, Widget::ScaleOf(*object, screen), layout.entries_, selectables};
        walker.Walk(*object, Widget::ScreenRectOf(*object, screen), true);
    }

    std::unordered_map<const Graphic*, std::size_t> byGraphic;
    for (std::size_t i = 0; i < layout.entries_.size(); ++i)
        byGraphic.emplace(layout.entries_[i].graphic, i);
    for (const Selectable* selectable : selectables) {
        const auto found = byGraphic.find(selectable->TargetGraphic());
        if (found != byGraphic.end())
            layout.entries_[found->second].tint =
                layout.entries_[found->second].tint * selectable->CurrentTint();
    }
    return layout;
}

const InterfaceLayout::Entry* InterfaceLayout::HitTest(glm::vec2 point) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->graphic->raycastTarget)
            continue;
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
