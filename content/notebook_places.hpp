#pragma once
// Where the notebook lives in the gameplay scene: the officer's own notebook (a root object, with
// its page "TextW", unless one is kept from an earlier scene), the patrol car whose dashboard
// shows it, the inspection table of a day's checkpoint, and a day's lunch at the booth. The
// officer's eyes inspect what they look at (E) and record it in the notebook.

#include <string_view>

namespace game {
class NotebookScenarioHandler;
class TriggerPlayAnimator;
}  // namespace game
namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

inline constexpr std::string_view kInteractiveTag = "InteractiveObject";
inline constexpr std::string_view kUsableTag = "Usable";

// The notebook, the patrol cars (car1 and car2 of the returned handler, whose loadNotebook puts
// the notebook on car2's dashboard) and the inspection on the main camera. A notebook kept from
// an earlier scene is shown on the dashboard at once.
game::NotebookScenarioHandler& PlaceNotebook(platform::Engine& engine,
                                             platform::SceneObject& mainCamera);

// The table by the stop point with one bag (tagged "InteractiveObject") per vehicle of `queue`.
void PlaceInspectionTable(platform::Engine& engine, platform::SceneObject& day,
                          game::TriggerPlayAnimator& queue, int vehicles);

// A sandwich (tagged "Usable", eaten with the use action) on the desk by the booth.
void PlaceLunch(platform::Engine& engine, platform::SceneObject& day);

}  // namespace content
