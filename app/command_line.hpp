#pragma once
// The `checkpoint` command line: parses the options and subcommand, sets the run up and runs it.

#include <istream>
#include <ostream>

namespace app {

// Runs `checkpoint` with `argv`; returns the exit status (exit_status.hpp). Console lines are read
// from `in`, with a prompt when `inIsTerminal`; narrative and the summary go to `out`; messages
// about refused input to `err`. Log lines, when enabled, go to the process's standard error.
int RunCommandLine(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                   std::ostream& err, bool inIsTerminal);

}  // namespace app
