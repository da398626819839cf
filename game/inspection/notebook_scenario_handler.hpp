#pragma once
// Moves the notebook's display onto a vehicle: the bound operation loadNotebook replaces `car1`
// by `car2`, gives `car2` a notebook of its own and makes the first shown text widget among
// `car2`'s children the shared notebook's display.

#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class SceneObject;
}

namespace game {

class NotebookScenarioHandler : public platform::Behaviour {
  public:
    static constexpr std::string_view kTextObjectName = "TextW";

    // Registers loadNotebook.
    NotebookScenarioHandler();

    // Set in the scene.
    platform::Ref<platform::SceneObject> car1;  // destroyed
    platform::Ref<platform::SceneObject> car2;  // carries the display from then on

    // Main thread, from a control or event bound in the scene, or the console. The shared
    // notebook is registered first, so that the notebook given to `car2` never becomes the shared
    // one (which would keep the vehicle in every later scene). A second call gives `car2` no
    // second notebook (a logged line) and points the display at `car2`'s widget again.
    void loadNotebook();
};

}  // namespace game
