/*
 * Detects whether anything the interface is laid out or drawn from has changed, by comparing
 * current values with kept copies and updating the copies on the way. Changed sizes its kept lists
 * to match the plan's canvases, nodes and parts, then pairs them by index, which holds as long as
 * the structure version stays the same. The Keep overloads each handle one pair and report whether
 * it differed. A part's kind, set when the lists are rebuilt, selects the fields read from a
 * graphic.
 */
#include "platform/ui/interface_inputs.hpp"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/engine.hpp"
#include "platform/engine/same_bits.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/interface_plan.hpp"
#include "platform/ui/line.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"

namespace platform {

namespace {

// Bit for bit, so that a change between 0 and -0 counts and a NaN left alone does not.
template <class T>
bool KeepBits(T& kept, const T& now) {
    if (SameBits(kept, now))
        return false;
    kept = now;
    return true;
}

bool KeepText(std::string& kept, const std::string& now) {
    if (kept == now)
        return false;
    kept = now;
    return true;
}

bool KeepPoints(std::vector<glm::vec2>& kept, const std::vector<glm::vec2>& now) {
    // The overload that takes both ends also compares lengths, so an added or removed point counts
    // as a change.
    if (std::equal(kept.begin(), kept.end(), now.begin(), now.end(),
                   [](glm::vec2 a, glm::vec2 b) { return SameBits(a, b); }))
        return false;
    kept = now;
    return true;
}

bool KeepScreen(Screen& kept, const Screen& now) {
    // Every field goes through |=, which does not short-circuit. With || the first difference
    // would leave later fields stale, and they would show up as changes in the next call.
    bool changed = KeepBits(kept.width, now.width);
    changed |= KeepBits(kept.height, now.height);
    changed |= KeepBits(kept.dpi, now.dpi);
    changed |= KeepBits(kept.orientation, now.orientation);
    changed |= KeepBits(kept.safeArea.x, now.safeArea.x);
    changed |= KeepBits(kept.safeArea.y, now.safeArea.y);
    changed |= KeepBits(kept.safeArea.width, now.safeArea.width);
    changed |= KeepBits(kept.safeArea.height, now.safeArea.height);
    return changed;
}

}  // namespace

bool InterfaceInputs::Changed(const Engine& engine, const InterfacePlan& plan,
                              const Screen& screen) {
    const auto& canvases = plan.Canvases();
    const auto& nodes = plan.Nodes();
    const auto& parts = plan.Parts();
    // `kept_` forces the first call to count as a change even if the engine's version equals the
    // initial 0.
    bool changed = !kept_ || structureVersion_ != engine.StructureVersion();
    if (changed) {
        // A new plan: what was kept belongs to other objects.
        canvases_.assign(canvases.size(), CanvasInputs{});
        nodes_.assign(nodes.size(), NodeInputs{});
        parts_.resize(parts.size());
        // The kind is stored once per structure version, so the type lookup is not repeated in
        // each call. A part without a graphic is a control.
        for (std::size_t p = 0; p < parts.size(); ++p)
            parts_[p].kind = parts[p].graphic ? KindOf(*parts[p].graphic) : Kind::Control;
        structureVersion_ = engine.StructureVersion();
        kept_ = true;
    }
    // The comparisons run even when `changed` is already true, because they also fill the fresh
    // entries that the next call compares with.
    changed |= KeepScreen(screen_, screen);
    for (std::size_t c = 0; c < canvases.size(); ++c)
        changed |= Keep(canvases_[c], *canvases[c].canvas);
    for (std::uint32_t n = 0; n < nodes.size(); ++n)
        changed |= Keep(nodes_[n], plan, n);
    for (std::size_t p = 0; p < parts.size(); ++p)
        changed |= parts[p].graphic ? Keep(parts_[p], *parts[p].graphic)
                                    : Keep(parts_[p], *parts[p].selectable);
    return changed;
}

// Chooses which cast Keep may make later, so a type listed here must match the class its case
// casts to. A Panel shares the Image case and is read as an Image.
InterfaceInputs::Kind InterfaceInputs::KindOf(const Graphic& graphic) {
    // The exact type: a kind derived from these may draw from fields of its own.
    const std::type_info& type = typeid(graphic);
    if (type == typeid(Text))
        return Kind::Text;
    if (type == typeid(Image) || type == typeid(Panel))
        return Kind::Image;
    if (type == typeid(Line))
        return Kind::Line;
    return Kind::Other;
}

bool InterfaceInputs::Keep(CanvasInputs& kept, const Canvas& canvas) {
    bool changed = KeepBits(kept.sortOrder, canvas.sortOrder);
    changed |= KeepBits(kept.scaleFactor, canvas.scaleFactor);
    changed |= KeepBits(kept.referenceResolution, canvas.referenceResolution);
    changed |= KeepBits(kept.matchWidthOrHeight, canvas.matchWidthOrHeight);
    return changed;
}

bool InterfaceInputs::Keep(NodeInputs& kept, const InterfacePlan& plan, std::uint32_t node) {
    const InterfacePlan::Node& now = plan.Nodes()[node];
    const Widget* widget = now.widget;
    // Without a widget there is no placement to compare, so the node reports no change.
    if (!widget)
        return false;
    bool changed = KeepBits(kept.anchorMin, widget->anchorMin);
    changed |= KeepBits(kept.anchorMax, widget->anchorMax);
    changed |= KeepBits(kept.pivot, widget->pivot);
    changed |= KeepBits(kept.anchoredPosition, widget->anchoredPosition);
    changed |= KeepBits(kept.sizeDelta, widget->sizeDelta);
    changed |= KeepBits(kept.safeArea, widget->safeArea);
    changed |= KeepBits(kept.rotationDegrees, widget->rotationDegrees);
    return changed;
}

// Relies on `kept.kind` having been set from this same graphic, since the static_casts below are
// not checked.
bool InterfaceInputs::Keep(PartInputs& kept, const Graphic& graphic) {
    bool changed = KeepBits(kept.color, graphic.color);
    changed |= KeepBits(kept.raycastTarget, graphic.raycastTarget);
    switch (kept.kind) {
        case Kind::Text: {
            const auto& text = static_cast<const Text&>(graphic);
            changed |= KeepText(kept.text, text.text);
            changed |= KeepBits(kept.fontSize, text.fontSize);
            changed |= KeepBits(kept.bold, text.bold);
            changed |= KeepBits(kept.alignment, text.alignment);
            return changed;
        }
        case Kind::Image: {
            const auto& image = static_cast<const Image&>(graphic);
            // `text` is shared between kinds: it holds the sprite name here and the shown string
            // for a Text.
            changed |= KeepText(kept.text, image.sprite);
            changed |= KeepBits(kept.fillMethod, image.fillMethod);
            changed |= KeepBits(kept.fillAmount, image.FillAmount());
            return changed;
        }
        case Kind::Line: {
            const auto& line = static_cast<const Line&>(graphic);
            changed |= KeepPoints(kept.points, line.points);
            changed |= KeepBits(kept.width, line.width);
            return changed;
        }
        case Kind::Control:
        case Kind::Other:
            break;
    }
    // An Other graphic lands here and reports a change even when its colour and raycastTarget are
    // the same, as its remaining fields are unknown.
    return true;
}

bool InterfaceInputs::Keep(PartInputs& kept, const Selectable& control) {
    bool changed = KeepBits(kept.interactable, control.interactable);
    changed |= KeepBits(kept.transition, control.transition);
    changed |= KeepBits(kept.colors, control.colors);
    // Compared by address only, so pointing the control at another graphic counts as a change;
    // nothing is read through the kept pointer.
    changed |= KeepBits(kept.target, static_cast<const Graphic*>(control.targetGraphic.Get()));
    return changed;
}

}  // namespace platform
