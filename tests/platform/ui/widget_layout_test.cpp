/*
 * Checks how anchors, pivots, canvas scaling and the safe area turn into screen rectangles, with y
 * counted up from the bottom edge. The layout tests set fields on a widget and read ScreenRect
 * straight away; no frame is run, so the rectangle must reflect the fields and the screen at the
 * moment of the call. A child's rectangle follows from its parent's, up to a top canvas that
 * stands for the whole screen. The last tests cover the screen description itself: what SetScreen
 * refuses or repairs, and how GUI space is flipped.
 */
#include "platform/ui/widget.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/platform/ui/ui_fixture.hpp"

namespace {

using platform::Rect;
using platform::SafeArea;
using platform::Widget;

// Compares field by field with a small rounding tolerance, so a failure names the side that is
// off.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

using Layout = ui_testing::UiFixture;

// The default screen: 1080 x 2340, safe area from y 66 to 2252 (a notch above, a gesture bar
// below).
TEST_F(Layout, AnchorsPivotAndSafeAreaResolveToScreenRectangles) {
    struct Case {
        const char* what;
        std::function<void(Widget&)> set;
        Rect expected;
    };
    // The expected numbers follow from two rules: a widget's size is the span between its anchors
    // plus sizeDelta, and its pivot sits at the anchor point plus the offset. Place puts both
    // anchors on one point and uses it as the pivot as well.
    const std::vector<Case> cases = {
        {"defaults stretch over the parent", [](Widget&) {}, {0, 0, 1080, 2340}},
        {"bottom-left, fixed size",
         [](Widget& w) {
             w.Place({0, 0}, {10, 20}, {100, 50});
         },
         {10, 20, 100, 50}},
        {"centred",
         [](Widget& w) {
             // Anchor point (540, 1170) less half the size: 540 - 100 = 440 and 1170 - 50 = 1120.
             w.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
         },
         {440, 1120, 200, 100}},
        {"top-right corner, inset",
         [](Widget& w) {
             // The pivot is the top-right corner too, so x = 1080 - 60 - 100 = 920 and y = 2340 -
             // 10 - 50 = 2280.
             w.Place({1, 1}, {-60, -10}, {100, 50});
         },
         {920, 2280, 100, 50}},
        {"bottom bar stretched across, inset at both ends",
         [](Widget& w) {
             w.anchorMin = {0, 0};
             w.anchorMax = {1, 0};
             w.pivot = {0.5f, 0};
             // The width is the 1080 span less 40, so 1040 with 20 free at each end; vertically
             // the anchors span nothing, so 150 is the height itself.
             w.sizeDelta = {-40, 150};
         },
         {20, 0, 1040, 150}},
        {"pivot moves the rectangle around its anchor point",
         [](Widget& w) {
             w.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
             // Changed after Place, which had set the pivot to the centre. The top-left corner now
             // sits on (540, 1170), so the bottom edge is at 1170 - 100 = 1070.
             w.pivot = {0, 1};
         },
         {540, 1070, 200, 100}},
        {"stretched inside the safe area",
         [](Widget& w) { w.safeArea = SafeArea::Fit; },
         {0, 66, 1080, 2186}},
        {"banner at the bottom edge of the safe area",
         [](Widget& w) {
             w.Place({0.5f, 0}, {0, 0}, {320, 50});
             w.safeArea = SafeArea::FitVertical;
         },
         {380, 66, 320, 50}},
        {"HUD bar under the notch",
         [](Widget& w) {
             // The top of the safe area is 66 + 2186 = 2252, and the bar hangs from it: 2252 - 120
             // = 2132.
             w.Place({0.5f, 1}, {0, 0}, {1080, 120});
             w.safeArea = SafeArea::Fit;
         },
         {0, 2132, 1080, 120}},
        {"horizontal fit leaves the vertical extent alone",
         [](Widget& w) { w.safeArea = SafeArea::FitHorizontal; },
         {0, 0, 1080, 2340}},
    };
    auto& canvas = MakeCanvas("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new widget for each case, so settings from one cannot leak into the next.
        auto& widget = engine.CreateObject("W", &canvas).AddBehaviour<Widget>();
        c.set(widget);
        ExpectRect(widget.ScreenRect(), c.expected);
    }
}

TEST_F(Layout, ChildrenAreLaidOutInTheirParentsRectangle) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeBox("Panel", canvas, {100, 100}, {400, 400});
    auto& centred = engine.CreateObject("Centred", &panel).AddBehaviour<Widget>();
    // Panel's centre is at (300, 300); taking off half of 100 gives 250.
    centred.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& plain = engine.CreateObject("Plain", &panel);  // no layout of its own: fills the panel
    auto& grandchild = engine.CreateObject("Inset", &plain).AddBehaviour<Widget>();
    // Stretched by default: 400 - 20 = 380, split evenly around the centre, so the inset is 10 on
    // each side.
    grandchild.sizeDelta = {-20, -20};

