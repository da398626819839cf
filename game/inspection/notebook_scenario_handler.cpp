/*
 * Swaps one vehicle for another and redirects the shared notebook's output to a text widget on the
 * new one. The shared notebook is looked up first, then car1 is destroyed, car2 gets its own
 * notebook, and the display is chosen last.
 */
#include "game/inspection/notebook_scenario_handler.hpp"

#include "game/inspection/notebook_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace game {

NotebookScenarioHandler::NotebookScenarioHandler() {
    RegisterField("car1", &NotebookScenarioHandler::car1);
    RegisterField("car2", &NotebookScenarioHandler::car2);
    RegisterOperation("loadNotebook", &NotebookScenarioHandler::loadNotebook);
}

void NotebookScenarioHandler::loadNotebook() {
    NotebookScript& shared = NotebookScript::Instance(GetEngine());

    if (platform::SceneObject* old = car1.Get())
        old->Destroy();

    platform::SceneObject* vehicle = car2.Get();
    if (!vehicle)
        LogWarning("NotebookScenarioHandler of '" + Object().Path() +
                   "': car2 is not set; the notebook stays where it is");
    else if (vehicle->GetBehaviour<NotebookScript>())
        LogInfo("NotebookScenarioHandler of '" + Object().Path() + "': '" + vehicle->Path() +
                "' has its notebook already; loadNotebook adds no second one");
    else
        vehicle->AddBehaviour<NotebookScript>();

    // This widget stays the display when car2 is not set; otherwise the last line of the method
    // replaces it.
    if (platform::SceneObject* named = GetEngine().FindByName(kTextObjectName)) {
        if (auto* text = named->GetBehaviour<platform::Text>())
            shared.SetNotebookText(text);
        else
            LogWarning("Text component not found on the specified SceneObject.");
    } else {
        LogWarning("SceneObject with the specified name not found.");
    }

    if (!vehicle)
        return;
    // Inactive widgets are skipped because the notebook does not write to them. If none is found,
    // the null result detaches the display and the counts are kept.
    shared.SetNotebookText(FirstTextAmongChildren(*vehicle, false));
}

}  // namespace game
