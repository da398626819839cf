// The safe-area helper: what it reports, per axis, from the device's screen or a simulated one,
// and when it tells of a change.

#include "platform/packages/safe_area_helper.hpp"

#include <gmock/gmock.h>

#include "platform/engine/scene_object.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"
#include "tests/platform/packages/packages_fixture.hpp"

namespace packages_test {
namespace {

class SafeAreaTest : public PackagesFixture {
  protected:
    // A portrait screen with margins of 20 on the left and right (1000 - 20 - 960 = 20) and 60 at
    // both ends (2000 - 60 - 1880 = 60). The two sizes differ so that a mix-up of the axes shows.
    SafeAreaTest() : ui(engine.AddSystem<platform::UiSystem>(engine)) {
        platform::Screen screen;
        screen.width = 1000;
        screen.height = 2000;
        screen.safeArea = {20, 60, 960, 1880};
        ui.SetScreen(screen);
    }
    platform::UiSystem& ui;
};

TEST_F(SafeAreaTest, ReportsTheSafeAreaOnTheAxesItConformsTo) {
    auto& helper = Make("Banner", {}).AddBehaviour<platform::SafeAreaHelper>();
    EXPECT_EQ(helper.GetSafeArea(), (platform::Rect{20, 60, 960, 1880}));
    // An axis that does not conform takes the screen's full extent: x becomes 0 and the width
    // 1000, while y and the height keep the safe values.
    helper.conformX = false;
    EXPECT_EQ(helper.GetSafeArea(), (platform::Rect{0, 60, 1000, 1880}));
    helper.conformY = false;
    EXPECT_EQ(helper.GetSafeArea(), (platform::Rect{0, 0, 1000, 2000}));

    helper.conformX = helper.conformY = true;
    // The simulated area is given in fractions of the screen and replaces the device's own: y =
    // 0.05 * 2000 = 100 and height = 0.9 * 2000 = 1800.
    helper.simulatedArea = platform::Rect{0.0f, 0.05f, 1.0f, 0.9f};
    EXPECT_EQ(helper.GetSafeArea(), (platform::Rect{0, 100, 1000, 1800}));
}

TEST_F(SafeAreaTest, TellsOfAChangeOnceAndLogsItWhenAsked) {
    // Held by pointer so that it can be closed in mid-test, once the helper's settings are in
    // place.
    auto batch = std::make_unique<platform::Engine::Batch>(engine);
    auto& banner = Make("Banner", {});
    auto& widget = banner.AddBehaviour<platform::Widget>();
    auto& helper = banner.AddBehaviour<platform::SafeAreaHelper>();
    helper.logging = true;
    helper.conformY = false;
    batch.reset();  // created: the first check applies at once
    EXPECT_EQ(helper.LastSafeArea(), (platform::Rect{20, 0, 960, 2000}));
    // The helper passes its axes on to the widget beside it: with conformY off, only the
    // horizontal fit remains.
    EXPECT_EQ(widget.safeArea, platform::SafeArea::FitHorizontal);

    int changes = 0;
    // Added after the first check has run, so the counter sees later changes only.
    auto c = helper.onSafeAreaChanged.AddListener([&](platform::Rect) { ++changes; });
    Frames(3);
    EXPECT_EQ(changes, 0);

    platform::Screen turned = ui.GetScreen();
    // A turn to landscape: 1000 x 2000 becomes 2000 x 1000, and the safe area is replaced to
    // match.
    std::swap(turned.width, turned.height);
    turned.orientation = platform::ScreenOrientation::LandscapeLeft;
    turned.safeArea = {60, 0, 1880, 1000};
    ui.SetScreen(turned);
    Frames(3);
    // Three frames ran with the new screen, but the change is told once, when the area first
    // differs from the last one.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(helper.LastSafeArea(), (platform::Rect{60, 0, 1880, 1000}));
    EXPECT_TRUE(log->ContainsSubstring("Safe area of 'Banner' is now x=60, y=0, w=1880, h=1000"));
}

}  // namespace
}  // namespace packages_test
