/*
 * Control passes from OnEnable to the routine wfs, which suspends at its wait and resumes eight
 * scaled seconds later to change the scene.
 */
#include "game/session/loading_handler.hpp"

#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

namespace game {

void loadingHandler::OnEnable() {
    if (auto* input = GetEngine().GetSystem<platform::Input>()) {
        input->SetCursorLocked(false);
        input->SetCursorVisible(true);
    }
    StartRoutine(wfs());
}

platform::Routine loadingHandler::wfs() {
    co_await platform::WaitSeconds(kLoadingSeconds);
    GetEngine().LoadScene(kNextScene);
}

}  // namespace game
