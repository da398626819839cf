/*
 * Turns the words of a line into what a player's finger or the phone would do to the game. A
 * handler reads its words first, then fetches the system it acts on from the engine and passes the
 * value on. An unreadable word or a system the run does not have throws ConsoleError, which stops
 * a script. A click or tap that presses nothing is different: it only prints the reason, and the
 * script continues.
 */
#include "app/console/device_commands.hpp"

#include <charconv>
#include <cmath>

#include "app/app.hpp"
#include "app/console/command_context.hpp"
#include "app/console/console.hpp"
#include "app/console/console_error.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/widget.hpp"

namespace app {

namespace {

using Args = std::span<const std::string>;

// Only these two exact lower-case words pass; "On", "1" or "true" are refused.
bool ParseOnOff(const std::string& word) {
    if (word == "on")
        return true;
    if (word == "off")
        return false;
    throw ConsoleError("expected on or off, got '" + word + "'");
}

// Fetches a system the command cannot do without, so callers can use the reference at once with no
// null check. `what` completes the message, as in "this run has no keyboard".
template <class T>
T& Need(platform::Engine& engine, const char* what) {
    if (auto* system = engine.GetSystem<T>())
        return *system;
    throw ConsoleError(std::string("this run has no ") + what);
}

platform::Key ParseKeyName(const std::string& name) {
    if (auto key = platform::ParseKey(name))
        return *key;
    throw ConsoleError("no key is called '" + name + "'");
}

// Aims at the named object itself, where `tap` goes by a position on the screen. A refusal is
// printed rather than thrown, so a script can click something that is not ready and carry on.
void Click(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    platform::SceneObject& target = context.FindObject(args[0]);
    const platform::ClickResult result = platform::Click(context.GetEngine(), target);
    if (!result.Clicked())
        context.Out() << result.message << "\n";
}

float ParseScreenPixel(const std::string& text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be a number: for "12px" parsing stops at the 'p', short of the end, and
    // the word is refused. from_chars also accepts "inf" and "nan", hence the check for a finite
    // value. Negative positions pass.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        throw ConsoleError("expected a screen position in pixels, got '" + text + "'");
    return value;
}

// A finger on the screen: at the centre of a control, or at a point of the device screen (pixels,
// origin at the top left). Either way the hit test decides what it presses, so a covered control
// gives its tap to the one on top.
void Tap(CommandContext& context, Args args) {
    // The number of words picks the form: one is an object path, two are coordinates. RequireArgs
    // is not used, so that the message can name both forms.
    if (args.size() != 1 && args.size() != 2)
        throw ConsoleError("expected OBJECT_PATH or X Y");
    auto& engine = context.GetEngine();
    platform::ClickResult result;
    // Stays empty for the X Y form, where no control was asked for; that switches off the note
    // about a covered control below.
    std::string named;
    if (args.size() == 1) {
        const platform::SceneObject& target = context.FindObject(args[0]);
        named = target.Path();
        result = platform::TapCentre(engine, target);
    } else {
        // Braces evaluate from left to right, so when both words are bad the error is about X.
        const glm::vec2 device{ParseScreenPixel(args[0]), ParseScreenPixel(args[1])};
        // The typed device pixels are converted with the screen as it is at this moment, not with
        // one remembered from an earlier line.
        result = platform::ClickAt(engine, platform::Widget::CurrentScreen(engine).FromGui(device));
    }
    // Three outcomes: nothing was pressed and the reason is printed; another object than the named
    // one took the tap and both paths are printed; or the tap landed as asked and nothing is
    // printed.
    if (!result.Clicked())
        context.Out() << result.message << "\n";
    else if (!named.empty() && result.object != named)
        context.Out() << "the tap on " << named << " reached " << result.object
                      << ", which is on top there\n";
}

void Press(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    // Read before the keyboard is looked up, so a misspelt key is reported as such even in a run
    // without one.
    const platform::Key key = ParseKeyName(args[0]);
    Need<platform::Input>(context.GetEngine(), "keyboard").Press(key);
}

// The counterpart of `press`, which only starts the hold: a script that wants a short key stroke
// gives both lines.
void Release(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    const platform::Key key = ParseKeyName(args[0]);
    Need<platform::Input>(context.GetEngine(), "keyboard").Release(key);
}

void Network(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    const bool online = ParseOnOff(args[0]);
    Need<platform::Device>(context.GetEngine(), "device").SetOnline(online);
    // The ad SDK is told separately and must get the same value as the device, or the two would
    // disagree about the network. It is optional here, so `network` also works in a run without
    // ads, while a missing device is an error.
    if (auto* sdk = context.GetEngine().GetSystem<platform::AdSdk>())
        sdk->SetNetworkAvailable(online);
}

void Fill(CommandContext& context, Args args) {
    context.RequireArgs(args, 2);
    const auto format = platform::ParseAdFormat(args[0]);
    // The names in the message are written by hand, so a format added to ParseAdFormat has to be
    // added here as well.
    if (!format)
        throw ConsoleError("no ad format is called '" + args[0] +
                           "' (interstitial, rewarded, rewarded_interstitial, app_open, banner)");
    const bool on = ParseOnOff(args[1]);
    Need<platform::AdSdk>(context.GetEngine(), "ad SDK").SetFill(*format, on);
}

// on/true and off/false as booleans, a finite number as a number, anything else as text.
nlohmann::ordered_json ParseSwitchValue(const std::string& text) {
    if (text == "on" || text == "true")
        return true;
    if (text == "off" || text == "false")
        return false;
    double number = 0.0;
    // As with pixels, a number must fill the whole word: "12abc" stays text, and so do "inf" and
    // "nan", which JSON cannot hold as numbers.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() &&
        std::isfinite(number)) {
        // Whole values become JSON integers however they were typed: "3", "3.0" and "3e0" all give
        // 3, while "2.5" stays a floating-point number. Below 1e15 a double holds each integer
        // exactly and the cast fits 64 bits; "1e15" itself stays floating-point.
        if (std::trunc(number) == number && std::abs(number) < 1e15)
            return static_cast<std::int64_t>(number);
        return number;
    }
    return text;
}

void Switch(CommandContext& context, Args args) {
    context.RequireArgs(args, 2);
    if (args[0].empty())
        throw ConsoleError("a remote switch needs a name");
    Need<platform::RemoteConfigService>(context.GetEngine(), "remote configuration")
        .SetValue(args[0], ParseSwitchValue(args[1]));
}

// Changes the focus alone. Pausing is a command of its own, so a script playing a switch to
// another application gives both, in the order it wants to test.
void Focus(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    context.GetEngine().SetFocus(ParseOnOff(args[0]));
}

void Pause(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    context.GetEngine().SetPaused(ParseOnOff(args[0]));
}

void LowMemory(CommandContext& context, Args args) {
    context.RequireArgs(args, 0);
    context.GetEngine().RaiseLowMemory();
}

}  // namespace

