#pragma once
// Where the console's lines come from: a stream (a script file, piped input, a test), or the line
// editor of an interactive terminal (line_editor.hpp).

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace app {

class LineSource {
  public:
    virtual ~LineSource() = default;
    // The next line, without its end; nothing once the input has ended. Main thread.
    virtual std::optional<std::string> ReadLine() = 0;
};

// Lines of a stream as they are. With a `prompt` stream it writes "checkpoint> " there before
// each line, and a line end when the input ends, as a plain terminal needs.
class StreamLineSource : public LineSource {
  public:
    explicit StreamLineSource(std::istream& in, std::ostream* prompt = nullptr)
        : in_(in), prompt_(prompt) {}

    std::optional<std::string> ReadLine() override;

  private:
    std::istream& in_;
    std::ostream* prompt_;
};

}  // namespace app
