/*
 * Runs a list of texts as a chain of timed calls: showing one schedules its hiding, and the hiding
 * asks for the next, until the index passes the end. The index is the only progress kept, so a
 * nonzero scene value starts the list part way through.
 */
#include "game/session/objective_text.hpp"

namespace game {

ObjectiveText::ObjectiveText() {
    RegisterField("objectiveText", &ObjectiveText::objectiveText);
    RegisterField("displayTime", &ObjectiveText::displayTime);
    RegisterField("objectiveTexts", &ObjectiveText::objectiveTexts);
    RegisterField("currentObjectiveIndex", &ObjectiveText::currentObjectiveIndex);
    RegisterField("ObjectiveImage", &ObjectiveText::ObjectiveImage);
    RegisterOperation("ShowNextObjectiveText", &ObjectiveText::ShowNextObjectiveText);
    RegisterOperation("SetObjectiveText", &ObjectiveText::SetObjectiveText);
    RegisterOperation("HideObjectiveText", &ObjectiveText::HideObjectiveText);
}

void ObjectiveText::OnStart() {
    ShowNextObjectiveText();
}

void ObjectiveText::ShowNextObjectiveText() {
    // A negative index (a stray scene value) would read before the list: treat it as spent.
    if (currentObjectiveIndex >= 0 &&
        currentObjectiveIndex < static_cast<std::int32_t>(objectiveTexts.size())) {
        SetObjectiveText(objectiveTexts[static_cast<std::size_t>(currentObjectiveIndex)]);
        // With two texts and a displayTime of 3, the first call leaves the index at 1, the hiding
        // 3 seconds later shows the second and leaves 2, and the hiding after that finds 2 not
        // below 2 and ends the chain.
        currentObjectiveIndex += 1;
        Schedule("HideObjectiveText", displayTime);
        return;
    }
    if (auto* frame = ObjectiveImage.Get())
        frame->SetActive(false);
    LogInfo("All objective texts displayed.");
}

void ObjectiveText::SetObjectiveText(const std::string& text) {
    auto* label = objectiveText.Get();
    if (!label) {
        LogWarning("ObjectiveText: no label for the objective '" + text + "'");
        return;
    }
    label->SetText(text);
    label->Object().SetActive(true);
    LogInfo("Objective: " + text);
}

void ObjectiveText::HideObjectiveText() {
    if (auto* label = objectiveText.Get())
        label->Object().SetActive(false);
    ShowNextObjectiveText();
}

}  // namespace game
