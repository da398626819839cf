#include "app/console/line_editor.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include <editline/readline.h>

#include "app/console/completion.hpp"
#include "app/console/prompt.hpp"

namespace app {

namespace {

// libedit calls back through plain functions: the one editor that exists, and the candidates of
// the completion in progress.
LineEditor* active = nullptr;
std::vector<std::string> candidates;
std::size_t nextCandidate = 0;

// Paths hold '/', '-' and '.', which must not end a word; only blanks do.
char kWordBreaks[] = " \t";

bool Blank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

LineEditor::LineEditor(const Console& console, const platform::Engine& engine,
                       std::filesystem::path historyFile, std::ostream& err)
    : console_(console), engine_(engine), historyFile_(std::move(historyFile)), err_(err) {
    if (active)
        throw std::logic_error("only one line editor may exist at a time");
    active = this;
    rl_readline_name = "checkpoint";
    rl_attempted_completion_function = &LineEditor::Complete;
    rl_basic_word_break_characters = kWordBreaks;
    rl_completer_word_break_characters = kWordBreaks;
    using_history();
    stifle_history(kHistoryLines);
    std::error_code error;
    if (std::filesystem::exists(historyFile_, error))
        read_history(historyFile_.c_str());
}

LineEditor::~LineEditor() {
    rl_attempted_completion_function = nullptr;
    active = nullptr;
}

std::optional<std::string> LineEditor::ReadLine() {
    std::unique_ptr<char, void (*)(void*)> read(readline(kPrompt), std::free);
    if (!read) {
        // The end of input (Ctrl-D) leaves the cursor after the prompt.
        std::fputs("\n", stdout);
        std::fflush(stdout);
        return std::nullopt;
    }
    std::string line(read.get());
    if (!Blank(line) && line != lastLine_) {
        add_history(line.c_str());
        lastLine_ = line;
        if (write_history(historyFile_.c_str()) != 0 && !reportedHistory_) {
            reportedHistory_ = true;
            err_ << "console: the history cannot be written to '" << historyFile_.string() << "'"
                 << std::endl;
        }
    }
    return line;
}

char** LineEditor::Complete(const char* text, int start, int end) {
    // Never the file names libedit would offer instead.
    rl_attempted_completion_over = 1;
    if (!active)
        return nullptr;
    const std::string_view buffer(rl_line_buffer ? rl_line_buffer : "");
    const std::string_view typed = buffer.substr(0, std::min<std::size_t>(buffer.size(), end));
    candidates.clear();
    const std::size_t ours = CompletionWordStart(typed);
    const std::size_t theirs =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(start, 0)), typed.size());
    for (auto& candidate : CompleteLine(active->console_, active->engine_, typed)) {
        // libedit ends a word at every blank, even inside quotes: it replaces only from `theirs`,
        // so a candidate for a quoted word gives up what is typed before that.
        if (theirs > ours) {
            const std::string_view before = typed.substr(ours, theirs - ours);
            if (std::string_view(candidate).substr(0, before.size()) != before)
                continue;
            candidate.erase(0, before.size());
        } else if (theirs < ours) {
            candidate.insert(0, typed.substr(theirs, ours - theirs));
        }
        candidates.push_back(std::move(candidate));
    }
    nextCandidate = 0;
    if (candidates.size() == 1 && !candidates.front().empty() && candidates.front().back() == '/')
        rl_completion_append_character = '\0';
    else
        rl_completion_append_character = ' ';
    if (candidates.empty())
        return nullptr;
    return rl_completion_matches(text, &LineEditor::NextCandidate);
}

char* LineEditor::NextCandidate(const char* /*text*/, int state) {
    if (state == 0)
        nextCandidate = 0;
    if (nextCandidate >= candidates.size())
        return nullptr;
    // libedit frees each match with free().
    return strdup(candidates[nextCandidate++].c_str());
}

}  // namespace app
