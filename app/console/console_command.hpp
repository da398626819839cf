#pragma once
// One command of the console: its name, the synopsis of its arguments, a line of help and the
// handler that runs it.

#include <functional>
#include <span>
#include <string>

namespace app {

class CommandContext;

struct ConsoleCommand {
    // Runs the command on the main thread, between frames, with the words after its name. It may
    // run frames (through the App) and print to the context's output. A line it cannot run is
    // reported by throwing ConsoleError, before it has changed anything where it can.
    using Handler = std::function<void(CommandContext&, std::span<const std::string> args)>;

    std::string name;
    std::string usage;  // the arguments, as "OBJECT_PATH OPERATION [ARGS...]"
    std::string help;
    Handler handler;
};

}  // namespace app
