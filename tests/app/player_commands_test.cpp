// The player's console commands on the "Packages" scene: use, goto and teleport, what they say
// when the player cannot do it, and the lines that are refused.

#include "app/console/player_commands.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/app.hpp"
#include "app/console/console.hpp"
#include "app/console/standard_commands.hpp"
#include "app/exit_status.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_weapons.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;

// Each test gets its own app, console and data folder and drives them by script text.
class PlayerCommands : public ::testing::Test {
  protected:
    PlayerCommands() {
        app::AppOptions options;
        options.dataDir = folder / "data";
        run = std::make_unique<app::App>(std::move(options), app::AppConfig(), narrative);
        console = std::make_unique<app::Console>(*run);
        app::AddStandardCommands(*console);
        run->Start();
    }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    Result Run(const std::string& script) {
        std::istringstream in("scene Packages\n" + script);
        std::ostringstream out;
        std::ostringstream err;
        const int status = console->Run(in, out, err, false);
        return {status, out.str(), err.str()};
    }
    // Looked up afresh on each call, because a script's scene line may replace the player; a scene
    // with a player must be open.
    platform::FirstPersonPlayer& Player() {
        return *platform::FirstPersonPlayer::FindThroughMainCamera(run->GetEngine());
    }
    glm::vec3 Feet() { return Player().GetTransform().Position(); }

    // Members are destroyed from the last to the first, so the console goes before the app it was
    // built on, and the app before the stream and folder it was given.
    testing_support::TempFolder folder;
    std::ostringstream narrative;
    std::unique_ptr<app::App> run;
    std::unique_ptr<app::Console> console;
};

TEST_F(PlayerCommands, UsePicksAnItemInReachAndSaysWhyOthersAreNot) {
    const auto result =
        Run("use Knife\n"
            "use Flashlight\n"
            "use Pistol\n"
            "frames 1\n");
    // Items out of reach are answers, not errors, so the status stays kExitOk. The whole output is
    // compared, which also shows that using the knife prints nothing.
    ASSERT_EQ(result.status, app::kExitOk) << result.err;
    EXPECT_EQ(result.out,
              "use: 'Flashlight' is behind 'Wall'\n"
              "use: 'Pistol' is out of reach (8.01 units away, reach 2.50)\n");
    auto* weapons = Player().Weapons();
    EXPECT_TRUE(weapons->HasWeapon(1));
    EXPECT_FALSE(weapons->HasWeapon(10));
    EXPECT_FALSE(weapons->HasWeapon(5));
    EXPECT_EQ(run->GetEngine().FindByPath("Knife"), nullptr);  // picked up and removed
    EXPECT_NE(run->GetEngine().FindByPath("Flashlight"), nullptr);
}

TEST_F(PlayerCommands, GotoWalksThereAndTeleportJumps) {
    const auto result =
        Run("goto Goal\n"
            "state\n"
            "teleport Spawn\n");
    ASSERT_EQ(result.status, app::kExitOk) << result.err;
    EXPECT_THAT(result.out, HasSubstr("player: 'Officer' at (-2.00, 0.00, 6.00), 100 hit points"));
    // From (-2, 0, 6) to (-4, 0, -4) is about 10.2 units, which would add some 2.5 s if walked.
    // The clock check below therefore also shows that the teleport takes no walking time.
    EXPECT_EQ(Feet(), glm::vec3(-4, 0, -4));
    // Walking 6.32 units at 4 a second: about 1.6 s of the virtual clock.
    EXPECT_NEAR(run->GetEngine().GetTime().realTime, 1.6, 0.1);
}

TEST_F(PlayerCommands, GotoSaysWhenSomethingIsInTheWayOrTimeRunsOut) {
    // The teleport gives the second walk a known start. Goal is about 10.2 units from Spawn, and
    // 0.5 s at 4 units a second covers only 2, so the limit must run out.
    const auto result =
        Run("goto Wall\n"
            "teleport Spawn\n"
            "goto Goal 0.5\n");
    ASSERT_EQ(result.status, app::kExitOk) << result.err;
    EXPECT_THAT(result.out, HasSubstr("goto: the player stopped "));
    EXPECT_THAT(result.out, HasSubstr(" units short of 'Wall': something is in the way\n"));
    EXPECT_THAT(result.out, HasSubstr("goto: the player did not reach 'Goal' within 0.5 s ("));
    EXPECT_FALSE(Player().IsWalking());
}

TEST_F(PlayerCommands, RefusedLines) {
    struct Case {
        std::string script;
        std::string message;
    };
    for (const Case& c : {
             Case{"goto Nowhere\n", "line 2: no scene object has the path 'Nowhere'"},
             Case{"goto\n", "line 2: usage: goto OBJECT_PATH [SECONDS]"},
             Case{"goto Goal soon\n", "line 2: "},
             Case{"teleport Goal Spawn\n", "line 2: usage: teleport OBJECT_PATH"},
             Case{"call Officer ApplyDamage 1000\nuse Knife\n", "line 3: the player is dead"},
         }) {
        SCOPED_TRACE(c.script);
        const auto result = Run(c.script);
        EXPECT_EQ(result.status, app::kExitUsage);
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
}

TEST_F(PlayerCommands, NeedAPlayer) {
    // Run would open Packages first, so this script is fed in directly.
    std::istringstream in("scene Demo\nuse Road\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(console->Run(in, out, err, false), app::kExitUsage);  // the demo has no player
    EXPECT_THAT(err.str(), HasSubstr("this scene has no first-person player"));
}

}  // namespace
