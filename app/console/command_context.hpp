#pragma once
// What a console command runs against: the run, the console, where to print, and the line being
// run. Made by the console for one line; handlers must not keep it.

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

class App;
class Console;
struct ConsoleCommand;

class CommandContext {
  public:
    CommandContext(App& app, Console& console, std::ostream& out, int line,
                   const ConsoleCommand& command)
        : app_(app), console_(console), out_(out), line_(line), command_(command) {}

    App& GetApp() const { return app_; }
    platform::Engine& GetEngine() const;
    Console& GetConsole() const { return console_; }
    std::ostream& Out() const { return out_; }
    // 1-based, counting comments and blank lines.
    int Line() const { return line_; }
    const ConsoleCommand& Command() const { return command_; }

    // Throws ConsoleError with the command's usage unless it has `min` to `max` arguments.
    void RequireArgs(std::span<const std::string> args, std::size_t min, std::size_t max) const;
    void RequireArgs(std::span<const std::string> args, std::size_t count) const {
        RequireArgs(args, count, count);
    }

    // The one scene object, active or not, whose path from the scene root is `path`. Throws
    // ConsoleError when no object or several have it. A '/' at the end is left out.
    platform::SceneObject& FindObject(std::string_view path) const;

  private:
    App& app_;
    Console& console_;
    std::ostream& out_;
    int line_;
    const ConsoleCommand& command_;
};

}  // namespace app
