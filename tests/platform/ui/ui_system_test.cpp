/*
 * Builds small canvas scenes in a running engine, lets whole frames pass and checks the draw list
 * the UI system leaves behind: which objects are in it, in what order, and with what rectangle,
 * colour and text. The draw list tests set up a scene through the fixture, call Frames and only
 * then read LastDrawList, since a change shows up once a frame has run. Two table-driven tests
 * keep changing one scene to catch items wrongly kept from earlier frames. The last test covers
 * Texture alone and needs no engine.
 */
#include "platform/ui/ui_system.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/ui/line.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/texture.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace {

using platform::DrawKind;
using ::testing::ElementsAre;

// Keeps list order, so a single ElementsAre checks both which objects are drawn and in what
// sequence. Immediate-mode items have an empty path but still take their place in the result.
std::vector<std::string> Objects(const platform::DrawList& list) {
    std::vector<std::string> out;
    for (const auto& item : list)
        out.push_back(item.object);
    return out;
}

// Draws in the immediate-mode pass, as a banner background does.
class Overlay : public platform::Behaviour {
  public:
    // The count drops on entry, so with frames at 1 the first pass draws and the second finds 0
    // and returns. A test can then see whether the draws linger in the next frame's list.
    void OnInterfacePass() override {
        if (frames-- <= 0)
            return;
        auto& ui = *GetEngine().GetSystem<platform::UiSystem>();
        ui.DrawGuiRect({0, 0, 100, 50}, platform::kRed);
        ui.DrawGuiLabel({80, 30, 20, 20}, "AD", platform::kWhite, 12, true);
    }
    int frames = 1;
};

using DrawList = ui_testing::UiFixture;

// Seven objects are drawn. Canvases go by ascending sort order, so Back (0) precedes Front (5),
// and within a canvas items follow the order their objects were added in. The others are each left
// out for a reason of their own, so a filter that stops working shows up as an extra name.
TEST_F(DrawList, HoldsWhatIsVisibleInDrawingOrder) {
    auto& front = MakeCanvas("Front", 5);  // made first, drawn last
    MakeBox("Top", front, {0, 0}, {10, 10}).AddBehaviour<platform::Image>();

    auto& back = MakeCanvas("Back", 0);
    engine.CreateObject("Bg", &back).AddBehaviour<platform::Panel>();
    MakeBox("Icon", back, {10, 20}, {64, 64}).AddBehaviour<platform::Image>().sprite = "coin";
    MakeBox("Label", back, {0, 0}, {200, 40}).AddBehaviour<platform::Text>().text = "Coins $10";
    engine.CreateObject("Empty", &back).AddBehaviour<platform::Text>();
    engine.CreateObject("Invisible", &back).AddBehaviour<platform::Image>().color =
        platform::kClear;
    engine.CreateObject("Off", &back).AddBehaviour<platform::Image>().SetEnabled(false);
    // Here the object is inactive and its component enabled, the reverse of Off above. Either one
    // is enough to drop the item.
    auto& hidden = engine.CreateObject("Hidden", &back);
    hidden.AddBehaviour<platform::Image>();
    hidden.SetActive(false);
    // A radial fill of 0 leaves nothing to see, so Drained is skipped, while Timer at 0.4 is kept
    // and its item carries the amount.
    auto& drained = engine.CreateObject("Drained", &back).AddBehaviour<platform::Image>();
    drained.fillMethod = platform::FillMethod::Radial360;
    drained.SetFillAmount(0.0f);
    auto& timer = engine.CreateObject("Timer", &back).AddBehaviour<platform::Image>();
    timer.fillMethod = platform::FillMethod::Radial360;
    timer.SetFillAmount(0.4f);
    auto& locked = MakeButton("Locked", back);
    locked.interactable = false;
    auto& curve = engine.CreateObject("Curve", &back).AddBehaviour<platform::Line>();
    curve.points = {{0, 0}, {50, 60}, {100, 0}};
    curve.color = platform::kGreen;
    // A single point makes no segment, so this line gets no item.
    engine.CreateObject("Dot", &back).AddBehaviour<platform::Line>().points = {{1, 1}};
    engine.CreateObject("Loose").AddBehaviour<platform::Image>();  // under no canvas

    Frames(1);
    const auto& list = ui.LastDrawList();

    // The indexes below rely on this order: 1 is Icon, 2 Label, 3 Timer, 4 Locked and 5 Curve. An
    // object added in between shifts them.
    EXPECT_THAT(Objects(list), ElementsAre("Back/Bg", "Back/Icon", "Back/Label", "Back/Timer",
                                           "Back/Locked", "Back/Curve", "Front/Top"));
    EXPECT_EQ(list[1].kind, DrawKind::Rect);
    EXPECT_EQ(list[1].sprite, "coin");
    EXPECT_EQ(list[1].rect, (platform::Rect{10, 20, 64, 64}));
    EXPECT_EQ(list[2].kind, DrawKind::Text);
    EXPECT_EQ(list[2].text, "Coins $10");
    EXPECT_FLOAT_EQ(list[3].fillAmount, 0.4f);
    EXPECT_EQ(list[4].color, platform::ColorBlock{}.disabledColor);  // white image, disabled tint
    EXPECT_EQ(list[5].kind, DrawKind::Line);
    EXPECT_EQ(list[5].points.size(), 3u);
    EXPECT_EQ(list[5].color, platform::kGreen);
}

