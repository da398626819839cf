#pragma once
// A console line that cannot be run (unknown command, wrong arguments, a path that names no object
// or several). The message says what is wrong; the console adds the line number.

#include <stdexcept>

namespace app {

class ConsoleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace app
