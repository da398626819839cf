// Which camera the view is drawn from when several are on.

#include "platform/packages/camera.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/scene_object.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using platform::Camera;

class CameraTest : public testing_support::EngineFixture {
  protected:
    // Makes an object with a camera on it. The tag goes on the object and not on the camera, and
    // it is what settles ties between equal priorities.
    Camera& Make(const std::string& name, int priority, bool main = false) {
        auto& object = engine.CreateObject(name);
        if (main)
            object.SetTag(std::string(Camera::kMainCameraTag));
        auto& camera = object.AddBehaviour<Camera>();
        camera.priority = priority;
        return camera;
    }
};

TEST_F(CameraTest, TheViewIsDrawnFromTheHighestPriorityCameraThatIsOn) {
    // With no camera at all the answer is null.
    EXPECT_EQ(Camera::Showing(engine), nullptr);
    Camera& car = Make("CarCamera", -1);
    Camera& player = Make("PlayerCamera", 0, true);
    Camera& sequence = Make("AnimationCamera", 1);
    // Has the player camera's priority but not its tag, and so shows only once the player camera
    // is off.
    Camera& other = Make("OtherCamera", 0);
    EXPECT_EQ(Camera::Showing(engine), &sequence);

    sequence.Object().SetActive(false);
    EXPECT_EQ(Camera::Showing(engine), &player);  // ties go to the main camera
    player.Object().SetActive(false);
    EXPECT_EQ(Camera::Showing(engine), &other);
    // A camera is off either when its object is inactive, as above, or when the behaviour itself
    // is disabled.
    other.SetEnabled(false);
    EXPECT_EQ(Camera::Showing(engine), &car);
    // The only object with the main tag is inactive, so there is no main camera although one is
    // still showing.
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(CameraTest, AmongEqualsTheFirstMadeShows) {
    Camera& first = Make("First", 0);
    Make("Second", 0);
    // Neither camera has the main tag, so the order in which they were made decides.
    EXPECT_EQ(Camera::Showing(engine), &first);
}

}  // namespace
