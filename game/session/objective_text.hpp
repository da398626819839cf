#pragma once
// A rotating list of objectives: from before the first frame, each text is shown on the label for
// `displayTime` seconds, one after the other; after the last one the frame is hidden and
// "All objective texts displayed." is logged. The list runs once; the index is never reset.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace game {

class ObjectiveText : public platform::Behaviour {
  public:
    // Registers ShowNextObjectiveText, SetObjectiveText (text) and HideObjectiveText.
    ObjectiveText();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::Text> objectiveText;
    float displayTime = 3.0f;
    std::vector<std::string> objectiveTexts;
    std::int32_t currentObjectiveIndex = 0;
    platform::Ref<platform::SceneObject> ObjectiveImage;

    // Main thread, before the first frame the object is active: shows the first objective.
    void OnStart() override;

    // The next objective, scheduling HideObjectiveText after displayTime; past the last one the
    // frame is hidden and the end is logged.
    void ShowNextObjectiveText();
    // Writes `text` on the label and shows the label's object.
    void SetObjectiveText(const std::string& text);
    // Hides the label's object, then ShowNextObjectiveText.
    void HideObjectiveText();
};

}  // namespace game
