// The navigation marker: shown and hidden, its distance and direction from the player, and the
// arrival.

#include "platform/packages/navigation_marker.hpp"

#include <gmock/gmock.h>

#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

using ::testing::ElementsAre;

// Checks the navigation marker with the player at the origin and its target 10 units ahead on +Z.
// The rig is a member initializer, so the player exists before the constructor body makes the
// marker. The tests then move the player or the origin, and step frames to let the marker notice
// an arrival.
class MarkerTest : public PackagesFixture {
  protected:
    MarkerTest() {
        auto batch = engine.BeginBatch();
        marker = &Make("Navigation", {50, 0, 50}).AddBehaviour<platform::NavigationMarker>();
        marker->target = Make("Office", {0, 0, 10});
    }
    platform::PlayerRig rig = Rig();
    platform::NavigationMarker* marker = nullptr;
};

TEST_F(MarkerTest, MeasuresFromThePlayerFoundThroughTheMainCamera) {
    EXPECT_FLOAT_EQ(*marker->Distance(), 10.0f);
    EXPECT_EQ(marker->DistanceText(), "10 m");
    EXPECT_EQ(*marker->Direction(), glm::vec3(0, 0, 1));

    // An explicit origin takes the place of the player: from (3, 0, 6) to (0, 0, 10) is 3 across
    // and 4 along, so 5.
    marker->origin = Make("Elsewhere", {3, 0, 6});
    EXPECT_FLOAT_EQ(*marker->Distance(), 5.0f);

    marker->ClearTarget();
    EXPECT_FALSE(marker->Distance());
    EXPECT_EQ(marker->DistanceText(), "");
}

TEST_F(MarkerTest, ShowHideAndEnableAreOneSwitch) {
    EXPECT_TRUE(marker->IsShown());
    marker->Hide();
    EXPECT_FALSE(marker->Enabled());
    marker->SetEnabled(true);
    EXPECT_TRUE(marker->IsShown());
    EXPECT_TRUE(marker->Invoke("Hide"));
    EXPECT_FALSE(marker->IsShown());
}

TEST_F(MarkerTest, TellsOnceWhenThePlayerArrivesWhileShown) {
    Events seen;
    auto c = marker->onReached.AddListener([&] { seen.push_back("reached"); });
    marker->Hide();
    rig.controller->Teleport({0, 0, 9});
    Frames(2);
    EXPECT_TRUE(seen.empty());  // hidden: nothing

    marker->Show();
    Frames(2);
    // Going 10 units away for a frame lets the marker report again. The walk back is 9 units at
    // 0.08 a step, about 113 of the 200 frames, and the frames spent standing there add no third
    // event.
    rig.controller->Teleport({0, 0, 0});
    Frames(1);
    rig.controller->WalkTo({0, 0, 9});
    Frames(200);

    EXPECT_THAT(seen, ElementsAre("reached", "reached"));
}

}  // namespace
}  // namespace packages_test
