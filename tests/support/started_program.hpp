#pragma once
// Starts a program directly, without a shell, for the tests that run the built executable (or a
// browser) as a process of its own: the arguments go to it unchanged, whatever they hold.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Where the program's standard streams go. An empty path leaves the stream as the test's own; an
// error path equal to the output path sends both to one file.
struct StandardStreams {
    std::filesystem::path in = "/dev/null";
    std::filesystem::path out = "/dev/null";
    std::filesystem::path err = "/dev/null";
};

// `args[0]` is the program's path. The process id, or -1 when it could not be started.
pid_t StartProgram(std::vector<std::string> args, const StandardStreams& streams = {});

}  // namespace testing_support