// The usage strings are only shown to the reader; the argument counts are checked inside the
// handlers, so a change to one needs the same change in the other.
void AddDeviceCommands(Console& console) {
    console.Add("click", "OBJECT_PATH",
                "press the button or toggle on that object as a tap would; says why when ignored",
                Click);
    console.Add("tap", "OBJECT_PATH | X Y",
                "tap the centre of that control, or the screen at X Y (device pixels, origin top "
                "left), through the hit test: what is on top there takes the tap",
                Tap);
    console.Add("press", "KEY", "hold KEY down from the next frame (E, Q, F, Space, Escape...)",
                Press);
    console.Add("release", "KEY", "let KEY come up in the next frame", Release);
    console.Add("network", "on|off", "switch the phone's network (off: every request fails)",
                Network);
    console.Add("fill", "FORMAT on|off",
                "make every later load of that ad format fill (on) or fail with no fill (off)",
                Fill);
    console.Add("switch", "NAME VALUE",
                "set a remote switch for the rest of the run (on/off, a number or a text)", Switch);
    console.Add("focus", "on|off", "the application gains or loses focus", Focus);
    console.Add("pause", "on|off", "the system pauses or resumes the application", Pause);
    console.Add("low-memory", "", "the system's low-memory warning", LowMemory);
}

}  // namespace app
