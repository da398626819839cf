/*
 * Plays the game in a window and turns how the run went into output lines and an exit status.
 * RunWindow attaches the autoplayer and its watcher if asked, starts the app, lets a WindowLoop
 * run to its end, then reports screenshots, frame times and, with autoplay, the play's summary.
 */
#include "app/window/window_command.hpp"

#include "app/app.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "app/exit_status.hpp"
#include "app/play_summary.hpp"
#include "app/play_watch.hpp"
#include "app/window/game_window.hpp"
#include "app/window/window_loop.hpp"

namespace app {

int RunWindow(App& app, GameWindow& window, const WindowOptions& options, bool allowErrors,
              std::ostream& out, std::ostream& err) {
    Autoplayer* player = nullptr;
    const PlayWatch* watch = nullptr;
    // Both are attached before Start, so they are in place when the app starts; without autoplay
    // both pointers stay null.
    if (options.autoplay) {
        AutoplayOptions autoplay;
        autoplay.days = options.days;
        player = &Autoplayer::Attach(app, autoplay);
        watch = &PlayWatch::Attach(app);
    }
    app.Start();
    WindowLoop loop(app, window, options, out, err);
    loop.Run();

    int status = kExitOk;
    for (const ScreenshotRequest& request : loop.ScreenshotsPending())
        err << "window: no screenshot at " << request.seconds << " s ('" << request.file.string()
            << "'): the run ended at " << app.GetEngine().GetTime().realTime << " s\n";
    if (loop.ScreenshotFailures() > 0)
        status = kExitFailure;
    if (!app.Options().quiet)
        out << loop.FrameTimeLine() << "\n";
    // The two pointers are set together, so a player implies a watch. Being stuck is checked
    // before faults and returns at once, so a stuck run prints no fault count.
    if (player) {
        const AutoplayResult result = player->Result();
        PlaySummary::Gather(app, result, *watch).Print(out);
        if (result.stuck) {
            err << "window: stuck for " << Autoplayer::kStuckSeconds
                << " virtual seconds while waiting for " << result.waitingFor << "\n";
            return kExitFailure;
        }
        const auto faults = app.GetEngine().FaultCount();
        if (faults > 0 && !allowErrors) {
            err << "window: " << faults
                << " engine fault(s) during the play (--allow-errors accepts them)\n";
            return kExitFailure;
        }
    }
    return status;
}

}  // namespace app
