// The game in a real window under Xvfb: screenshots along an autoplayed day checked by sampling
// colours where things must be, a person's keys and mouse injected as window events, and the
// command line's screenshots.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "ads/ad_controller.hpp"
#include "app/app.hpp"
#include "app/app_config.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "app/window/game_window.hpp"
#include "app/window/image.hpp"
#include "app/window/sprite_style.hpp"
#include "app/window/window_loop.hpp"
#include "app/window/world_renderer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/player_weapons.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shape.hpp"
#include "platform/services/ad_interstitial.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/started_program.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using app::Image;
using app::Rgb;

constexpr const char* kAccept = "Days/Day1/CheckpointControls/Accept";

Rgb ToRgb(const platform::Color& c) {
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// Which of red, green and blue is strongest.
int Dominant(float r, float g, float b) {
    return r >= g && r >= b ? 0 : (g >= b ? 1 : 2);
}

class WindowPlay : public ::testing::Test {
  protected:
    void Open(bool autoplay) {
        app::AppOptions options;
        options.dataDir = folder_ / "data";
        options.traceFile = folder_ / "trace.jsonl";
        windowOptions_.unpaced = true;
        window_ = std::make_unique<app::GameWindow>(windowOptions_);
        app_ = std::make_unique<app::App>(options, app::AppConfig(), out_);
        if (autoplay)
            app::Autoplayer::Attach(*app_, app::AutoplayOptions{1});
        app_->Start();
        loop_ = std::make_unique<app::WindowLoop>(*app_, *window_, windowOptions_, out_, err_);
    }

    platform::Engine& Engine() { return app_->GetEngine(); }
    double Now() { return Engine().GetTime().realTime; }

    // Frames until `done` holds after one, for at most `seconds` of virtual time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = Now() + seconds;
        while (Now() < end)
            if (!loop_->Frame())
                return false;
            else if (done())
                return true;
        return false;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(loop_->Frame());
    }

    // The frame as it stands, drawn again to be read back.
    Image Shot() {
        window_->Draw(Engine());
        Image image = window_->Capture();
        if (const char* keep = std::getenv("CHECKPOINT_KEEP_SHOTS"))
            app::WritePng(image, std::filesystem::path(keep) / (std::to_string(shots_++) + ".png"));
        return image;
    }
    int shots_ = 0;

    const platform::DrawItem* Item(std::string_view object, platform::DrawKind kind) {
        for (const auto& item : Engine().GetSystem<platform::UiSystem>()->LastDrawList())
            if (item.object == object && item.kind == kind)
                return &item;
        return nullptr;
    }

    // A control's button face: a point inside its left margin, clear of its caption.
    void ExpectButtonAt(const Image& image, std::string_view object) {
        const auto* item = Item(object, platform::DrawKind::Rect);
        ASSERT_NE(item, nullptr) << object << " is not drawn";
        const platform::Rect r = window_->GetViewport().ToWindow(item->rect);
        const Rgb seen = image.At(static_cast<int>(r.x + r.width * 0.08f),
                                  static_cast<int>(r.y + r.height * 0.3f));
        const Rgb expected = ToRgb(app::StyleOfSprite(item->sprite).fill * item->color);
        EXPECT_LE(Distance(seen, expected), 24)
            << object << ": " << Show(seen) << " where its face " << Show(expected) << " is";
    }

    // The sky over the view's top edge and the ground under its bottom edge, left of the top
    // banner's band. The sky is the scene's own at the moment (by day or by night): the blend of
    // its zenith and horizon.
    void ExpectSkyOverGround(const Image& image) {
        const platform::Rect& area = window_->GetViewport().Area();
        const int x = static_cast<int>(area.x + area.width * 0.15f);
        const Rgb sky = image.At(x, static_cast<int>(area.y + 4));
        const Rgb ground = image.At(x, static_cast<int>(area.y + area.height - 4));
        const auto* settings = Engine().GetSystem<platform::RenderSettings>();
        ASSERT_NE(settings, nullptr);
        const glm::vec4 blend = (settings->skybox.zenith + settings->skybox.horizon) * 0.5f;
        const Rgb skyColour = ToRgb({blend.r, blend.g, blend.b, 1.0f});
        EXPECT_LE(Distance(sky, skyColour), 20) << "sky " << Show(sky);
        // By night the two are close in brightness, but the lit grey ground still stands apart
        // from the dark blue sky.
        EXPECT_GT(Distance(ground, skyColour), 25) << "ground " << Show(ground);
    }

    void PushKey(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window_->WindowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushButton(std::uint8_t button, bool down, glm::vec2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window_->WindowId();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushMotion(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_->WindowId();
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    std::vector<nlohmann::json> Trace(std::string_view kind) {
        Engine().GetLog();  // lines are flushed as written
        std::ifstream in(folder_ / "trace.jsonl");
        std::vector<nlohmann::json> records;
        for (std::string line; std::getline(in, line);) {
            auto record = nlohmann::json::parse(line);
            if (record["kind"] == kind)
                records.push_back(std::move(record));
        }
        return records;
    }

    testing_support::TempFolder folder_;
    std::ostringstream out_;
    std::ostringstream err_;
    app::WindowOptions windowOptions_;
    std::unique_ptr<app::GameWindow> window_;
    std::unique_ptr<app::App> app_;
    std::unique_ptr<app::WindowLoop> loop_;
};

TEST_F(WindowPlay, AnAutoplayedDayShowsTheSplashMenuVehicleDocumentsAndPause) {
    Open(true);
    // The splash: its logo in its colour on the splash's background.
    ASSERT_TRUE(RunUntil([&] { return Now() >= 1.0; }, 2.0));
    {
        const Image image = Shot();
        const platform::DrawItem* logo = nullptr;
        for (const auto& item : Engine().GetSystem<platform::UiSystem>()->LastDrawList())
            if (item.sprite == "VexaLogo")
                logo = &item;
        ASSERT_NE(logo, nullptr);
        const glm::vec2 centre = window_->GetViewport().ToWindow(logo->rect).Center();
        const Rgb seen = image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
        EXPECT_GT(seen.r, 180) << Show(seen);
        EXPECT_GT(seen.r, seen.b + 60) << Show(seen);
        const Rgb corner = image.At(4, 4);
        EXPECT_LT(corner.r + corner.g + corner.b, 250) << "splash background " << Show(corner);
    }

    // The menu and its Play control.
    ASSERT_TRUE(RunUntil([&] { return Engine().CurrentScene() == "MainMenu"; }, 30.0));
    RunFrames(5);
    ExpectButtonAt(Shot(), "MenuCanvas/Play");

    // The first vehicle while it waits at the barrier, once the officer looks its way with no
    // panel over the view: its paint in the view, the sky over the ground, the HUD.
    const platform::Shape* paint = nullptr;
    std::optional<glm::vec2> at;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (out_.str().find("waits at the barrier") == std::string::npos ||
                Item("DocumentCanvas/DocumentPanel", platform::DrawKind::Rect) != nullptr)
                return false;
            for (auto* shape : Engine().FindBehaviours<platform::Shape>())
                if (shape->Object().Name() == "Body" && shape->kind == platform::ShapeKind::Box &&
                    shape->Object().Path().rfind("Days/Day1/Checkpoint/Queue/Vehicle1/", 0) == 0)
                    paint = shape;
            if (!paint)
                return false;
            at = app::WorldRenderer::ProjectToWindow(Engine(), window_->GetViewport().Area(),
                                                     paint->Object().GetTransform().Position());
            return at && window_->GetViewport().Contains(*at);
        },
        // The day's start may hold a rewarded video or two (each up to half a minute).
        150.0))
        << "the waiting vehicle never came into view";
    {
        const Image image = Shot();
        ExpectSkyOverGround(image);
        ExpectButtonAt(image, "HUD/PauseButton");
        ExpectButtonAt(image, kAccept);
        const Rgb seen = image.At(static_cast<int>(at->x), static_cast<int>(at->y));
        EXPECT_EQ(Dominant(seen.r, seen.g, seen.b),
                  Dominant(paint->colour.r, paint->colour.g, paint->colour.b))
            << "vehicle " << Show(seen);
    }

    const std::string panel = "DocumentCanvas/DocumentPanel";
    // The document panel: dark over the world, with its fields as buttons.
    // The autoplayer opens the papers once the vehicle has stopped.
    ASSERT_TRUE(RunUntil([&] { return Item(panel, platform::DrawKind::Rect) != nullptr; }, 60.0));
    {
        const Image image = Shot();
        const platform::Rect& area = window_->GetViewport().Area();
        const Rgb dim = image.At(static_cast<int>(area.x + 6), static_cast<int>(area.Center().y));
        EXPECT_LT(dim.r + dim.g + dim.b, 120) << "panel " << Show(dim);
        std::string field;
        for (const auto& item : Engine().GetSystem<platform::UiSystem>()->LastDrawList())
            if (item.object.rfind(panel + "/", 0) == 0 && item.sprite == "Button") {
                field = item.object;
                break;
            }
        ASSERT_FALSE(field.empty());
        ExpectButtonAt(image, field);
    }

    // Escape on an open panel closes it; the pause below wants the panel closed first.
    ASSERT_TRUE(RunUntil([&] { return Item(panel, platform::DrawKind::Rect) == nullptr; }, 60.0));

    // Escape pauses: the pause panel's Resume over the stopped game; Escape again resumes.
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    ASSERT_TRUE(RunUntil([&] { return Engine().TimeScale() == 0.0; }, 1.0));
    // The pause asks for an ad: when one is ready, its count-down and its page cover the panel
    // first, until the autoplayer closes it.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Item("AdController/AdsCounterPanel", platform::DrawKind::Rect) == nullptr &&
                   Item("AdScreen/Ad", platform::DrawKind::Rect) == nullptr;
        },
        60.0));
    RunFrames(2);
    {
        const Image image = Shot();
        ExpectButtonAt(image, "HUD/PausePanel/Resume");
        // The pause panel covers the document canvas's buttons as well as the HUD's.
        for (const char* covered : {"DocumentCanvas/ShowDocumentsButton", "HUD/PauseButton"}) {
            const auto* item = Item(covered, platform::DrawKind::Rect);
            ASSERT_NE(item, nullptr) << covered;
            const platform::Rect r = window_->GetViewport().ToWindow(item->rect);
            const Rgb seen = image.At(static_cast<int>(r.x + r.width * 0.08f),
                                      static_cast<int>(r.y + r.height * 0.3f));
            EXPECT_LT(seen.r + seen.g + seen.b, 90) << covered << " " << Show(seen);
        }
    }
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    EXPECT_TRUE(RunUntil([&] { return Engine().TimeScale() == 1.0; }, 1.0));
}