    ExpectRect(centred.ScreenRect(), {250, 250, 100, 100});
    ExpectRect(Widget::ScreenRectOf(plain, ui.GetScreen()), {100, 100, 400, 400});
    ExpectRect(grandchild.ScreenRect(), {110, 110, 380, 380});
}

TEST_F(Layout, TopCanvasCoversTheScreenAndScalesItsUnits) {
    auto& canvas = MakeCanvas("Canvas");
    // Whatever layout the canvas object carries, a top canvas is the screen.
    canvas.AddBehaviour<Widget>().Place({0, 0}, {5, 5}, {10, 10});
    auto& c = *canvas.GetBehaviour<platform::Canvas>();
    c.referenceResolution = {540, 1170};  // half the screen: two pixels a unit
    auto& box = MakeBox("Box", canvas, {10, 10}, {100, 50});

    ExpectRect(Widget::ScreenRectOf(canvas, ui.GetScreen()), {0, 0, 1080, 2340});
    ExpectRect(box.GetBehaviour<Widget>()->ScreenRect(), {20, 20, 200, 100});

    // The width ratio is 1080 / 1080 = 1 and the height ratio 2340 / 1170 = 2; they must differ
    // for the effect of matchWidthOrHeight to show.
    c.referenceResolution = {1080, 1170};
    c.matchWidthOrHeight = 1.0f;  // follow the height only
    EXPECT_FLOAT_EQ(c.ScaleFactor(ui.GetScreen()), 2.0f);
    c.matchWidthOrHeight = 0.5f;  // width 1, height 2: the geometric mean
    EXPECT_FLOAT_EQ(c.ScaleFactor(ui.GetScreen()), std::sqrt(2.0f));
}

TEST_F(Layout, NestedCanvasIsLaidOutLikeAWidget) {
    auto& canvas = MakeCanvas("Canvas");
    auto& nested = MakeBox("Nested", canvas, {100, 200}, {300, 300});
    nested.AddBehaviour<platform::Canvas>();
    // Fills Nested's rectangle: a canvas under another one does not take the whole screen.
    auto& inside = engine.CreateObject("Inside", &nested).AddBehaviour<Widget>();
    ExpectRect(inside.ScreenRect(), {100, 200, 300, 300});
}

TEST_F(Layout, SizeAndPositionCanBeSetInScreenTerms) {
    auto& canvas = MakeCanvas("Canvas");
    auto& stretched = engine.CreateObject("Line", &canvas).AddBehaviour<Widget>();
    stretched.anchorMin = {0.25f, 0.25f};
    stretched.anchorMax = {0.75f, 0.75f};

    // The anchors span 540 by 1170, so a plain sizeDelta of 200 would give a width of 740; SetSize
    // has to allow for the span.
    stretched.SetSize({200, 5});
    // Places the pivot, here the centre, not a corner: 300 - 200 / 2 = 200 and 400 - 5 / 2 =
    // 397.5.
    stretched.SetScreenPosition({300, 400});

    ExpectRect(stretched.ScreenRect(), {200, 397.5f, 200, 5});
    EXPECT_EQ(stretched.ScreenPosition(), glm::vec2(300, 400));
}

