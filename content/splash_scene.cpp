#include "content/splash_scene.hpp"

#include "analytics/analytics_manager.hpp"
#include "analytics/vexa_session_time_manager.hpp"
#include "content/ad_controller_placement.hpp"
#include "content/no_internet_dialog.hpp"
#include "content/ui_parts.hpp"
#include "game/session/splash_logo_scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/widget.hpp"

namespace content {

void BuildSplashScene(platform::Engine& engine) {
    auto& canvas = MakeCanvas(engine, "SplashCanvas");
    auto& logo = engine.CreateObject("Logo", &canvas);
    logo.AddBehaviour<platform::Widget>().Place({0.5f, 0.5f}, {0.0f, 60.0f}, {512.0f, 512.0f});
    logo.AddBehaviour<platform::Image>().sprite = "VexaLogo";
    MakeLabel(engine, canvas, "Title", "Checkpoint", {0.5f, 0.5f}, {0.0f, -300.0f},
              {1200.0f, 120.0f}, 72);

    engine.CreateObject("SplashLogoScene").AddBehaviour<game::splashLogoScene>();

    // The controller keeps its object across scene loads; the reporter beside it is its fbhandler.
    PlaceAdController(engine);

    // The splash is loaded once a run, so this is the run's one session tracker; it checks once a
    // second and stays through every later scene.
    auto& session = engine.CreateObject("SessionTimeManager");
    session.AddBehaviour<analytics::VexaSessionTimeManager>().sessionTimeMethod =
        analytics::SessionTimeMethods::Routine;
    engine.KeepAcrossScenes(session);

    // The plugin's placeholder analytics singleton, found or created once a run and kept.
    analytics::AnalyticsManager::Instance(engine);
    // The run's one connectivity check: kept from here on, it stops the game while the phone has
    // no network.
    PlaceInternetCheck(engine);
}

}  // namespace content