// Overlay is under no canvas and has no graphic. Its items come from calls made during the pass,
// so they carry no object path.
TEST_F(DrawList, ImmediateDrawsComeLastInLayoutSpaceForTheirFrameOnly) {
    MakeBox("Widget", MakeCanvas("Canvas"), {0, 0}, {10, 10}).AddBehaviour<platform::Image>();
    engine.CreateObject("Overlay").AddBehaviour<Overlay>();

    Frames(1);
    const auto& list = ui.LastDrawList();
    // Must stop the test on a wrong size, as the checks below index up to 2.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].object, "Canvas/Widget");
    EXPECT_EQ(list[1].object, "");
    // The call gives y from the top and the list gives it from the bottom: in a layout 2340 high,
    // 2340 - 0 - 50 = 2290.
    EXPECT_EQ(list[1].rect, (platform::Rect{0, 2290, 100, 50}));  // the top-left corner
    EXPECT_EQ(list[1].color, platform::kRed);
    EXPECT_EQ(list[2].text, "AD");
    EXPECT_TRUE(list[2].bold);

    Frames(1);
    EXPECT_THAT(Objects(ui.LastDrawList()), ElementsAre("Canvas/Widget"));
}

// The drawn colour is the image's own colour multiplied, channel by channel, by the tint of the
// button's state. White at alpha 0.5 times normalColor at alpha 1 keeps normalColor's red, green
// and blue and gives alpha 0.5.
TEST_F(DrawList, ButtonTintFollowsInteractability) {
    auto& button = MakeButton("Button", MakeCanvas("Canvas"));
    button.colors.normalColor = platform::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    button.Object().GetBehaviour<platform::Image>()->color = platform::Color{1, 1, 1, 0.5f};

    Frames(1);
    EXPECT_EQ(ui.LastDrawList().at(0).color,
              (platform::Color{1.0f, 0.92156863f, 0.015686275f, 0.5f}));

    // The image's alpha still counts in the disabled state, so the tint's own alpha is halved, not
    // replaced.
    button.interactable = false;
    Frames(1);
    EXPECT_EQ(ui.LastDrawList().at(0).color, platform::ColorBlock{}.disabledColor.WithAlpha(
                                                 platform::ColorBlock{}.disabledColor.a * 0.5f));
}

