/*
 * Walks the scene into three flat arrays, canvases, nodes and parts, tied together by index.
 * Refresh first gathers the enabled canvases from the roots down, then has AddNodes append the
 * objects of each canvas and their parts; while the structure version stays the same it leaves
 * everything as it is. Paths are filled in later, on request.
 */
#include "platform/ui/interface_plan.hpp"

#include "platform/engine/engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

void InterfacePlan::Refresh(const Engine& engine) {
    // walked_ forces the first walk even if the engine's version equals the initial 0.
    if (walked_ && version_ == engine.StructureVersion())
        return;
    canvases_.clear();
    nodes_.clear();
    parts_.clear();
    for (const SceneObject* root : engine.Roots())
        FindCanvases(*root);
    // Per canvas, so that each canvas's nodes lie together however canvases nest.
    for (auto& plan : canvases_) {
        // A canvas A with child x and a nested canvas B with child y gives the nodes A, x, B, y: A
        // starts at 0 and B at 2, both with a count of 2.
        plan.firstNode = static_cast<std::uint32_t>(nodes_.size());
        AddNodes(*plan.object, kNoParent, true);
        plan.nodeCount = static_cast<std::uint32_t>(nodes_.size()) - plan.firstNode;
    }
    paths_.assign(nodes_.size(), std::string());
    pathMade_.assign(nodes_.size(), false);
    walked_ = true;
    version_ = engine.StructureVersion();
}

void InterfacePlan::FindCanvases(const SceneObject& object) {
    if (!object.ActiveInHierarchy())
        return;
    if (const auto* canvas = object.GetBehaviour<Canvas>()) {
        // A disabled canvas hides everything below it, nested canvases too.
        if (!canvas->Enabled())
            return;
        CanvasPlan plan;
        plan.canvas = canvas;
        plan.object = &object;
        plan.top = Canvas::TopOf(object);
        plan.isTop = plan.top == canvas;
        canvases_.push_back(plan);
    }
    for (const Transform* child : object.GetTransform().Children())
        FindCanvases(child->Object());
}

void InterfacePlan::AddNodes(const SceneObject& object, std::uint32_t parent, bool isCanvasRoot) {
    if (!object.ActiveInHierarchy())
        return;
    // A nested canvas is drawn at its own place in the canvas order.
    if (!isCanvasRoot && object.GetBehaviour<Canvas>())
        return;
    Node node;
    node.object = &object;
    node.parent = parent;
    node.widget = object.GetBehaviour<Widget>();
    node.firstPart = static_cast<std::uint32_t>(parts_.size());
    for (const auto& behaviour : object.Behaviours()) {
        if (behaviour->IsDestroyed() || !behaviour->Enabled())
            continue;
        if (auto* graphic = dynamic_cast<Graphic*>(behaviour.get()))
            parts_.push_back({graphic, nullptr});
        else if (auto* selectable = dynamic_cast<const Selectable*>(behaviour.get()))
            parts_.push_back({nullptr, selectable, object.GetBehaviour<Graphic>()});
    }
    // Counted before the children are added, so a node's parts form one unbroken run.
    node.partCount = static_cast<std::uint32_t>(parts_.size()) - node.firstPart;
    // The node is stored before its children, so a parent's index is lower than theirs and the
    // layout resolves its rectangle first.
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back(node);
    for (const Transform* child : object.GetTransform().Children())
        AddNodes(child->Object(), index, false);
}

const std::string& InterfacePlan::Path(std::uint32_t node) const {
    if (!pathMade_[node]) {
        paths_[node] = nodes_[node].object->Path();
        pathMade_[node] = true;
    }
    return paths_[node];
}

}  // namespace platform
