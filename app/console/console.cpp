/*
 * Keeps a registry of commands and runs lines against it: the loop in Run pulls a line from its
 * source, Execute splits it into words, looks up the first and hands the rest to that command's
 * handler. A ConsoleError thrown anywhere on that path comes back to the loop, which puts the line
 * number in front and then stops or goes on, depending on whether the console is interactive.
 * Other exceptions are not caught here and leave Run.
 */
#include "app/console/console.hpp"

#include <optional>
#include <string>

#include "app/app.hpp"
#include "app/console/command_context.hpp"
#include "app/console/console_error.hpp"
#include "app/console/line_source.hpp"
#include "app/console/tokenizer.hpp"
#include "app/exit_status.hpp"
#include "platform/engine/message_text.hpp"

namespace app {

namespace {
// A refusal is one line a reader can take in, however long the script line was.
constexpr std::size_t kMessageLimit = 1000;
}  // namespace

// Replacing in place keeps a command's position in Commands(), and so in the help listing. It also
// keeps names unique, which lets Find stop at the first match.
void Console::Add(std::string name, std::string usage, std::string help, Handler handler) {
    ConsoleCommand command{std::move(name), std::move(usage), std::move(help), std::move(handler)};
    for (auto& existing : commands_) {
        if (existing.name == command.name) {
            existing = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

// The pointer leads into the vector's own storage, so a later Add may leave it dangling or showing
// a replaced command.
const ConsoleCommand* Console::Find(std::string_view name) const {
    for (const auto& command : commands_)
        if (command.name == name)
            return &command;
    return nullptr;
}

void Console::AddStateReporter(StateReporter reporter) {
    stateReporters_.push_back(std::move(reporter));
}

void Console::ReportState(std::ostream& out) {
    for (auto& reporter : stateReporters_)
        reporter(app_, out);
}

void Console::Execute(std::string_view line, int lineNumber, std::ostream& out) {
    const std::vector<std::string> words = TokenizeLine(line);
    // Past this point there is a first word, which front() and subspan(1) below rely on; a line of
    // one word gives the handler an empty span.
    if (words.empty())
        return;
    const ConsoleCommand* command = Find(words.front());
    if (!command)
        throw ConsoleError("unknown command '" + platform::EscapeForMessage(words.front()) +
                           "' (help lists the commands)");
    // A copy: the handler may register commands, which would move the registry's entries.
    const ConsoleCommand running = *command;
    CommandContext context(app_, *this, out, lineNumber, running);
    running.handler(context, std::span<const std::string>(words).subspan(1));
}

int Console::Run(std::istream& in, std::ostream& out, std::ostream& err, bool interactive) {
    StreamLineSource source(in, interactive ? &out : nullptr);
    return Run(source, out, err, interactive);
}

int Console::Run(LineSource& source, std::ostream& out, std::ostream& err, bool interactive) {
    auto& engine = app_.GetEngine();
    int lineNumber = 0;
    // Checked before each read, so the lines after a `quit` are left unread.
    while (!engine.QuitRequested()) {
        const std::optional<std::string> line = source.ReadLine();
        if (!line)
            break;
        // Blank and comment lines count too, so the number matches the line's place in the script.
        ++lineNumber;
        try {
            Execute(*line, lineNumber, out);
        } catch (const ConsoleError& e) {
            // The message may quote the line, which is untrusted.
            const std::string message = platform::SanitizeMessage(
                "line " + std::to_string(lineNumber) + ": " + e.what(), kMessageLimit);
            err << message << std::endl;
            // Straight to the trace: the message is already on the terminal.
            engine.TraceRecord("log", {{"level", "error"}, {"text", message}});
            if (!interactive)
                return kExitUsage;
        }
    }
    return kExitOk;
}

}  // namespace app
