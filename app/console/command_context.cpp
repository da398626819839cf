/*
 * Gives command handlers their shared checks: the number of arguments and the lookup of a single
 * scene object. Either one refuses by throwing ConsoleError, so a handler that gets past them can
 * use the result without testing it.
 */
#include "app/console/command_context.hpp"

#include "app/app.hpp"
#include "app/console/console_command.hpp"
#include "app/console/console_error.hpp"

namespace app {

platform::Engine& CommandContext::GetEngine() const {
    return app_.GetEngine();
}

// Both bounds are inclusive; equal bounds ask for an exact count.
void CommandContext::RequireArgs(std::span<const std::string> args, std::size_t min,
                                 std::size_t max) const {
    if (args.size() >= min && args.size() <= max)
        return;
    std::string usage = "usage: " + command_.name;
    if (!command_.usage.empty())
        usage += " " + command_.usage;
    throw ConsoleError(usage);
}

platform::SceneObject& CommandContext::FindObject(std::string_view path) const {
    // Completion ends the path of an object with children in '/', as a shell ends a folder's.
    if (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    // All matches are fetched, so that a shared path is refused instead of the command acting on
    // whichever object came first.
    auto found = GetEngine().FindAllByPath(path);
    if (found.empty())
        throw ConsoleError("no scene object has the path '" + std::string(path) + "'");
    if (found.size() > 1)
        throw ConsoleError("the path '" + std::string(path) + "' is ambiguous: " +
                           std::to_string(found.size()) + " scene objects have it");
    return *found.front();
}

}  // namespace app