// The walk behind the draw list is kept from frame to frame; each change below must show in the
// very next draw list, and changes to fields alone (a sort order) too.
TEST_F(DrawList, FollowsEveryChangeOfTheSceneFromOneFrameToTheNext) {
    auto& a = MakeCanvas("A", 0);
    auto& one = MakeBox("One", a, {0, 0}, {10, 10});
    auto& oneImage = one.AddBehaviour<platform::Image>();
    auto& two = MakeBox("Two", a, {0, 0}, {10, 10});
    two.AddBehaviour<platform::Image>();
    auto& b = MakeCanvas("B", 1);
    MakeBox("Three", b, {0, 0}, {10, 10}).AddBehaviour<platform::Image>();
    // Null until the "graphic added" step sets it. The nested canvas and destroyed steps use it,
    // so they must stay after that step.
    platform::SceneObject* four = nullptr;
    Frames(1);
    ASSERT_THAT(Objects(ui.LastDrawList()), ElementsAre("A/One", "A/Two", "B/Three"));

    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> drawn;
    };
    // The steps add up, each starting from the scene the earlier ones left. Enabling B again puts
    // it first because its sort order is still -1 from two steps before. Moving or adding a step
    // can change the lists expected after it.
    const Step steps[] = {
        {"deactivated", [&] { two.SetActive(false); }, {"A/One", "B/Three"}},
        {"activated", [&] { two.SetActive(true); }, {"A/One", "A/Two", "B/Three"}},
        {"sort order",
         [&] { b.GetBehaviour<platform::Canvas>()->sortOrder = -1; },
         {"B/Three", "A/One", "A/Two"}},
        {"canvas disabled",
         [&] { b.GetBehaviour<platform::Canvas>()->SetEnabled(false); },
         {"A/One", "A/Two"}},
        {"canvas enabled",
         [&] { b.GetBehaviour<platform::Canvas>()->SetEnabled(true); },
         {"B/Three", "A/One", "A/Two"}},
        {"renamed", [&] { one.SetName("First"); }, {"B/Three", "A/First", "A/Two"}},
        {"re-parented",
         [&] { two.GetTransform().SetParent(&b.GetTransform()); },
         {"B/Three", "B/Two", "A/First"}},
        {"graphic added",
         [&] {
             four = &MakeBox("Four", a, {0, 0}, {10, 10});
             four->AddBehaviour<platform::Image>();
         },
         {"B/Three", "B/Two", "A/First", "A/Four"}},
        {"graphic disabled", [&] { oneImage.SetEnabled(false); }, {"B/Three", "B/Two", "A/Four"}},
        {"nested canvas",
         [&] {
             // A nested canvas is sorted among all canvases by its own order, not drawn with its
             // parent. Inner's -2 comes before B's -1 and A's 0, so Five is drawn first although
             // it lies under A/Four.
             auto& inner = MakeBox("Inner", *four, {0, 0}, {5, 5});
             inner.AddBehaviour<platform::Canvas>().sortOrder = -2;
             MakeBox("Five", inner, {0, 0}, {1, 1}).AddBehaviour<platform::Image>();
         },
         {"A/Four/Inner/Five", "B/Three", "B/Two", "A/Four"}},
        {"destroyed (drawn until its frame ends)",
         [&] { four->Destroy(); },
         {"A/Four/Inner/Five", "B/Three", "B/Two", "A/Four"}},
        {"gone", [] {}, {"B/Three", "B/Two"}},
    };
    // The last step applies nothing and just runs one more frame, in which Four and everything
    // under it leave the list. A then draws nothing at all, because First's image was disabled
    // earlier.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        Frames(1);
        EXPECT_EQ(Objects(ui.LastDrawList()), step.drawn);
    }
}

// A list laid out from nothing: a UiSystem of its own on the same screen, which has never seen
// the interface before.
platform::DrawList FreshList(platform::Engine& engine, const platform::Screen& screen) {
    // The screen is set before the pass because the layout depends on it. The list is returned by
    // value, as this system ends with the function.
    platform::UiSystem fresh(engine);
    fresh.SetScreen(screen);
    fresh.InterfacePass();
    return fresh.LastDrawList();
}

