#pragma once
// Runs `checkpoint` in this process, as its main would, for the tests of the command line: the
// arguments as typed after the program's name, the text it reads as its standard input, and what
// it wrote to each stream. The tests that include this link the application's library.

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace testing_support {

struct CommandOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline CommandOutcome RunCommand(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "checkpoint");
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    CommandOutcome outcome;
    outcome.status =
        app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err, false);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

}  // namespace testing_support
