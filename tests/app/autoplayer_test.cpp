// The autoplayer's watch on itself: a game that stops making progress ends the play with a clear
// message naming what the autoplayer was waiting for.

#include <sstream>

#include <gtest/gtest.h>

#include "app/app.hpp"
#include "app/app_config.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "platform/engine/engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

TEST(Autoplayer, AMenuWithoutItsPlayControlLeavesItStuckNamingTheWait) {
    testing_support::TempFolder folder;
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.quiet = true;
    std::ostringstream out;
    app::App app(options, app::AppConfig(), out);
    auto& engine = app.GetEngine();
    engine.RegisterScene("MainMenu", [](platform::Engine& e) { e.CreateObject("EmptyMenu"); });

    auto& player = app::Autoplayer::Attach(app, {});
    engine.LoadSceneNow("MainMenu");
    EXPECT_TRUE(app.RunUntilQuit(app::Autoplayer::kStuckSeconds + 10.0));

    EXPECT_TRUE(player.Result().stuck);
    EXPECT_FALSE(player.Result().finished);
    EXPECT_EQ(player.Result().waitingFor, "the gameplay scene");
    EXPECT_EQ(engine.GetLog().Count(platform::LogLevel::Error), 1u);
}

}  // namespace
