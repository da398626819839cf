#pragma once
// Completion of a console line as it is being typed: command names, object paths one name at a
// time (an object with children ends in '/', as a shell ends a folder), operation names after
// `call OBJECT_PATH`, command names after `help`. Plain data in and out, so that it is tested
// without a terminal; the line editor shows the candidates.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class Console;

// The commands whose first argument is an object path (`ls` takes it after an optional -r). Some
// may not be registered; completion offers paths for whichever are.
inline constexpr std::string_view kPathCommands[] = {"click", "tap", "use", "goto", "teleport",
                                                     "call",  "ls",  "ops", "show"};

// The words that may replace the last word of `line`, the text before the cursor (an empty last
// word when it ends in a blank), each in full and in the order the console knows them. A name
// with blanks comes in double quotes. Nothing for a line that cannot be split (an open quote
// before the last word) or a word that takes no completion.
std::vector<std::string> CompleteLine(const Console& console, const platform::Engine& engine,
                                      std::string_view line);
// Where the last word of `line` begins, the one CompleteLine's candidates replace: after the last
// blank outside double quotes.
std::size_t CompletionWordStart(std::string_view line);

}  // namespace app