// The list is laid out again only when something it is made of changed; after each change below
// the list must be what a fresh layout gives, in the frame of the change and in the one after.
TEST_F(DrawList, AfterEachChangeIsWhatAFreshLayoutGives) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeBox("Panel", canvas, {10, 10}, {300, 200});
    auto& image = panel.AddBehaviour<platform::Image>();
    auto& label = MakeBox("Label", panel, {5, 5}, {100, 20}).AddBehaviour<platform::Text>();
    label.text = "Coins 10";
    auto& timer = MakeBox("Timer", panel, {120, 5}, {20, 20}).AddBehaviour<platform::Image>();
    timer.fillMethod = platform::FillMethod::Radial360;
    timer.SetFillAmount(0.5f);
    auto& curve = engine.CreateObject("Curve", &panel).AddBehaviour<platform::Line>();
    curve.points = {{0, 0}, {40, 40}};
    auto& button = MakeButton("Button", panel, {150, 5}, {50, 50});
    auto& gone = MakeBox("Gone", panel, {0, 100}, {10, 10});
    gone.AddBehaviour<platform::Image>();
    // Label, Timer, Curve, Button and Gone hang under Panel, so when its widget changes, a child
    // left at an outdated place would also differ from the fresh layout.
    auto& widget = *panel.GetBehaviour<platform::Widget>();
    auto& scaled = MakeCanvas("Scaled", 1);
    MakeBox("Icon", scaled, {0, 0}, {10, 10}).AddBehaviour<platform::Image>();

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    // Some cases go through setters and others just assign a field, such as the colour; both must
    // lead to a new layout. They run in order on one scene, so enabling the graphic has an effect
    // only because the case before disabled it.
    const Case cases[] = {
        {"text", [&] { label.SetText("Coins 20"); }},
        {"colour", [&] { image.color = platform::kRed; }},
        {"graphic disabled", [&] { image.SetEnabled(false); }},
        {"graphic enabled", [&] { image.SetEnabled(true); }},
        {"object deactivated", [&] { label.Object().SetActive(false); }},
        {"object activated", [&] { label.Object().SetActive(true); }},
        {"position", [&] { widget.anchoredPosition += glm::vec2(3, 4); }},
        {"size", [&] { widget.sizeDelta.x += 50; }},
        {"anchors",
         [&] {
             widget.anchorMin = {0.0f, 0.0f};
             widget.anchorMax = {1.0f, 0.5f};
         }},
        {"rotation", [&] { widget.rotationDegrees = 15.0f; }},
        {"fill", [&] { timer.SetFillAmount(0.25f); }},
        {"line point",
         [&] {
             curve.SetPoint(1, {40, 80});
         }},
        {"control not interactable", [&] { button.interactable = false; }},
        {"canvas scale", [&] { scaled.GetBehaviour<platform::Canvas>()->scaleFactor = 2.0f; }},
        {"new child",
         [&] {
             MakeBox("New", panel, {50, 50}, {5, 5}).AddBehaviour<platform::Image>();
         }},
        {"destroyed child",
         [&] {
             // Without the extra frame, the list would still hold Gone and equal the previous one,
             // and the loop's EXPECT_NE would fail.
             gone.Destroy();
             Frames(1);  // still drawn in the frame it is destroyed in
         }},
        {"screen",
         [&] {
             platform::Screen screen = ui.GetScreen();
             screen.width = 720;
             screen.safeArea.width = 720;
             ui.SetScreen(screen);
         }},
    };
    Frames(1);
    // A copy, to compare with after later frames have run. The platform:: prefix is needed because
    // plain DrawList names the fixture here.
    platform::DrawList before = ui.LastDrawList();
    ASSERT_EQ(before, FreshList(engine, ui.GetScreen()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Frames(1);
        const platform::DrawList after = ui.LastDrawList();
        // Shows that the case alters the list at all. Without this, a change with no visible
        // effect would pass the next check even if the old list had simply been kept.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, FreshList(engine, ui.GetScreen()));
        Frames(1);
        EXPECT_EQ(ui.LastDrawList(), after);
        before = after;
    }
}

TEST(Texture, RefusesImpossibleSizesAndIgnoresPixelsOutside) {
    EXPECT_THROW(platform::Texture(-1, 10), std::invalid_argument);
    EXPECT_THROW(platform::Texture(10, platform::Texture::kMaxSide + 1), std::invalid_argument);

    platform::Texture texture(3, 2);
    texture.Fill(platform::kRed);
    texture.SetPixel(2, 1, platform::kGreen);
    texture.SetPixel(3, 0, platform::kGreen);  // outside: ignored
    texture.SetPixel(-1, 0, platform::kGreen);
    // In a 3 by 2 texture x runs from 0 to 2 and y from 0 to 1, so (2, 1) is the far corner.
    // Reading outside gives kClear, neither the red fill nor the green written there.
    EXPECT_EQ(texture.GetPixel(2, 1), platform::kGreen);
    EXPECT_EQ(texture.GetPixel(0, 0), platform::kRed);
    EXPECT_EQ(texture.GetPixel(3, 0), platform::kClear);
}

}  // namespace