TEST_F(WindowPlay, KeysAndMouseWalkTurnAndTapAccept) {
    Open(false);
    RunFrames(1);
    Engine().LoadSceneNow("GameplayFinal 1");
    platform::FirstPersonPlayer* officer = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (officer = platform::FirstPersonPlayer::FindThroughMainCamera(Engine())); },
        2.0));
    RunFrames(5);

    // F at the lever calls the first vehicle up.
    PushKey(SDL_SCANCODE_F, true);
    RunFrames(1);
    PushKey(SDL_SCANCODE_F, false);
    RunUntil([] { return false; }, 4.0);

    // Held for one second, W walks the officer forward at his walking speed.
    const glm::vec3 start = officer->Object().GetTransform().Position();
    const glm::vec3 forward = officer->Object().GetTransform().Forward();
    PushKey(SDL_SCANCODE_W, true);
    RunFrames(60);
    PushKey(SDL_SCANCODE_W, false);
    RunFrames(2);
    const glm::vec3 walked = officer->Object().GetTransform().Position() - start;
    const glm::vec2 flat(walked.x, walked.z);
    EXPECT_NEAR(glm::length(flat), officer->walkSpeed * 1.0f, 0.5f);
    EXPECT_GT(glm::dot(glm::normalize(flat), glm::normalize(glm::vec2(forward.x, forward.z))),
              0.95f);

    // The right button held, the mouse turns him: the phone's pixels times his sensitivity.
    const float yaw = officer->Yaw();
    const glm::vec2 middle = window_->GetViewport().Area().Center();
    PushButton(SDL_BUTTON_RIGHT, true, middle);
    RunFrames(1);
    PushMotion(120, 0);
    RunFrames(1);
    PushButton(SDL_BUTTON_RIGHT, false, middle);
    RunFrames(1);
    const float expectedTurn = 120.0f / window_->GetViewport().Scale() * officer->lookSensitivity;
    EXPECT_NEAR(std::remainder(officer->Yaw() - yaw, 360.0f), expectedTurn, 0.5f);

    // A left click on Accept taps it through the hit test, and fires nothing. The accept asks
    // for no ad: a house promotion standing in for a missing one would take the click meant for
    // the world below.
    Engine().GetSystem<platform::RemoteConfigService>()->SetValue("Accepted_Car_Ad_Active", false);
    auto* weapons = officer->Weapons();
    ASSERT_NE(weapons, nullptr);
    ASSERT_TRUE(weapons->GiveWeapon(2));
    const int rounds = weapons->ActiveWeapon()->ammo;
    const auto* accept = Item(kAccept, platform::DrawKind::Rect);
    ASSERT_NE(accept, nullptr);
    const glm::vec2 at = window_->GetViewport().ToWindow(accept->rect).Center();
    PushButton(SDL_BUTTON_LEFT, true, at);
    PushButton(SDL_BUTTON_LEFT, false, at);
    RunFrames(2);
    int clicks = 0;
    for (const auto& record : Trace("ui"))
        clicks += record["object"] == kAccept && record["action"] == "click";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(weapons->ActiveWeapon()->ammo, rounds);

    // Off the interface, a left click is the fire key: one round.
    const platform::Rect& area = window_->GetViewport().Area();
    const glm::vec2 world(area.x + area.width * 0.35f, area.y + area.height * 0.3f);
    ASSERT_EQ(platform::TapTargetAt(Engine(), window_->GetViewport().ToLayout(world)), nullptr);
    PushButton(SDL_BUTTON_LEFT, true, world);
    RunFrames(1);
    PushButton(SDL_BUTTON_LEFT, false, world);
    RunFrames(2);
    EXPECT_EQ(weapons->ActiveWeapon()->ammo, rounds - 1);
}

