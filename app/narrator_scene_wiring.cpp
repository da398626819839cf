// The narrator's lines for what the scenes wire up around the checkpoint: the traffic on the road,
// the doors the supply carts swing, the first day's guided check of the papers, the armoury of
// the fifth day and the weapons the HUD shows.

#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/app.hpp"
#include "app/narrator.hpp"
#include "content/checkpoint_doors.hpp"
#include "content/day_events.hpp"
#include "content/gameplay_traffic.hpp"
#include "content/guided_check.hpp"
#include "content/one_shot_hints.hpp"
#include "content/volume_event.hpp"
#include "content/weapons_label.hpp"
#include "game/checkpoint/smooth_waypoint_follower.hpp"
#include "platform/engine/engine.hpp"

namespace app {

void Narrator::NarrateSceneWiring() {
    auto& engine = app_.GetEngine();
    auto trafficLine = [this] {
        const auto loops = app_.GetEngine().FindBehaviours<game::SmoothWaypointFollower>().size();
        app_.Narrate(fmt::format(
            "Traffic on the road: {} cars on their loops, the delivery car sets off", loops));
    };
    for (auto* drive : engine.FindBehaviours<content::DailyDrive>(true)) {
        sceneListeners_.push_back(drive->onSetOff.AddListener(trafficLine));
        sceneListeners_.push_back(drive->onParked.AddListener([this](int waypoints) {
            const auto loops =
                app_.GetEngine().FindBehaviours<game::SmoothWaypointFollower>().size();
            app_.Narrate(
                fmt::format("The delivery car parks in the lay-by; the {} cars on their "
                            "loops reached {} waypoints meanwhile",
                            loops, waypoints));
        }));
    }
    // The first swing of each door in the scene; the carts keep them swinging all day.
    for (auto* door : engine.FindBehaviours<content::DoorWatch>(true)) {
        sceneListeners_.push_back(
            door->onSwung.AddListener([this, title = door->title, told = false](bool open) mutable {
                if (!open || std::exchange(told, true))
                    return;
                app_.Narrate(fmt::format("The {} swings open for a supply cart", title));
            }));
    }
    for (auto* guide : engine.FindBehaviours<content::GuidedCheck>(true))
        sceneListeners_.push_back(guide->onFollowed.AddListener([this](const std::string& order) {
            app_.Narrate("Follows the guided check of the papers: " + order);
        }));
    if (auto* armoury = engine.FindByPath(content::ArmouryPath()))
        if (auto* volume = armoury->GetBehaviour<content::VolumeEvent>())
            sceneListeners_.push_back(volume->onEntered.AddListener([this, told = false]() mutable {
                if (!std::exchange(told, true))
                    app_.Narrate("Walks into the armoury: every weapon is handed over");
            }));
    if (auto* hint = engine.FindByPath(std::string(content::kCarHintPath)))
        if (auto* volume = hint->GetBehaviour<content::VolumeEvent>())
            sceneListeners_.push_back(volume->onEntered.AddListener([this] {
                app_.Narrate("Meets the one-shot hint by his car, which goes once he has passed");
            }));
    for (auto* label : engine.FindBehaviours<content::WeaponsLabel>(true))
        sceneListeners_.push_back(label->onChanged.AddListener(
            [this](const std::string& text) { app_.Narrate("The HUD shows " + text); }));
}

}  // namespace app
