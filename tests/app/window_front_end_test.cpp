// The window's parts that need no display: the viewport's mapping, the shape meshes, and what
// `checkpoint window` says when there is no display to open.

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/exit_status.hpp"
#include "app/window/ad_stand_in.hpp"
#include "app/window/game_window.hpp"
#include "app/window/shape_mesh.hpp"
#include "app/window/viewport.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;

TEST(WindowViewport, FitsThePhoneScreenCentredAndMapsBothWays) {
    platform::Screen screen;  // 1080 x 2340, upright
    struct Case {
        int width;
        int height;
        platform::Rect area;
    };
    const std::vector<Case> cases = {
        {1080, 2340, {0.0f, 0.0f, 1080.0f, 2340.0f}},
        // A wide window: bars left and right.
        {1280,
         720,
         {(1280.0f - 720.0f * 1080.0f / 2340.0f) * 0.5f, 0.0f, 720.0f * 1080.0f / 2340.0f, 720.0f}},
        // A tall one: bars above and below.
        {540, 2000, {0.0f, (2000.0f - 1170.0f) * 0.5f, 540.0f, 1170.0f}},
    };
    for (const Case& c : cases) {
        const app::Viewport viewport(c.width, c.height, screen);
        EXPECT_NEAR(viewport.Area().x, c.area.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(viewport.Area().y, c.area.y, 1e-3f);
        EXPECT_NEAR(viewport.Area().width, c.area.width, 1e-3f);
        EXPECT_NEAR(viewport.Area().height, c.area.height, 1e-3f);
        // The layout's bottom-left corner is the area's bottom-left pixel; y turns over.
        const glm::vec2 corner = viewport.ToWindow(glm::vec2(0.0f, 0.0f));
        EXPECT_NEAR(corner.x, c.area.x, 1e-3f);
        EXPECT_NEAR(corner.y, c.area.y + c.area.height, 1e-3f);
        const glm::vec2 back = viewport.ToLayout(viewport.ToWindow(glm::vec2(100.0f, 2000.0f)));
        EXPECT_NEAR(back.x, 100.0f, 1e-2f);
        EXPECT_NEAR(back.y, 2000.0f, 1e-2f);
        const platform::Rect r = viewport.ToWindow(platform::Rect{0.0f, 2240.0f, 540.0f, 100.0f});
        EXPECT_NEAR(r.y, c.area.y, 1e-2f);  // the screen's top strip is the area's top
        EXPECT_NEAR(r.width, 540.0f * viewport.Scale(), 1e-2f);
    }
    // A window shrunk to nothing still maps.
    const app::Viewport empty(0, -5, screen);
    EXPECT_GT(empty.Scale(), 0.0f);
}

TEST(WindowShapeMesh, EveryKindIsClosedOverItsIndicesWithUnitNormalsInsideItsBounds) {
    using platform::ShapeKind;
    struct Case {
        ShapeKind kind;
        glm::vec3 half;  // half the extent of the kind's mesh
    };
    for (const Case& c :
         {Case{ShapeKind::Box, glm::vec3(0.5f)}, Case{ShapeKind::Sphere, glm::vec3(0.5f)},
          Case{ShapeKind::Cylinder, glm::vec3(0.5f)}, Case{ShapeKind::Capsule, {0.5f, 1.0f, 0.5f}},
          Case{ShapeKind::Plane, {0.5f, 0.0f, 0.5f}}}) {
        const app::ShapeMesh mesh = app::MakeShapeMesh(c.kind);
        ASSERT_FALSE(mesh.indices.empty()) << platform::ShapeKindName(c.kind);
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        glm::vec3 most(0.0f);
        for (const auto& v : mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << platform::ShapeKindName(c.kind);
            most = glm::max(most, glm::abs(v.position));
        }
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(most[axis], c.half[axis], 1e-4f) << platform::ShapeKindName(c.kind);
        for (auto i : mesh.indices)
            ASSERT_LT(i, mesh.vertices.size());
    }
    // Each kind's size, as the scenes give it, becomes the mesh's scale.
    EXPECT_EQ(app::MeshScale(ShapeKind::Sphere, {0.4f, 9.0f, 9.0f}), glm::vec3(0.4f));
    EXPECT_EQ(app::MeshScale(ShapeKind::Capsule, {0.6f, 1.8f, 0.0f}), glm::vec3(0.6f, 0.9f, 0.6f));
    EXPECT_EQ(app::MeshScale(ShapeKind::Cylinder, {0.6f, 0.3f, 0.0f}), glm::vec3(0.6f, 0.3f, 0.6f));
    EXPECT_EQ(app::MeshScale(ShapeKind::Plane, {80.0f, 0.0f, 40.0f}),
              glm::vec3(80.0f, 1.0f, 40.0f));
}

TEST(WindowAdStandIn, NamesTheFullScreenAdTheSdkHasOpenUntilItCloses) {
    platform::Engine engine;
    EXPECT_EQ(app::AdStandIn::OpenFormats(engine), "");  // no SDK at all
    auto& sdk = engine.AddSystem<platform::AdSdk>(engine);
    sdk.SetFill(platform::AdFormat::Interstitial, true);
    std::shared_ptr<platform::InterstitialAd> ad;
    sdk.LoadInterstitialAd("unit", {}, [&](auto loaded, auto) { ad = std::move(loaded); });
    for (int i = 0; i < 600 && !ad; ++i)
        engine.Advance();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(app::AdStandIn::OpenFormats(engine), "");  // loaded is not on screen
    ad->Show();
    bool opened = false;
    for (int i = 0; i < 600 && !opened; ++i) {
        engine.Advance();
        opened = app::AdStandIn::OpenFormats(engine) == "interstitial";
    }
    EXPECT_TRUE(opened);
    bool closed = false;
    // Open until the user taps its close control, offered once the ad has run its length.
    for (int i = 0; i < 6000 && !closed; ++i) {
        engine.Advance();
        sdk.CloseFullScreenAd();
        closed = app::AdStandIn::OpenFormats(engine).empty();
    }
    EXPECT_TRUE(closed);
}

TEST(WindowCommand, WithoutADisplaySaysSoAndExits2BeforeMakingAnything) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    testing_support::TempFolder folder;
    const auto data = folder / "data";
    const auto result = testing_support::RunCommand(
        {"window", "--data", data.string(), "--trace", (folder / "trace.jsonl").string()});
    EXPECT_EQ(result.status, app::kExitUsage);
    EXPECT_EQ(result.err, std::string(app::GameWindow::kNoDisplayMessage) + "\n");
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_FALSE(std::filesystem::exists(folder / "trace.jsonl"));
}

TEST(WindowCommand, RefusesScreenshotTimesThatAreNoSeconds) {
    for (const std::string bad : {"-1", "soon", "", "nan", "1e999"}) {
        const auto result =
            testing_support::RunCommand({"window", "--screenshot-at", bad, "shot.png"});
        EXPECT_EQ(result.status, app::kExitUsage) << bad;
        EXPECT_THAT(result.err, HasSubstr("--screenshot-at")) << bad;
    }
    // A time without its file is a usage error of the command line itself.
    EXPECT_EQ(testing_support::RunCommand({"window", "--screenshot-at", "3"}).status,
              app::kExitUsage);
}

}  // namespace
