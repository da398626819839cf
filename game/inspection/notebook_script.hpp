#pragma once
// The officer's notebook: a running count of the kinds of objects he has handled, by name, in
// the order in which each name was first recorded, written into a text widget as
//
//   Notebook:
//   Usable: 2
//   InteractiveObject: 1
//
// One notebook is shared (Instance); it is kept across scene loads, so the counts live on while
// its display moves from scene to scene. Nothing is saved.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Engine;
class Text;
}  // namespace platform

namespace platform {
class SceneObject;
}

namespace game {

// The first text widget below `object` (not on it), depth first; inactive ones only with
// `includeInactive`.
platform::Text* FirstTextAmongChildren(const platform::SceneObject& object, bool includeInactive);

class NotebookScript : public platform::Behaviour {
  public:
    static constexpr std::string_view kCreatedName = "Notebook";

    // Registers AddItemToNotebook (name) and SetNotebookText (object path of a text widget).
    NotebookScript();

    // Where the notebook is written; the first text widget among the object's children (inactive
    // ones included) when the behaviour is created.
    platform::Ref<platform::Text> notebookText;

    // The shared notebook, main thread. The registered one while it exists; otherwise the first
    // notebook on a root object of the loaded scenes, or else a new root object "Notebook" with
    // one. The result is registered and kept across scene loads. A notebook below another object
    // (on a vehicle, say) is never adopted: keeping it would keep its whole root in every scene.
    static NotebookScript& Instance(platform::Engine& engine);
    // The registered notebook of `engine` when it still exists, without looking further.
    static NotebookScript* Registered(const platform::Engine& engine);

    // Adds 1 to the count of `itemName` (a new name starts at 1), then updates the display.
    void AddItemToNotebook(const std::string& itemName);
    // Writes to `newText` from now on (nullptr: nowhere) and updates the display.
    void SetNotebookText(platform::Text* newText);

    // The counts in the order the names were first recorded.
    const std::vector<std::pair<std::string, int>>& Items() const { return notebookItems; }
    // What the display shows when it can: "Notebook:\n" and a line "name: count\n" per entry.
    std::string Page() const;

    // When created: takes the first text widget among the children (see notebookText); none is a
    // logged warning.
    void OnCreate() override;

  private:
    // A missing or hidden widget is a logged warning and leaves the text as it was; the counts
    // stay, and the next update on a shown widget writes them all.
    void UpdateNotebookDisplay();

    std::vector<std::pair<std::string, int>> notebookItems;
    static platform::Ref<NotebookScript> instance;
};

}  // namespace game
