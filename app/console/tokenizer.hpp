#pragma once
// Splits a console line into words. Blanks separate words; double quotes keep blanks inside a word
// ("GameplayFinal 1"), and inside them \" is a quote and \\ a backslash; "" is an empty word. A #
// at the start of a word, outside quotes, starts a comment that runs to the end of the line.

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Throws ConsoleError for a quote left open.
std::vector<std::string> TokenizeLine(std::string_view line);

}  // namespace app
