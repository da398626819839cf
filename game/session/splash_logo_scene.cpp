/*
 * Registers the scene change as a named operation, then schedules it by that name when the scene
 * starts.
 */
#include "game/session/splash_logo_scene.hpp"

#include "platform/engine/engine.hpp"

namespace game {

splashLogoScene::splashLogoScene() {
    RegisterOperation("ChangeScene", &splashLogoScene::ChangeScene);
}

void splashLogoScene::OnStart() {
    Schedule("ChangeScene", kSplashSeconds);
}

void splashLogoScene::ChangeScene() {
    GetEngine().LoadScene(kNextScene);
}

}  // namespace game
