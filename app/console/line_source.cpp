/*
 * Prompts only when a prompt stream was given, flushing before the blocking read; a last line
 * without a newline still counts.
 */
#include "app/console/line_source.hpp"

#include "app/console/prompt.hpp"

namespace app {

std::optional<std::string> StreamLineSource::ReadLine() {
    if (prompt_)
        *prompt_ << kPrompt << std::flush;
    std::string line;
    if (!std::getline(in_, line)) {
        if (prompt_)
            *prompt_ << "\n";
        return std::nullopt;
    }
    return line;
}

}  // namespace app
