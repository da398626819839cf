/*
 * Keeps an ordered tally of names and rewrites the whole page into a text widget whenever a count
 * or the widget changes. Instance finds or creates the one shared notebook and stores it in a
 * static reference, while other notebooks can exist beside it with counts of their own. Recording
 * and display are separate, so a count is kept even when there is nowhere to show it.
 */
#include "game/inspection/notebook_script.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace game {

platform::Ref<NotebookScript> NotebookScript::instance;

platform::Text* FirstTextAmongChildren(const platform::SceneObject& object, bool includeInactive) {
    // The search starts at the children, so a widget on the object itself is not returned. Each
    // child's subtree is searched before the next child's.
    for (const platform::Transform* child : object.GetTransform().Children())
        if (auto* text = child->Object().GetBehaviourInChildren<platform::Text>(includeInactive))
            return text;
    return nullptr;
}

NotebookScript::NotebookScript() {
    RegisterField("notebookText", &NotebookScript::notebookText);
    RegisterOperation("AddItemToNotebook", &NotebookScript::AddItemToNotebook);
    RegisterOperation("SetNotebookText", {"path"}, [this](platform::OperationArgs args) {
        if (args.size() != 1)
            throw platform::BadOperationArgs("expected the path of a text widget");
        platform::SceneObject* object = GetEngine().FindByPath(args[0]);
        platform::Text* text = object ? object->GetBehaviour<platform::Text>() : nullptr;
        // An unknown path and an object without a Text end in the same error, and the current
        // display is left unchanged.
        if (!text)
            throw platform::BadOperationArgs("no text widget at '" + args[0] + "'");
        SetNotebookText(text);
    });
}

NotebookScript* NotebookScript::Registered(const platform::Engine& engine) {
    NotebookScript* registered = instance.Get();
    // The reference is static and so shared by all engines in the process. A notebook of another
    // engine, or one already being destroyed, counts as absent, which makes Instance look again
    // and overwrite it.
    if (!registered || registered->IsBeingDestroyed() || &registered->GetEngine() != &engine)
        return nullptr;
    return registered;
}

NotebookScript& NotebookScript::Instance(platform::Engine& engine) {
    if (NotebookScript* registered = Registered(engine))
        return *registered;
    NotebookScript* found = nullptr;
    // If the notebooks found all sit below other objects, each is logged and the code below
    // creates a new root one.
    for (NotebookScript* notebook : engine.FindBehaviours<NotebookScript>()) {
        if (!notebook->Object().Parent()) {
            found = notebook;
            break;
        }
        engine.GetLog().Info("NotebookScript on '" + notebook->Object().Path() +
                             "' is not on a root object; it is not made the shared notebook");
    }
    if (!found)
        found = &engine.CreateObject(std::string(kCreatedName)).AddBehaviour<NotebookScript>();
    // Registering here lets the next call return early without another search.
    instance = found;
    engine.KeepAcrossScenes(found->Object());
    return *found;
}

void NotebookScript::OnCreate() {
    notebookText = FirstTextAmongChildren(Object(), true);
    if (!notebookText)
        LogWarning(
            "Text component not found among children. Make sure the Text component is a child of "
            "the NotebookScript SceneObject.");
}

void NotebookScript::AddItemToNotebook(const std::string& itemName) {
    // A linear search over a vector keeps the order of first recording. Recording A, B, A gives A:
    // 2, then B: 1.
    auto entry = std::find_if(notebookItems.begin(), notebookItems.end(),
                              [&](const auto& item) { return item.first == itemName; });
    if (entry != notebookItems.end())
        entry->second += 1;
    else
        notebookItems.emplace_back(itemName, 1);
    UpdateNotebookDisplay();
}

void NotebookScript::SetNotebookText(platform::Text* newText) {
    notebookText = newText;
    UpdateNotebookDisplay();
}

std::string NotebookScript::Page() const {
    std::string page = "Notebook:\n";
    // The name is an argument of the format, never the format itself.
    for (const auto& [name, count] : notebookItems)
        page += fmt::format("{0}: {1}\n", name, count);
    return page;
}

void NotebookScript::UpdateNotebookDisplay() {
    platform::Text* text = notebookText.Get();
    // A widget under an inactive parent also counts as hidden, even if it is active itself.
    if (!text || !text->Object().ActiveInHierarchy()) {
        LogWarning(
            "NotebookText is null or has been destroyed. Notebook may not update correctly.");
        return;
    }
    text->SetText(Page());
}

}  // namespace game
