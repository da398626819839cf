/*
 * Splits a line in one pass, character by character, with two flags for being inside a word and
 * inside quotes.
 */
#include "app/console/tokenizer.hpp"

#include "app/console/console_error.hpp"

namespace app {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::vector<std::string> TokenizeLine(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool inQuotes = false;
    std::size_t quoteStart = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            if (c == '"') {
                inQuotes = false;
            } else if (c == '\\' && i + 1 < line.size() &&
                       (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else {
                word += c;
            }
        } else if (IsBlank(c)) {
            // Tests the flag, not the text, so that "" still yields an empty word.
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            // Inside a word # is ordinary: `a#b` is one word.
            break;
        } else if (c == '"') {
            inQuotes = true;
            // Quotes may open mid-word: `a"b c"d` gives the single word `ab cd`.
            inWord = true;
            quoteStart = i;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inQuotes)
        throw ConsoleError("the quote opened at column " + std::to_string(quoteStart + 1) +
                           " is not closed");
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

}  // namespace app
