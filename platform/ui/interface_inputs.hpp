#pragma once
// Everything the interface's layout and its draw list are made from, kept from the last time they
// were made, so that a frame in which none of it changed can show the same list again instead of
// laying the interface out anew: the scene's structure, the screen, the canvases' scale and order,
// and for each object of the plan its widget's placement and what its graphics and controls hold.
// Transforms are not among them: an object's place on screen comes from its widget alone.
//
// The fields of widgets and graphics are written directly (and by name from scene data), so there
// is no setter to count changes on: each value is compared bit for bit with the kept one. That
// costs a look at a few dozen objects, against the strings and arithmetic of a whole layout, and
// never misses a write. A graphic of a kind not known here counts as changed in every frame.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/color.hpp"
#include "platform/ui/color_block.hpp"
#include "platform/ui/draw_item.hpp"
#include "platform/ui/screen.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

class Canvas;
class Engine;
class Graphic;
class InterfacePlan;

class InterfaceInputs {
  public:
    // Compares what `plan` (up to date with Refresh) and `screen` give the layout now with what
    // they gave at the last call, and keeps the new values. True when anything differs, and on
    // the first call.
    bool Changed(const Engine& engine, const InterfacePlan& plan, const Screen& screen);

  private:
    struct CanvasInputs {
        int sortOrder = 0;
        float scaleFactor = 0.0f;
        glm::vec2 referenceResolution{0.0f, 0.0f};
        float matchWidthOrHeight = 0.0f;
    };
    struct NodeInputs {
        glm::vec2 anchorMin{0.0f, 0.0f};
        glm::vec2 anchorMax{0.0f, 0.0f};
        glm::vec2 pivot{0.0f, 0.0f};
        glm::vec2 anchoredPosition{0.0f, 0.0f};
        glm::vec2 sizeDelta{0.0f, 0.0f};
        SafeArea safeArea = SafeArea::Ignore;
        float rotationDegrees = 0.0f;
    };
    enum class Kind { Other, Text, Image, Line, Control };
    struct PartInputs {
        Kind kind = Kind::Other;
        Color color;
        bool raycastTarget = false;
        std::string text;  // a text's text, an image's sprite
        int fontSize = 0;
        bool bold = false;
        TextAlignment alignment = TextAlignment::UpperLeft;
        FillMethod fillMethod = FillMethod::None;
        float fillAmount = 0.0f;
        std::vector<glm::vec2> points;
        float width = 0.0f;
        // A control's tint and the graphic it tints.
        bool interactable = false;
        Transition transition = Transition::None;
        ColorBlock colors;
        const Graphic* target = nullptr;
    };

    static Kind KindOf(const Graphic& graphic);
    static bool Keep(CanvasInputs& kept, const Canvas& canvas);
    static bool Keep(NodeInputs& kept, const InterfacePlan& plan, std::uint32_t node);
    static bool Keep(PartInputs& kept, const Graphic& graphic);
    static bool Keep(PartInputs& kept, const Selectable& control);

    bool kept_ = false;
    std::uint64_t structureVersion_ = 0;
    Screen screen_;
    std::vector<CanvasInputs> canvases_;
    std::vector<NodeInputs> nodes_;
    std::vector<PartInputs> parts_;
};

}  // namespace platform
