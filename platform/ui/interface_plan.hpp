#pragma once
// What the interface layout walks every frame, found once for each state of the scene's
// structure: the enabled canvases in hierarchy order and, below each, the active objects with the
// widget, graphics and controls they carry. It follows Engine::StructureVersion(), so a walk over
// more than a thousand objects, most of them inactive, is not repeated while nothing is made,
// destroyed, moved in the hierarchy, activated or enabled. What the widgets, graphics and canvases
// hold (rectangles, colours, sort orders) is not part of it: the layout reads that afresh.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Canvas;
class Engine;
class Graphic;
class SceneObject;
class Selectable;
class Widget;

class InterfacePlan {
  public:
    static constexpr std::uint32_t kNoParent = UINT32_MAX;

    // One behaviour of a node that the layout uses: a graphic or, failing that, a control.
    struct Part {
        Graphic* graphic = nullptr;
        const Selectable* selectable = nullptr;
        // A control's first graphic on its own object: its target when none is set.
        const Graphic* firstGraphic = nullptr;
    };
    // An active object below a canvas (the canvas's own object first), depth first; a nested
    // canvas is a plan of its own.
    struct Node {
        const SceneObject* object = nullptr;
        std::uint32_t parent = kNoParent;  // the parent's index in Nodes(); none for the canvas
        const Widget* widget = nullptr;
        std::uint32_t firstPart = 0;
        std::uint32_t partCount = 0;
    };
    struct CanvasPlan {
        const Canvas* canvas = nullptr;
        const SceneObject* object = nullptr;
        const Canvas* top = nullptr;  // the outermost canvas above it or on it: its scale
        bool isTop = false;           // it has no canvas above it and so covers the screen
        std::uint32_t firstNode = 0;
        std::uint32_t nodeCount = 0;
    };

    // Walks the scene again if its structure changed since the last walk (or there was none).
    void Refresh(const Engine& engine);

    // In hierarchy order, before any sorting by sort order.
    const std::vector<CanvasPlan>& Canvases() const { return canvases_; }
    const std::vector<Node>& Nodes() const { return nodes_; }
    const std::vector<Part>& Parts() const { return parts_; }
    // The node's object path, made the first time it is asked for after a walk.
    const std::string& Path(std::uint32_t node) const;

  private:
    void FindCanvases(const SceneObject& object);
    void AddNodes(const SceneObject& object, std::uint32_t parent, bool isCanvasRoot);

    bool walked_ = false;
    std::uint64_t version_ = 0;
    std::vector<CanvasPlan> canvases_;
    std::vector<Node> nodes_;
    std::vector<Part> parts_;
    mutable std::vector<std::string> paths_;
    mutable std::vector<bool> pathMade_;
};

}  // namespace platform
