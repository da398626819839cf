/*
 * Puts a full panel and a centred label on a canvas, and adds the scene's only game behaviour,
 * loadingHandler, on a separate object outside that canvas.
 */
#include "content/loading_scene.hpp"

#include "content/ui_parts.hpp"
#include "game/session/loading_handler.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void BuildLoadingScene(platform::Engine& engine) {
    auto& canvas = MakeCanvas(engine, "LoadingCanvas");
    MakeFullPanel(engine, canvas, "Background");
    MakeLabel(engine, canvas, "Label", "Loading...", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 120.0f},
              64);

    engine.CreateObject("LoadingHandler").AddBehaviour<game::loadingHandler>();
}

}  // namespace content
