/*
 * Works out the candidates for the last word of a console line. CompleteLine cuts the line at
 * CompletionWordStart, tokenizes the part before it, takes the quotes off the word, and picks
 * command names, scene paths or operations by the command and the argument's position. A candidate
 * is the whole word, not just its missing end, so it stands for everything from the word's start.
 */
#include "app/console/completion.hpp"

#include <algorithm>

#include "app/console/console.hpp"
#include "app/console/console_error.hpp"
#include "app/console/tokenizer.hpp"
#include "platform/engine/engine.hpp"

namespace app {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a shorter text, which then compares unequal; an empty prefix
    // matches every text.
    return text.substr(0, prefix.size()) == prefix;
}

bool IsPathCommand(std::string_view name) {
    return std::find(std::begin(kPathCommands), std::end(kPathCommands), name) !=
           std::end(kPathCommands);
}

}  // namespace

// Finds where the last word begins: 3 for `ls Me`, and also 3 for `ls "Main Me`, since a blank
// inside quotes does not split. After a closing blank the result is the line's length, which means
// an empty word.
std::size_t CompletionWordStart(std::string_view line) {
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Skips the escaped character, so that `\"` inside quotes does not close them.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            start = i + 1;
        }
    }
    return start;
}

namespace {

// The word as the console will read it, its quotes taken away (an open one too).
std::string Unquoted(std::string_view word) {
    std::string text;
    bool quoted = false;
    // Undoes the escapes Quoted writes: within quotes, `\"` gives a plain quote. A backslash at
    // the very end has nothing to escape and is kept.
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '"')
            quoted = !quoted;
        else if (quoted && word[i] == '\\' && i + 1 < word.size())
            text += word[++i];
        else
            text += word[i];
    }
    return text;
}

// In double quotes when it holds blanks; left open (`closed` false) for a path that goes on.
std::string Quoted(const std::string& text, bool closed = true) {
    if (text.find_first_of(" \t") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // An open quote lets typing go on inside the same word: `"Main Menu/` can take a child's name
    // next.
    return closed ? quoted + "\"" : quoted;
}

// Siblings may share a name, and behaviours an operation, which would list the same candidate
// twice. The order of first finding is kept.
void AddOnce(std::vector<std::string>& out, std::string candidate) {
    if (std::find(out.begin(), out.end(), candidate) == out.end())
        out.push_back(std::move(candidate));
}

// An empty path stands for the scene root. Several objects may have the parent path, and the
// children of them all are gathered; objects being destroyed are left out.
std::vector<const platform::SceneObject*> LiveChildrenOf(const platform::Engine& engine,
                                                         std::string_view parentPath) {
    std::vector<const platform::SceneObject*> children;
    if (parentPath.empty()) {
        for (const auto* root : engine.Roots())
            if (!root->IsBeingDestroyed())
                children.push_back(root);
        return children;
    }
    for (const auto* parent : engine.FindAllByPath(parentPath))
        for (const auto* child : parent->GetTransform().Children())
            if (!child->Object().IsBeingDestroyed())
                children.push_back(&child->Object());
    return children;
}

void CompletePath(const platform::Engine& engine, const std::string& prefix,
                  std::vector<std::string>& out) {
    // "Menu/Pl" splits into the parent "Menu" and the partial name "Pl". "Menu/" leaves the
    // partial name empty, so every live child fits.
    const auto slash = prefix.rfind('/');
    const std::string parent = slash == std::string::npos ? "" : prefix.substr(0, slash);
    const std::string partial = slash == std::string::npos ? prefix : prefix.substr(slash + 1);
    for (const auto* child : LiveChildrenOf(engine, parent)) {
        if (!StartsWith(child->Name(), partial))
            continue;
        std::string path = parent.empty() ? child->Name() : parent + "/" + child->Name();
        // The '/' added for an object with children makes the next completion list them.
        const bool goesOn = child->GetTransform().ChildCount() > 0;
        if (goesOn)
            path += "/";
        AddOnce(out, Quoted(path, !goesOn));
    }
}

void CompleteOperation(const platform::Engine& engine, std::string path, const std::string& prefix,
                       std::vector<std::string>& out) {
    // A completed path may still end in the '/' that CompletePath adds, which is not part of the
    // object's path.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const auto objects = engine.FindAllByPath(path);
    // Operations are offered only for a path that names exactly one object, the same condition
    // FindObject sets.
    if (objects.size() != 1)
        return;
    for (const auto& behaviour : objects.front()->Behaviours()) {
        if (behaviour->IsDestroyed())
            continue;
        for (const auto& entry : behaviour->Operations().Entries())
            if (StartsWith(entry.name, prefix))
                AddOnce(out, Quoted(entry.name));
    }
}

void CompleteCommand(const Console& console, const std::string& prefix,
                     std::vector<std::string>& out) {
    for (const auto& command : console.Commands())
        if (StartsWith(command.name, prefix))
            AddOnce(out, command.name);
}

}  // namespace

std::vector<std::string> CompleteLine(const Console& console, const platform::Engine& engine,
                                      std::string_view line) {
    const std::size_t start = CompletionWordStart(line);
    std::vector<std::string> before;
    // Only the words before the current one are tokenized, as the current one may hold a quote
    // still open. If they are refused, there is simply nothing to offer.
    try {
        before = TokenizeLine(line.substr(0, start));
    } catch (const ConsoleError&) {
        return {};
    }
    const std::string word(line.substr(start));
    // A comment takes no completion.
    if (!word.empty() && word.front() == '#')
        return {};
    const std::string prefix = Unquoted(word);
    std::vector<std::string> out;
    if (before.empty()) {
        CompleteCommand(console, prefix, out);
        return out;
    }
    const std::string& command = before.front();
    const std::size_t position = before.size();  // 1 for the first argument
    if (!console.Find(command))
        return out;
    if (command == "help") {
        if (position == 1)
            CompleteCommand(console, prefix, out);
    } else if (command == "ls") {
        // Counts the arguments already given other than -r. After `ls -r ` a path is still
        // offered; after `ls Menu ` nothing is.
        std::size_t paths = 0;
        for (std::size_t i = 1; i < before.size(); ++i)
            paths += before[i] == "-r" ? 0 : 1;
        if (paths == 0) {
            // Every text starts with an empty prefix, so without the second test a bare `ls `
            // would offer -r in place of the scene's objects.
            if (StartsWith("-r", prefix) && !prefix.empty())
                out.push_back("-r");
            else
                CompletePath(engine, prefix, out);
        }
    } else if (IsPathCommand(command)) {
        // For `call Menu/Play St`, `before` holds two words, so the position is 2 and the
        // operations of the object at "Menu/Play" are searched for "St".
        if (position == 1)
            CompletePath(engine, prefix, out);
        else if (position == 2 && command == "call")
            CompleteOperation(engine, before[1], prefix, out);
    }
    return out;
}

}  // namespace app
