#pragma once
// Taps on the interface. Click presses a given control exactly as a tap on it would; ClickAt finds
// what a tap at a screen point lands on. Both run on the main thread, between frames (the console,
// a window front end) or inside one, and run the control's handlers before returning.
//
// A tap counts only on an enabled button, toggle or slider that is interactable, on an object
// active in the hierarchy and not being destroyed; anything else is ignored and the result says
// why. A button runs onClick, a toggle flips (onValueChanged), a slider takes the value at the
// tapped point (ClickAt only: a slider needs a point). Every tap is traced as kind "ui": counted
// ones with action "click" (and "value" for toggles and sliders), ignored ones with action
// "click-ignored" and a "reason" (the names of ClickOutcome below). The trace record comes
// before anything the handlers do. A handler that throws is logged as an error and the tap still
// counts (the handlers after it in that event do not run).
//
// Click looks at the object and its parents only, not at canvases or what covers the control on
// screen: the console can press any control that a tap could reach if it were uncovered.

#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace platform {

class Engine;
class SceneObject;

enum class ClickOutcome {
    Clicked,
    Inactive,         // "inactive": the object itself is inactive
    InactiveParent,   // "inactive-parent": the object is active but a parent is not
    Destroyed,        // "destroyed": the object is being destroyed
    NoControl,        // "no-control": no button, toggle or slider to operate
    Disabled,         // "disabled": the control behaviour is disabled
    NotInteractable,  // "not-interactable"
    NothingHit,       // "nothing-hit": ClickAt found no tap target under the point
};

// The reason name used in results and the trace; "" for Clicked.
std::string_view ReasonName(ClickOutcome outcome);

struct ClickResult {
    ClickOutcome outcome = ClickOutcome::NothingHit;
    std::string object;   // path of the object tapped; empty when nothing was hit
    std::string message;  // one line for people: what happened, or why nothing did

    bool Clicked() const { return outcome == ClickOutcome::Clicked; }
    std::string_view Reason() const { return ReasonName(outcome); }
};

ClickResult Click(Engine& engine, SceneObject& target);

// `screenPoint` in layout space (origin bottom-left, y up; see screen.hpp). The tap goes to the
// topmost tap target under the point (canvas sort order, then hierarchy order) and from there to
// the nearest enabled control on it or above it, so a label inside a button presses the button.
ClickResult ClickAt(Engine& engine, glm::vec2 screenPoint);

// The object whose control a tap at `screenPoint` would operate, as ClickAt finds it, without
// tapping; nullptr when the tap would press nothing (nothing there, or no control on what is on
// top there).
SceneObject* TapTargetAt(const Engine& engine, glm::vec2 screenPoint);

// Where a finger taps `target`: the centre of its rectangle on screen (layout space); none when
// it is not shown (inactive in the hierarchy, or not a widget).
std::optional<glm::vec2> ScreenCentreOf(const Engine& engine, const SceneObject& target);
// A tap at the centre of `target` through the hit test (ClickAt), so it reaches whatever is drawn
// on top there, as a finger would; NothingHit with a message when `target` is not shown.
ClickResult TapCentre(Engine& engine, const SceneObject& target);

}  // namespace platform