TEST_F(Layout, LayoutFollowsTheScreenTheDeviceReports) {
    auto& canvas = MakeCanvas("Canvas");
    auto& inside = engine.CreateObject("Inside", &canvas).AddBehaviour<Widget>();
    inside.safeArea = SafeArea::Fit;
    auto& sides = engine.CreateObject("Sides", &canvas).AddBehaviour<Widget>();
    sides.safeArea = SafeArea::FitHorizontal;

    platform::Screen landscape;
    landscape.width = 2340;
    landscape.height = 1080;
    landscape.orientation = platform::ScreenOrientation::LandscapeLeft;
    landscape.safeArea = {132, 48, 2076, 1032};  // cut-out on the left, gesture bar below
    // The widgets exist before the screen changes, so a rectangle kept from the portrait layout
    // would fail below.
    ASSERT_TRUE(ui.SetScreen(landscape));

    ExpectRect(inside.ScreenRect(), {132, 48, 2076, 1032});
    ExpectRect(sides.ScreenRect(), {132, 0, 2076, 1080});
}

TEST_F(Layout, ScreenFromOutsideIsValidated) {
    struct Case {
        const char* what;
        std::function<void(platform::Screen&)> set;
        bool accepted;
        Rect safeArea;  // the safe area held afterwards
    };
    const platform::Screen defaults;
    const std::vector<Case> cases = {
        {"no width", [](auto& s) { s.width = 0; }, false, defaults.safeArea},
        {"negative height", [](auto& s) { s.height = -5; }, false, defaults.safeArea},
        {"absurd size", [](auto& s) { s.width = 1'000'000; }, false, defaults.safeArea},
        {"density not a number", [](auto& s) { s.dpi = std::nanf(""); }, false, defaults.safeArea},
        {"zero density", [](auto& s) { s.dpi = 0; }, false, defaults.safeArea},
        {"safe area reaching out is cut",
         [](auto& s) {
             // Cut at the screen's edges: x from -10 to 1990 becomes 0 to 1080, and y from 100 to
             // 3100 becomes 100 to 2340, a height of 2240.
             s.safeArea = {-10, 100, 2000, 3000};
         },
         true,
         {0, 100, 1080, 2240}},
        {"safe area outside the screen becomes the screen",
         [](auto& s) {
             s.safeArea = {5000, 5000, 10, 10};
         },
         true,
         {0, 0, 1080, 2340}},
        {"safe area not a number becomes the screen",
         [](auto& s) { s.safeArea.width = std::nanf(""); },
         true,
         {0, 0, 1080, 2340}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the defaults first, so that a refused screen can be seen to leave the held one
        // in place.
        ASSERT_TRUE(ui.SetScreen(defaults));
        platform::Screen screen = defaults;
        c.set(screen);
        EXPECT_EQ(ui.SetScreen(screen), c.accepted);
        ExpectRect(ui.GetScreen().safeArea, c.safeArea);
        if (!c.accepted) {
            EXPECT_EQ(ui.GetScreen().width, defaults.width);
        }
    }
    // One error for each of the five refused screens; the repaired safe areas add no errors, only
    // warnings.
    EXPECT_EQ(log->Texts(platform::LogLevel::Error).size(), 5u);
    EXPECT_EQ(log->Texts(platform::LogLevel::Warning).size(), 2u);
}

TEST_F(Layout, GuiSpaceCountsFromTheTop) {
    const platform::Screen screen;
    // A rectangle flips to 2340 - y - height, but a point, having no height, to 2340 - y.
    ExpectRect(screen.ToGui(Rect{0, 0, 100, 50}), {0, 2290, 100, 50});
    EXPECT_EQ(screen.FromGui(glm::vec2(10, 0)), glm::vec2(10, 2340));
}

}  // namespace
