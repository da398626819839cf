#include "content/scenes.hpp"

#include "content/demo_scene.hpp"
#include "content/gameplay_scene.hpp"
#include "content/loading_scene.hpp"
#include "content/main_menu_scene.hpp"
#include "content/splash_scene.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterScenes(platform::Engine& engine) {
    engine.RegisterScene(std::string(kSplashScene), BuildSplashScene);
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
    engine.RegisterScene("GameplayFinal 1", BuildGameplayScene);
    engine.RegisterScene("Demo", BuildDemoScene);
}

std::string_view FirstScene() {
    return kSplashScene;
}

}  // namespace content
