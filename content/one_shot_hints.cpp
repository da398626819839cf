/*
 * Sets up a hint that shows once beside the officer's car. Entering the volume activates a hidden
 * notice, and a component on the player removes the volume by its tag. The notice hangs under its
 * own canvas, not under the volume, so it outlives the volume's removal.
 */
#include "content/one_shot_hints.hpp"

#include <string>

#include "content/player_car_yard.hpp"
#include "content/scene_parts.hpp"
#include "content/timed_notice.hpp"
#include "content/ui_parts.hpp"
#include "content/volume_event.hpp"
#include "game/session/destroy_trigger_obj.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace content {

namespace {

// Round the officer's own car where it stands in the yard, wide enough to take in its doors.
constexpr glm::vec3 kCarHintVolume{9.0f, 2.4f, 9.0f};
constexpr double kHintSeconds = 6.0;
// Over the day's controls, under the guide book's view.
constexpr int kHintSortOrder = 7;

}  // namespace

void PlaceOneShotHints(platform::Engine& engine, platform::SceneObject& player,
                       platform::SceneObject& firstDay) {
    // The tag here and the one set on the volume below must stay the same, or the volume would not
    // be removed.
    player.AddBehaviour<game::DestroyTriggerObj>().tagToDestroy = std::string(kOneShotTag);

    auto& canvas = MakeCanvas(engine, "HintCanvas", kHintSortOrder, &firstDay);
    auto& notice = MakeLabel(engine, canvas, "CarHint",
                             "Your own car: get in with E. It breaks through a road block.",
                             {0.5f, 1.0f}, {0.0f, -250.0f}, {1500.0f, 80.0f}, 36);
    notice.AddBehaviour<TimedNotice>().seconds = kHintSeconds;
    notice.SetActive(false);

    auto& hint = Place(engine, "CarHint", firstDay, kPlayerCarParking);
    hint.SetTag(std::string(kOneShotTag));
    // The box is raised by half its height, 1.2 of 2.4, so that it stands on the parking spot
    // instead of being half sunk in it.
    hint.AddBehaviour<platform::Collider>(
        platform::BoxShape{kCarHintVolume, {0.0f, 0.5f * kCarHintVolume.y, 0.0f}}, true);
    auto& event = hint.AddBehaviour<VolumeEvent>();
    event.line = "The officer walks up to his car: a hint shows how to drive it";
    // Holds a reference that is checked at the time of entry, in case the notice has gone by then.
    event.onEntered.AddSceneAction([shown = platform::Ref<platform::SceneObject>(notice)] {
        if (auto* label = shown.Get())
            label->SetActive(true);
    });
}

}  // namespace content
