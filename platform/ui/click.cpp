/*
 * Turns a tap into a call on a button, toggle or slider. Click and ClickAt both end in Press,
 * which checks the object, picks its control, writes the trace record and then runs the handlers.
 * ClickAt first goes through LandingAt, which hit-tests the layout and climbs from the graphic hit
 * to an object with an enabled control; TapTargetAt uses the same search without pressing.
 * TapCentre works out a point from the target's rectangle and hands it to ClickAt, so another
 * object may receive the tap.
 */
#include "platform/ui/click.hpp"

#include <exception>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/interface_layout.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"

namespace platform {

namespace {

// The control chosen on one object. EnabledControl sets at most one of the pointers, and with none
// set Get returns null, which callers read as no enabled control.
struct Control {
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    Selectable* Get() const {
        if (button)
            return button;
        if (toggle)
            return toggle;
        return slider;
    }
};

// The first enabled control on `object`, buttons before toggles before sliders.
Control EnabledControl(const SceneObject& object, bool withSlider) {
    // A disabled button does not end the search: on an object with a disabled button and an
    // enabled toggle, the toggle is returned.
    for (auto* b : object.GetBehaviours<Button>())
        if (b->Enabled())
            return {.button = b};
    for (auto* t : object.GetBehaviours<Toggle>())
        if (t->Enabled())
            return {.toggle = t};
    if (withSlider)
        for (auto* s : object.GetBehaviours<Slider>())
            if (s->Enabled())
                return {.slider = s};
    return {};
}

// The single exit for taps that Press or ClickAt turns down. Callers may pass extra fields, such
// as the x and y of a miss, and the object, action and reason are added to them before the record
// is traced.
ClickResult Ignore(Engine& engine, ClickOutcome outcome, std::string path, std::string message,
                   nlohmann::json fields = nlohmann::json::object()) {
    fields["object"] = path;
    fields["action"] = "click-ignored";
    fields["reason"] = ReasonName(outcome);
    engine.TraceRecord("ui", fields);
    return {outcome, std::move(path), std::move(message)};
}

// Runs a handler the way the engine runs hooks: a failure is logged and the tap still counted.
template <class Handler>
void RunHandlers(Engine& engine, const std::string& path, Handler&& handler) {
    try {
        // An exception derived from std::exception ends here, so Press goes on to return Clicked.
        handler();
    } catch (const std::exception& e) {
        engine.GetLog().Error(
            fmt::format("a handler of the tap on '{}' failed: {}", path, e.what()));
    }
}

// The order of the checks decides which reason is reported: an object both inactive and being
// destroyed gives Destroyed. `point` is empty when the press comes from Click, and that rules
// sliders out.
ClickResult Press(Engine& engine, SceneObject& target, std::optional<glm::vec2> point) {
    std::string path = target.Path();
    if (target.IsBeingDestroyed())
        return Ignore(engine, ClickOutcome::Destroyed, path, path + " is being destroyed");
    if (!target.ActiveSelf())
        return Ignore(engine, ClickOutcome::Inactive, path, path + " is inactive");
    if (!target.ActiveInHierarchy()) {
        const SceneObject* parent = target.Parent();
        // Stops at the nearest inactive ancestor, so the message names the object that has to be
        // activated.
        while (parent && parent->ActiveSelf())
            parent = parent->Parent();
        return Ignore(engine, ClickOutcome::InactiveParent, path,
                      fmt::format("{} is under an inactive parent ({})", path,
                                  parent ? parent->Path() : std::string("?")));
    }

    const Control control = EnabledControl(target, point.has_value());
    Selectable* selectable = control.Get();
    if (!selectable) {
        // No enabled control was found, so this looks again without regard to Enabled to tell a
        // disabled control from none at all. A slider pressed without a point gives NoControl with
        // its own message, even when it is enabled.
        const bool hasButtonOrToggle =
            target.GetBehaviour<Button>() || target.GetBehaviour<Toggle>();
        if (hasButtonOrToggle || (point && target.GetBehaviour<Slider>()))
            return Ignore(engine, ClickOutcome::Disabled, path, path + " has its control disabled");
        if (target.GetBehaviour<Slider>())
            return Ignore(engine, ClickOutcome::NoControl, path,
                          path + " is a slider: it takes a tap at a point (ClickAt)");
        return Ignore(engine, ClickOutcome::NoControl, path, path + " has no button or toggle");
    }
    if (!selectable->interactable)
        return Ignore(engine, ClickOutcome::NotInteractable, path, path + " is not interactable");

    nlohmann::json fields{{"object", path}, {"action", "click"}};
    if (control.button) {
        engine.TraceRecord("ui", fields);
        RunHandlers(engine, path, [&] { control.button->onClick.Invoke(); });
        return {ClickOutcome::Clicked, path, "clicked " + path};
    }
    if (control.toggle) {
        // The new state is worked out once, before the handlers, so the trace, the call and the
        // message agree even if a handler flips the toggle again.
        const bool on = !control.toggle->isOn;
        fields["value"] = on;
        engine.TraceRecord("ui", fields);
        RunHandlers(engine, path, [&] { control.toggle->SetIsOn(on); });
        return {ClickOutcome::Clicked, path,
                fmt::format("clicked {}: {}", path, on ? "on" : "off")};
    }
    // A slider runs left to right across its own rectangle.
    const Rect rect = Widget::ScreenRectOf(target, Widget::CurrentScreen(engine));
    // `point` holds a value here, since EnabledControl returns a slider only when there is one.
    // With rect.x 100, width 200 and a tap at x 150, t is 0.25. A rectangle without width gives 0
    // instead of dividing by zero.
    const float t = rect.width > 0.0f ? (point->x - rect.x) / rect.width : 0.0f;
    Slider& slider = *control.slider;
    const float value = slider.ValueAtNormalized(t);
    fields["value"] = value;
    engine.TraceRecord("ui", fields);
    RunHandlers(engine, path, [&] { slider.SetValue(value); });
    // Reads the slider back after its handlers ran, so the message gives the value it ended with,
    // while the trace holds the value asked for.
    return {ClickOutcome::Clicked, path, fmt::format("clicked {}: {}", path, slider.Value())};
}

}  // namespace

std::string_view ReasonName(ClickOutcome outcome) {
    switch (outcome) {
        case ClickOutcome::Clicked:
            return "";
        case ClickOutcome::Inactive:
            return "inactive";
        case ClickOutcome::InactiveParent:
            return "inactive-parent";
        case ClickOutcome::Destroyed:
            return "destroyed";
        case ClickOutcome::NoControl:
            return "no-control";
        case ClickOutcome::Disabled:
            return "disabled";
        case ClickOutcome::NotInteractable:
            return "not-interactable";
        case ClickOutcome::NothingHit:
            return "nothing-hit";
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new outcome is not handled.
    return "unknown";
}

ClickResult Click(Engine& engine, SceneObject& target) {
    return Press(engine, target, std::nullopt);
}

namespace {

// The object a tap at `point` lands on, and the one whose control it operates there (null when
// none: the tap stays on the canvas it landed on).
struct Landing {
    SceneObject* hit = nullptr;
    SceneObject* control = nullptr;
};

Landing LandingAt(const Engine& engine, glm::vec2 point) {
    // The UI system keeps the walk of the interface across frames; without one, a walk of its own.
    std::optional<InterfaceLayout> own;
    auto* ui = engine.GetSystem<UiSystem>();
    const InterfaceLayout& layout =
        ui ? ui->LayoutNow() : own.emplace(InterfaceLayout::Build(engine, Screen{}));
    const InterfaceLayout::Entry* entry = layout.HitTest(point);
    if (!entry)
        return {};
    // Keeps the scene object and not the entry, which may belong to the local layout and end with
    // it.
    Landing landing{&entry->graphic->Object(), nullptr};
    for (SceneObject* o = landing.hit; o; o = o->Parent()) {
        // The control is looked for before the canvas check below, so one on the canvas object
        // itself can still be operated. `interactable` plays no part here: a control that is not
        // interactable still takes the tap, and Press then reports it.
        if (EnabledControl(*o, true).Get()) {
            landing.control = o;
            break;
        }
        // Taps do not leave the canvas they landed on.
        if (o->GetBehaviour<Canvas>())
            break;
    }
    return landing;
}

}  // namespace

ClickResult ClickAt(Engine& engine, glm::vec2 screenPoint) {
    const Landing landing = LandingAt(engine, screenPoint);
    if (!landing.hit)
        return Ignore(engine, ClickOutcome::NothingHit, "",
                      fmt::format("nothing to tap at ({}, {})", screenPoint.x, screenPoint.y),
                      {{"x", screenPoint.x}, {"y", screenPoint.y}});
    if (landing.control)
        return Press(engine, *landing.control, screenPoint);
    const std::string path = landing.hit->Path();
    return Ignore(engine, ClickOutcome::NoControl, path,
                  path + " takes the tap but has no control to operate");
}

SceneObject* TapTargetAt(const Engine& engine, glm::vec2 screenPoint) {
    return LandingAt(engine, screenPoint).control;
}

std::optional<glm::vec2> ScreenCentreOf(const Engine& engine, const SceneObject& target) {
    if (!target.ActiveInHierarchy() || target.IsDestroyed() || !target.GetBehaviour<Widget>())
        return std::nullopt;
    const Rect rect = Widget::ScreenRectOf(target, Widget::CurrentScreen(engine));
    // An object whose rectangle is empty has no point to tap, so it counts as not shown.
    if (rect.Empty())
        return std::nullopt;
    return rect.Center();
}

ClickResult TapCentre(Engine& engine, const SceneObject& target) {
    const auto centre = ScreenCentreOf(engine, target);
    if (!centre) {
        const std::string path = target.Path();
        return {ClickOutcome::NothingHit, path, path + " is not on screen"};
    }
    return ClickAt(engine, *centre);
}

}  // namespace platform