// `checkpoint window --unpaced --screenshot-at`: the PNG is the window's size; the window closes
// on the signal a desktop sends.
TEST(WindowCommandLine, WritesTheScreenshotAndClosesOnTerminate) {
    testing_support::TempFolder folder;
    const auto shot = folder / "splash.png";
    std::vector<std::string> args = {CHECKPOINT_BINARY, "window", "--unpaced",
                                     "--quiet",         "--data", (folder / "d").string(),
                                     "--screenshot-at", "0.5",    shot.string()};
    const pid_t pid =
        testing_support::StartProgram(args, {.in = {}, .out = "/dev/null", .err = {}});
    ASSERT_GE(pid, 0);
    // The file is complete once the window has gone on past it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(shot) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Image image = app::ReadPng(shot);
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
}

}  // namespace

// An interstitial in the window: after its count-down the ad's page covers the game, labelled as
// a test ad, with its close control once the ad has run its length; a left click on the control
// closes it, and the game shows again.
TEST_F(WindowPlay, AFullScreenAdShowsItsLabelledPageAndClosesOnAClickOnItsControl) {
    Open(false);
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto* controller = ads::LiveAdController();
            return Engine().CurrentScene() == "MainMenu" && controller &&
                   controller->interstitialAd && controller->interstitialAd->CanShowAd();
        },
        40.0));
    RunFrames(2);
    const auto* play = Item("MenuCanvas/Play", platform::DrawKind::Rect);
    ASSERT_NE(play, nullptr);
    const glm::vec2 playAt = window_->GetViewport().ToWindow(play->rect).Center();
    PushButton(SDL_BUTTON_LEFT, true, playAt);
    PushButton(SDL_BUTTON_LEFT, false, playAt);
    ASSERT_TRUE(
        RunUntil([&] { return Item("AdScreen/Ad/Close", platform::DrawKind::Rect); }, 30.0));
    RunFrames(2);
    {
        const Image image = Shot();
        ExpectButtonAt(image, "AdScreen/Ad/Close");
        const platform::Rect& area = window_->GetViewport().Area();
        const Rgb page = image.At(static_cast<int>(area.x + 8), static_cast<int>(area.Center().y));
        EXPECT_LT(page.r + page.g + page.b, 120) << "ad page " << Show(page);
        const auto* label = Item("AdScreen/Ad/Label", platform::DrawKind::Text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "Test ad: interstitial");
        const auto* close = Item("AdScreen/Ad/Close", platform::DrawKind::Rect);
        const glm::vec2 at = window_->GetViewport().ToWindow(close->rect).Center();
        PushButton(SDL_BUTTON_LEFT, true, at);
        PushButton(SDL_BUTTON_LEFT, false, at);
    }
    ASSERT_TRUE(
        RunUntil([&] { return !Item("AdScreen/Ad/Label", platform::DrawKind::Text); }, 2.0));
    const auto lines = Trace("log");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& r) {
        return r["text"] == "Interstitial ad full screen content closed.";
    }));
}
