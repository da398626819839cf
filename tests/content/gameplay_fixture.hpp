#pragma once
// The authored game in a test engine: every platform system a run installs, every scene, and
// "GameplayFinal 1" open and two frames on. The process-wide ad switches start from their initial
// values and are put back afterwards.

#include "ads/ad_constants.hpp"
#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "app/platform_setup.hpp"
#include "content/gameplay_scene.hpp"
#include "content/scenes.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace testing_support {

class GameplayFixture : public EngineFixture {
  protected:
    // `frameTime` is the virtual seconds of a frame the scene is played at.
    explicit GameplayFixture(double frameTime = 1.0 / 60.0) {
        ads::AdConstants::RestoreInitialValues();
        app::AppOptions options;
        options.dataDir = folder.Path();
        app::InstallPlatform(engine, options, app::AppConfig());
        content::RegisterScenes(engine);
        engine.SetFrameTime(frameTime);
        engine.LoadSceneNow(content::kGameplayScene);
        Frames(2);
    }
    ~GameplayFixture() override { ads::AdConstants::RestoreInitialValues(); }

    TempFolder folder;
};

}  // namespace testing_support
