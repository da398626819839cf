#pragma once
// The console: runs command lines against a run, one command a line, from a script (`checkpoint
// run`) or typed in (`checkpoint console`). Commands live in a registry; each area adds its own
// from its own file (core_commands.cpp, ...), and standard_commands.cpp lists them.

#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/console_command.hpp"

namespace app {

class App;
class LineSource;

class Console {
  public:
    using Handler = ConsoleCommand::Handler;
    // Adds lines to what `state` prints, after the console's own. Runs on the main thread between
    // frames; it may read anything but must not change the run.
    using StateReporter = std::function<void(App&, std::ostream&)>;

    // `app` must outlive the console.
    explicit Console(App& app) : app_(app) {}

    // Registers `name`; a later registration of the same name replaces the earlier one.
    void Add(std::string name, std::string usage, std::string help, Handler handler);
    const ConsoleCommand* Find(std::string_view name) const;
    // In the order added.
    const std::vector<ConsoleCommand>& Commands() const { return commands_; }

    void AddStateReporter(StateReporter reporter);
    // Every reporter's lines, in the order added.
    void ReportState(std::ostream& out);

    // Runs one line; `lineNumber` is passed to the command. Comments and blank lines do nothing.
    // Throws ConsoleError for a bad line.
    void Execute(std::string_view line, int lineNumber, std::ostream& out);

    // Runs the lines of `in` until its end, `quit`, or the game asking to quit. A bad line is
    // written to `err` as "line N: message" and traced as an error; a script stops there and
    // returns kExitUsage, while an interactive console (which prints a prompt) goes on. Returns
    // kExitOk otherwise.
    int Run(std::istream& in, std::ostream& out, std::ostream& err, bool interactive);
    // The same, with the lines of `source` (the line editor's, for one); it prints no prompt of
    // its own.
    int Run(LineSource& source, std::ostream& out, std::ostream& err, bool interactive);

  private:
    App& app_;
    std::vector<ConsoleCommand> commands_;
    std::vector<StateReporter> stateReporters_;
};

}  // namespace app
