/*
 * Turns scene events into narration by adding a listener to each matching behaviour the engine
 * finds. The connections go into the caller's `listeners`, whose lifetime is the caller's to
 * manage. The callbacks hold `app` by reference, so it must outlive them. A behaviour type the
 * scene lacks adds nothing.
 */
#include "app/scene_events_narration.hpp"

#include "app/app.hpp"
#include "content/day_and_night.hpp"
#include "game/session/custom_events.hpp"
#include "game/session/day_night_cycle.hpp"
#include "game/session/internet_check.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace app {

void ListenToSceneEvents(App& app, std::vector<platform::Connection>& listeners) {
    auto& engine = app.GetEngine();
    for (auto* check : engine.FindBehaviours<game::InternetCheck>(true))
        listeners.push_back(check->onDialogChanged.AddListener([&app](bool shown) {
            app.Narrate(shown ? "No internet: the connectivity dialog is up and the game stops"
                              : "The network is back: the dialog goes and the game runs on");
        }));
    for (auto* cycle : engine.FindBehaviours<game::DayNightCycle>(true))
        listeners.push_back(cycle->onNightChanged.AddListener([&app](bool night) {
            app.Narrate(night ? "Night falls over the checkpoint"
                              : "Day breaks over the checkpoint");
        }));
    // Other objects may carry CustomEvents too, so the object's name picks the one that stands for
    // nightfall.
    for (auto* events : engine.FindBehaviours<game::CustomEvents>(true))
        if (events->Object().Name() == content::kNightfallObject)
            listeners.push_back(events->EventAfterTime.AddListener(
                [&app] { app.Narrate("The street lamps and the officer's flashlight come on"); }));
}

}  // namespace app
