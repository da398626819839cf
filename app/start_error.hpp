#pragma once
// Thrown while setting a run up (config file, data folder, trace file) with a message that names
// what was refused and why; the command line prints it and exits with kExitUsage.

#include <stdexcept>

namespace app {

class StartError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace app
