/*
 * Prints what the scene holds without changing it. Ls and Find collect objects into Listed rows,
 * one by walking children and the other by testing each object, and PrintListing turns the rows
 * into columns. Ops and Show take a single object and write its behaviours one after another.
 * Objects and behaviours being destroyed are left out of these walks. The rows hold raw object
 * pointers, so they are good only within the command that collected them.
 */
#include "app/console/scene_commands.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/console/command_context.hpp"
#include "app/console/console.hpp"
#include "app/console/console_error.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/field_text.hpp"

namespace app {

namespace {

using Args = std::span<const std::string>;

// One row to print: the command chooses the label, while state and behaviours are read from the
// object during printing.
struct Listed {
    const platform::SceneObject* object;
    std::string label;  // the name (indented), or the path
};

// Objects being destroyed are gone for every finder; the listings agree.
std::vector<const platform::SceneObject*> LiveChildren(const platform::SceneObject& object) {
    std::vector<const platform::SceneObject*> children;
    for (const platform::Transform* child : object.GetTransform().Children())
        if (!child->Object().IsBeingDestroyed())
            children.push_back(&child->Object());
    return children;
}

std::vector<const platform::SceneObject*> LiveRoots(const platform::Engine& engine) {
    std::vector<const platform::SceneObject*> roots;
    for (const platform::SceneObject* root : engine.Roots())
        if (!root->IsBeingDestroyed())
            roots.push_back(root);
    return roots;
}

// The object's own switch is tested first, so one that is off reads "inactive" even under an
// inactive parent; "inactive (parent)" means that only something above it is off.
std::string ActiveWord(const platform::SceneObject& object) {
    if (!object.ActiveSelf())
        return "inactive";
    return object.ActiveInHierarchy() ? "active" : "inactive (parent)";
}

// Gives for example "Door, Lamp (disabled)", or an empty text for none. The comma depends on the
// text so far, not on the index, because destroyed behaviours ahead of the first live one are
// skipped.
std::string BehaviourList(const platform::SceneObject& object) {
    std::string list;
    for (const auto& behaviour : object.Behaviours()) {
        if (behaviour->IsDestroyed())
            continue;
        if (!list.empty())
            list += ", ";
        list += behaviour->TypeName();
        if (!behaviour->Enabled())
            list += " (disabled)";
    }
    return list;
}

// One line an object: its label (with a '/' when it has children, as a shell marks a folder),
// active or not, and its behaviours, in columns as wide as their longest entry.
void PrintListing(std::ostream& out, const std::vector<Listed>& listed) {
    std::vector<std::string> labels;
    std::vector<std::string> states;
    std::size_t labelWidth = 0;
    std::size_t stateWidth = 0;
    // The first pass only measures, as no line can be padded before the widest entry is known. The
    // '/' is added before measuring, so "Car/" counts 4; states "active" and "inactive (parent)"
    // make that column 17 wide.
    for (const auto& item : listed) {
        std::string label = item.label;
        if (!LiveChildren(*item.object).empty())
            label += "/";
        labelWidth = std::max(labelWidth, label.size());
        labels.push_back(std::move(label));
        states.push_back(ActiveWord(*item.object));
        stateWidth = std::max(stateWidth, states.back().size());
    }
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string behaviours = BehaviourList(*listed[i].object);
        std::string line = fmt::format("{:<{}}  {:<{}}  {}", labels[i], labelWidth, states[i],
                                       stateWidth, behaviours);
        // An object without behaviours would otherwise end in the padding of its state column.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << "\n";
    }
}

// Adds the object before its children, so rows come out in reading order; each level indents by
// two blanks, so depth 2 gives four.
void ListTree(const platform::SceneObject& object, int depth, std::vector<Listed>& out) {
    out.push_back({&object, std::string(static_cast<std::size_t>(depth) * 2, ' ') + object.Name()});
    for (const auto* child : LiveChildren(object))
        ListTree(*child, depth + 1, out);
}

void Ls(CommandContext& context, Args args) {
    context.RequireArgs(args, 0, 2);
    bool recursive = false;
    std::vector<std::string> paths;
    // The option may stand before or after the path. A word starting with '-' is never taken as a
    // path, while an empty word is.
    for (const auto& arg : args) {
        if (arg == "-r")
            recursive = true;
        else if (!arg.empty() && arg.front() == '-')
            throw ConsoleError("unknown option '" + arg + "' (ls takes -r)");
        else
            paths.push_back(arg);
    }
    // Two words pass the count check above, so `ls A B` has to be refused here.
    if (paths.size() > 1)
        throw ConsoleError("usage: ls [-r] [OBJECT_PATH]");

    // A path lists what is under the object, not the object itself.
    std::vector<const platform::SceneObject*> top;
    if (paths.empty())
        top = LiveRoots(context.GetEngine());
    else
        top = LiveChildren(context.FindObject(paths.front()));

    std::vector<Listed> listed;
    for (const auto* object : top) {
        if (recursive)
            ListTree(*object, 0, listed);
        else
            listed.push_back({object, object->Name()});
    }
    if (listed.empty()) {
        context.Out() << (paths.empty() ? "the scene is empty"
                                        : "'" + paths.front() + "' has no children")
                      << "\n";
        return;
    }
    PrintListing(context.Out(), listed);
}

// Path "Gate" and operation "Open" with the one word "SPEED" give "call Gate Open SPEED".
// Undescribed parameters show as [ARGS...], which differs from a described empty list, where
// nothing follows the name.
std::string CallLine(const std::string& path, const platform::OperationTable::Entry& entry) {
    std::string line = "call " + path + " " + entry.name;
    if (!entry.parameters.described)
        return line + " [ARGS...]";
    for (const auto& word : entry.parameters.words)
        line += " " + word;
    return line;
}

void Ops(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    const platform::SceneObject& object = context.FindObject(args[0]);
    // The console quotes a path with blanks, so that a line can be typed back as it shows.
    const std::string path = object.Path().find(' ') == std::string::npos
                                 ? object.Path()
                                 : platform::FieldText(object.Path());
    auto& out = context.Out();
    // Names met so far over all the behaviours, not per behaviour: if two offer "Open", the second
    // line gets the remark.
    std::vector<std::string> seen;
    bool anyArguments = false;
    bool any = false;
    for (const auto& behaviour : object.Behaviours()) {
        if (behaviour->IsDestroyed())
            continue;
        const auto& entries = behaviour->Operations().Entries();
        if (entries.empty())
            continue;
        any = true;
        out << behaviour->TypeName() << ":\n";
        for (const auto& entry : entries) {
            std::string line = "  " + CallLine(path, entry);
            // `call` runs the first behaviour that has the name.
            if (std::find(seen.begin(), seen.end(), entry.name) != seen.end())
                line += "   (reached on an earlier behaviour instead)";
            else
                seen.push_back(entry.name);
            // Stays false while each operation is known to take nothing, and the explanation of
            // arguments is then left out.
            anyArguments =
                anyArguments || !entry.parameters.described || !entry.parameters.words.empty();
            out << line << "\n";
        }
    }
    if (!any) {
        out << "'" << args[0] << "' has no operations\n";
        return;
    }
    if (anyArguments)
        out << "arguments: int and number in digits, bool as true or false, text as one word or in "
               "double quotes, an enumeration by its number; [...] may be left out\n";
    out << "show " << path << " lists its fields: the keys it answers, what its controls call\n";
}

// The unsigned char matters: std::tolower is undefined for negative values other than EOF, which a
// plain char may hold. It works byte by byte, so letters of several bytes are not folded.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The path is compared without regard to case, the tag exactly and in full, hence both forms of
// the text. Children are visited whether or not the parent matched: "canvas" finds "MenuCanvas"
// and "MenuCanvas/Play" alike.
void CollectMatches(const platform::SceneObject& object, const std::string& text,
                    const std::string& lowerText, std::vector<Listed>& out) {
    const std::string path = object.Path();
    if (Lower(path).find(lowerText) != std::string::npos || object.Tag() == text)
        out.push_back({&object, path});
    for (const auto* child : LiveChildren(object))
        CollectMatches(*child, text, lowerText, out);
}

void Find(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    // Each path contains the empty text, so it would match the whole scene.
    if (args[0].empty())
        throw ConsoleError("find needs a text to look for");
    std::vector<Listed> found;
    const std::string lowerText = Lower(args[0]);
    for (const auto* root : LiveRoots(context.GetEngine()))
        CollectMatches(*root, args[0], lowerText, found);
    if (found.empty()) {
        context.Out() << "no object's path contains '" << args[0]
                      << "', and no object has it as tag\n";
        return;
    }
    PrintListing(context.Out(), found);
}

void Show(CommandContext& context, Args args) {
    context.RequireArgs(args, 1);
    const platform::SceneObject& object = context.FindObject(args[0]);
    const platform::Transform& transform = object.GetTransform();
    auto& out = context.Out();
    out << object.Path() << "\n";
    out << "  " << ActiveWord(object) << ", tag " << platform::FieldText(object.Tag()) << ", layer "
        << object.Layer() << "\n";
    out << "  position " << platform::FieldText(transform.Position()) << ", rotation "
        << platform::FieldText(transform.Rotation()) << " degrees, scale "
        << platform::FieldText(transform.LossyScale()) << " (world)\n";
    // Disabled behaviours are shown with their fields too; only destroyed ones are skipped.
    for (const auto& behaviour : object.Behaviours()) {
        if (behaviour->IsDestroyed())
            continue;
        out << "  " << behaviour->TypeName() << (behaviour->Enabled() ? "" : " (disabled)") << "\n";
        for (const auto& field : behaviour->Fields().Entries())
            out << "    " << field.name << " = " << field.Text() << "\n";
    }
}

}  // namespace

// The argument texts here only describe: each handler checks its own count through RequireArgs, so
// change both together.
void AddSceneCommands(Console& console) {
    console.Add("ls", "[-r] [OBJECT_PATH]",
                "list the objects at the scene root or under an object (-r: the whole tree)", Ls);
    console.Add("ops", "OBJECT_PATH",
                "list the operations of each behaviour of the object, as call takes them", Ops);
    console.Add("find", "TEXT",
                "list the objects whose path contains TEXT (any case) or whose tag is TEXT", Find);
    console.Add("show", "OBJECT_PATH",
                "show the object's world transform, tag, layer and its behaviours' fields", Show);
}

}  // namespace app
