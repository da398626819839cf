#pragma once
// The exit statuses of `checkpoint`, which scripts and tests read.

namespace app {

enum ExitStatus : int {
    kExitOk = 0,
    // Something went wrong while running that the user could not have prevented.
    kExitFailure = 1,
    // The user's input was refused: the command line, the config file, a script line, a path.
    kExitUsage = 2,
};

}  // namespace app
