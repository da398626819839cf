#pragma once
// The interactive console's line editor, on libedit's readline interface: editing keys, history
// kept across runs in a file (in the data folder), and Tab completion of command names, object
// paths and operation names (completion.hpp). It reads the process's own terminal, standard input,
// and so serves `checkpoint console` on a terminal only; scripts and piped input read lines as they
// are (StreamLineSource).
//
// libedit keeps its state per process and calls completion through a plain function, so one
// editor at a time may exist; a second one is refused (std::logic_error).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/console/line_source.hpp"

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class Console;

class LineEditor : public LineSource {
  public:
    // Keeps this many lines of history.
    static constexpr int kHistoryLines = 1000;

    // Reads the history in `historyFile`, when there is one. `console` and `engine` serve
    // completion and must outlive the editor; a history that cannot be written is reported once
    // on `err`.
    LineEditor(const Console& console, const platform::Engine& engine,
               std::filesystem::path historyFile, std::ostream& err);
    ~LineEditor() override;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Each line that is not blank joins the history, and the history file is written at once, so
    // that a run that ends badly keeps it.
    std::optional<std::string> ReadLine() override;

  private:
    static char** Complete(const char* text, int start, int end);
    static char* NextCandidate(const char* text, int state);

    const Console& console_;
    const platform::Engine& engine_;
    std::filesystem::path historyFile_;
    std::ostream& err_;
    std::string lastLine_;
    bool reportedHistory_ = false;
};

}  // namespace app
