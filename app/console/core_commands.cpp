/*
 * Implements the commands that steer the run itself: letting time pass, loading a scene, storing a
 * setting, printing the state, invoking an operation, quitting and listing help. Each handler
 * checks the number of its arguments first, then reads them and acts on the app or the engine it
 * gets from the context. A word it cannot use ends in a ConsoleError, which the console reports
 * with the line number. The handlers keep nothing between calls, and AddCoreCommands at the end
 * makes them known to a console.
 */
#include "app/console/core_commands.hpp"

#include <exception>
#include <memory>

#include <fmt/format.h>

#include "app/app.hpp"
#include "app/console/arguments.hpp"
#include "app/console/command_context.hpp"
#include "app/console/console.hpp"
#include "app/console/console_error.hpp"
#include "platform/engine/engine.hpp"

namespace app {

namespace {

using Args = std::span<const std::string>;

// One line of a script runs at most a virtual day, so that a mistyped number cannot hold the run
// for ever; a longer wait is several lines.
constexpr double kMaxWaitSeconds = 86400.0;
// 86400 seconds at 60 frames each give 5184000, the figure written out in the help of `frames`;
// the two must change together.
constexpr std::int64_t kMaxFrames = 86400 * 60;

void Wait(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    context.GetApp().RunFor(ParseSeconds(args[0], kMaxWaitSeconds));
}

void Frames(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    context.GetApp().RunFrames(ParseCount(args[0], kMaxFrames));
}

void Scene(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    auto& engine = context.GetEngine();
    // Asked before loading, so a mistyped name is reported as a bad line and the current scene
    // stays.
    if (!engine.HasScene(args[0]))
        throw ConsoleError("no scene is called '" + args[0] + "'");
    // Between frames the load can happen at once, so the next line already sees the scene.
    engine.LoadSceneNow(args[0]);
}

void Setting(CommandContext& context, Args args) {
    context.RequireArgs(args, 2);
    if (args[0].empty())
        throw ConsoleError("a setting needs a key");
    // Read before the settings are touched, so a value that was refused here would leave them as
    // they were.
    const platform::SettingValue value = ParseSettingValue(args[1]);
    auto& settings = context.GetEngine().Settings();
    settings.Set(args[0], value);
    // A failed save counts as a failed line, which stops a script, yet the new value is not rolled
    // back.
    if (!settings.Save())
        throw ConsoleError("'" + args[0] + "' was set but the settings could not be saved");
}

void State(CommandContext& context, Args args) {
    context.RequireArgs(args, 0);
    auto& engine = context.GetEngine();
    const auto& time = engine.GetTime();
    auto& out = context.Out();
    out << "scene: " << (engine.CurrentScene().empty() ? "(none)" : engine.CurrentScene()) << "\n";
    out << "frame: " << time.frameCount << "\n";
    out << fmt::format("time: {:.3f} s scaled, {:.3f} s real\n", time.time, time.realTime);
    out << fmt::format("time scale: {}\n", time.timeScale);
    out << "objects: " << engine.ObjectCount() << "\n";
    // The reporters' lines come last, so the fixed ones above keep their place whatever other
    // areas add.
    context.GetConsole().ReportState(out);
}

void Call(CommandContext& context, Args args) {
    // The -1 turns into the largest size_t, so there is no upper limit: a path and an operation
    // are required, and whatever follows belongs to the operation.
    context.RequireArgs(args, 2, static_cast<std::size_t>(-1));
    platform::SceneObject& object = context.FindObject(args[0]);
    const std::string& operation = args[1];
    // A shared pointer of its own keeps the behaviour alive during Invoke and for the messages
    // after it, even if the operation destroys the object.
    std::shared_ptr<platform::Behaviour> target;
    // With two behaviours that both have the operation, the first live one in the object's order
    // gets the call and the other is not tried.
    for (const auto& behaviour : object.Behaviours()) {
        if (!behaviour->IsDestroyed() && behaviour->Operations().Find(operation)) {
            target = behaviour;
            break;
        }
    }
    if (!target)
        throw ConsoleError("no behaviour of '" + args[0] + "' has an operation '" + operation +
                           "'");
    try {
        // For `call Door Open 2` the operation Open receives just "2". Arguments it refuses become
        // a ConsoleError and stop a script, while any other standard exception is logged and the
        // script goes on.
        target->Invoke(operation, args.subspan(2));
    } catch (const platform::BadOperationArgs& e) {
        throw ConsoleError(target->TypeName() + "." + operation + ": " + e.what());
    } catch (const std::exception& e) {
        // The line was sound; the operation failed, as it would have from a bound event.
        context.GetEngine().GetLog().Error("exception in " + target->TypeName() + "." + operation +
                                           " of '" + args[0] + "': " + e.what());
    }
}

void Quit(CommandContext& context, Args args) {
    context.RequireArgs(args, 0);
    context.GetEngine().Quit();
}

void Help(CommandContext& context, Args args) {
    context.RequireArgs(args, 0, 1);
    const auto& commands = context.GetConsole().Commands();
    // Pads the synopsis to 40 columns: that of `call` is 36 characters long and gets four blanks
    // more. A longer one is not cut but pushes its help text to the right.
    auto print = [&](const ConsoleCommand& command) {
        std::string synopsis = command.name;
        if (!command.usage.empty())
            synopsis += " " + command.usage;
        context.Out() << fmt::format("  {:<40} {}\n", synopsis, command.help);
    };
    if (args.empty()) {
        for (const auto& command : commands)
            print(command);
        return;
    }
    const ConsoleCommand* command = context.GetConsole().Find(args[0]);
    if (!command)
        throw ConsoleError("unknown command '" + args[0] + "'");
    print(*command);
}

}  // namespace

// The order here is the order in which `help` lists the commands. The limits quoted in the texts
// are typed by hand and do not follow the constants above.
void AddCoreCommands(Console& console) {
    console.Add("wait", "SECONDS",
                "run frames until SECONDS (at most 86400) of the virtual clock have passed", Wait);
    console.Add("frames", "N", "run N frames (at most 5184000, a day at 60 a second)", Frames);
    console.Add("scene", "NAME", "load the scene NAME now", Scene);
    console.Add("setting", "KEY VALUE",
                "store VALUE under KEY (an integer, else a float, else text) and save", Setting);
    console.Add("state", "", "print the scene, frame, clocks, time scale and object count", State);
    console.Add("call", "OBJECT_PATH OPERATION [ARGS...]",
                "invoke OPERATION on the first behaviour of the object that has it", Call);
    console.Add("quit", "", "end the run", Quit);
    console.Add("help", "[COMMAND]", "list the commands, or show one", Help);
}

}  // namespace app
