// The scene events as authored in "GameplayFinal 1": each day's nightfall lights the lamps and the
// flashlight three quarters of a minute after sunrise and more, also through the day manager's
// restart of a day, and the van's reset control puts the van back where it was parked.

#include <gtest/gtest.h>

#include <string>

#include "content/day_and_night.hpp"
#include "content/gameplay_scene.hpp"
#include "content/one_shot_hints.hpp"
#include "content/player_car_yard.hpp"
#include "content/police_van.hpp"
#include "game/inspection/pick_police_van.hpp"
#include "game/session/day_manager.hpp"
#include "game/session/day_night_cycle.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/click.hpp"
#include "tests/content/gameplay_fixture.hpp"

namespace {

class AuthoredSceneEvents : public testing_support::GameplayFixture {
  protected:
    AuthoredSceneEvents() : GameplayFixture(0.05) {}

    platform::SceneObject& At(const std::string& path) const {
        auto* object = engine.FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    int LampsLit() const {
        int lit = 0;
        for (int i = 1; i <= content::kStreetLamps; ++i)
            lit += At("World/StreetLamps/Lamp" + std::to_string(i) + "/Head")
                           .GetBehaviour<platform::Light>()
                           ->IsLit()
                       ? 1
                       : 0;
        return lit;
    }
    bool FlashlightIconShown() const {
        return At(std::string(content::kFlashlightIcon)).ActiveInHierarchy();
    }
};

TEST_F(AuthoredSceneEvents, NightfallLightsTheLampsAndTheFlashlightWithTheNightSky) {
    const auto* settings = engine.GetSystem<platform::RenderSettings>();
    Run(70.0);
    EXPECT_EQ(LampsLit(), 0);
    EXPECT_FALSE(FlashlightIconShown());
    EXPECT_FALSE(settings->fog);
    Run(6.0);
    EXPECT_EQ(LampsLit(), content::kStreetLamps);
    EXPECT_TRUE(FlashlightIconShown());
    EXPECT_TRUE(At("World/StreetLamps/Lamp1/Head/Glow").ActiveSelf());
    EXPECT_TRUE(settings->fog);
    EXPECT_TRUE(At("Days/Day1/DayNight").GetBehaviour<game::DayNightCycle>()->IsNight());
    // The ground is told where the flashlight is.
    EXPECT_TRUE(At("World/Ground")
                    .GetBehaviour<platform::Shape>()
                    ->Properties()
                    .GetVector("_FlashlightPosition")
                    .has_value());
}

TEST_F(AuthoredSceneEvents, ARestartedDayStillHasItsNightfall) {
    // The next day begins, and the day manager restarts it a second later.
    auto* manager = game::DayManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    manager->LoadNextLevel();
    Run(1.5);
    ASSERT_TRUE(At("Days/Day2").ActiveSelf());
    EXPECT_EQ(LampsLit(), 0);
    Run(75.0);
    EXPECT_EQ(LampsLit(), content::kStreetLamps);
}

TEST_F(AuthoredSceneEvents, TheLeverGuideHandsOverOnceTheOfficerStandsByTheLever) {
    // The officer starts the day in the lever's zone: the guide's arrow is gone at once.
    Frames(2);
    EXPECT_FALSE(At("Days/Day1/LeverGuide/ArrowOne").ActiveSelf());
    EXPECT_TRUE(At("Days/Day1/Checkpoint/Lever/HandleTrigger").ActiveSelf());
    EXPECT_EQ(At("Days/Day1/LeverGuide").Tag(), "Untagged");
    // The end-of-day arrow is not the guide's to show.
    EXPECT_FALSE(At("Arrow").ActiveSelf());
}

TEST_F(AuthoredSceneEvents, TheOneShotHintByTheCarShowsOnceAndGoesAsTheOfficerPasses) {
    auto* officer = engine.FindBehaviour<platform::FirstPersonPlayer>();
    ASSERT_NE(officer, nullptr);
    const std::string hint(content::kCarHintPath);
    const std::string notice = "Days/Day1/HintCanvas/CarHint";
    Frames(2);
    EXPECT_FALSE(At(notice).ActiveSelf());
    officer->Teleport(content::kPlayerCarParking + glm::vec3(3.0f, 0.0f, 0.0f));
    Frames(3);
    EXPECT_TRUE(At(notice).ActiveSelf());
    EXPECT_EQ(engine.FindByPath(hint), nullptr);
    EXPECT_TRUE(
        log->Contains("DestroyTriggerObj: 'Days/Day1/CarHint' (tag \"OneShot\") is removed"));
    // Gone for good: walking away and back shows nothing more.
    Run(7.0);
    EXPECT_FALSE(At(notice).ActiveSelf());
    officer->Teleport({-4.0f, 0.0f, -2.0f});
    Frames(3);
    officer->Teleport(content::kPlayerCarParking + glm::vec3(3.0f, 0.0f, 0.0f));
    Frames(3);
    EXPECT_FALSE(At(notice).ActiveSelf());
    // The officer himself, and his car in the hint's volume, stay.
    EXPECT_NE(engine.FindBehaviour<platform::FirstPersonPlayer>(), nullptr);
    EXPECT_NE(engine.FindByPath("PlayerCarYard/PlayerCar"), nullptr);
}

TEST_F(AuthoredSceneEvents, TheVanResetPutsTheVanBackWhereItWasParked) {
    auto& van = At("PoliceVan");
    const glm::vec3 parked = van.GetTransform().Position();
    auto* item = van.GetBehaviour<game::pickPoliceVan>();
    item->Invoke(game::UsableItem::kUseOperation);
    Frames(1);
    ASSERT_EQ(item->State(), game::pickPoliceVan::VanState::Driving);
    auto* input = engine.GetSystem<platform::Input>();
    input->Press(platform::Key::W);
    Run(2.0);
    input->Release(platform::Key::W);
    ASSERT_GT(glm::distance(van.GetTransform().Position(), parked), 2.0f);
    ASSERT_TRUE(platform::Click(engine, At("TravelScenario/ResetVan")).Clicked());
    Run(1.2);
    EXPECT_LT(glm::distance(van.GetTransform().Position(), parked), 0.3f);
    EXPECT_EQ(van.GetBehaviour<platform::VehicleController>()->currentGear, 1);
}

}  // namespace
