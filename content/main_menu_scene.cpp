/*
 * Builds the main menu in code: one object carries the menu's behaviours, and one canvas carries
 * the picture, the buttons and two full-screen panels. The buttons made here call named operations
 * on the menu behaviour, apart from Privacy, which runs a small function. Build order matters: the
 * behaviours come first because the buttons bind to them, the panels come after the buttons they
 * have to cover, and the second behaviour's bindings come last because they find buttons by path.
 */
#include "content/main_menu_scene.hpp"

#include "ads/ad_controller.hpp"
#include "content/cross_promotions.hpp"
#include "content/menu_manager_controls.hpp"
#include "content/menu_shop.hpp"
#include "content/rate_dialog.hpp"
#include "content/ui_parts.hpp"
#include "game/session/menu_manager_1.hpp"
#include "game/session/scene_loader.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kMainButton{480.0f, 120.0f};
constexpr glm::vec2 kSmallButton{320.0f, 100.0f};

}  // namespace

void BuildMainMenuScene(platform::Engine& engine) {
    auto& root = engine.CreateObject("SceneLoader");
    auto& menu = root.AddBehaviour<game::sceneLoader>();
    auto& manager = root.AddBehaviour<game::MenuManager_1>();
    root.AddBehaviour<RatePromptOnMenu>();

    auto& canvas = MakeCanvas(engine, "MenuCanvas");
    auto& background = engine.CreateObject("Background", &canvas);
    background.AddBehaviour<platform::Widget>();
    auto& picture = background.AddBehaviour<platform::Image>();
    picture.sprite = "MenuBackground";
    // The picture is scenery behind the buttons, so it is kept from taking taps.
    picture.raycastTarget = false;
    MakeLabel(engine, canvas, "Title", "CHECKPOINT", {0.5f, 1.0f}, {0.0f, -160.0f},
              {1400.0f, 160.0f}, 96);

    // Play and Continue share this operation; the action that BindMenuManagerControls adds to each
    // is what differs. The main buttons are 120 high and stand 150 apart (120, -30, -180), which
    // leaves a gap of 30.
    MakeButton(engine, canvas, "Play", "PLAY", kCentre, {0.0f, 120.0f}, kMainButton)
        .onClick.AddSceneAction(menu, "ContinueGame");
    MakeButton(engine, canvas, "Continue", "CONTINUE", kCentre, {0.0f, -30.0f}, kMainButton)
        .onClick.AddSceneAction(menu, "ContinueGame");
    auto& newGame =
        MakeButton(engine, canvas, "NewGame", "NEW GAME", kCentre, {0.0f, -180.0f}, kMainButton);
    // Actions run in the order they are added, so the saved game is cleared before the new one
    // starts; keep these two in this order.
    newGame.onClick.AddSceneAction(menu, "ClearSaved");
    newGame.onClick.AddSceneAction(menu, "StartNewGame");

    MakeButton(engine, canvas, "MoreGames", "MORE GAMES", {0.0f, 0.0f}, {220.0f, 90.0f},
               kSmallButton)
        .onClick.AddSceneAction(menu, "MoreGames");
    MakeButton(engine, canvas, "RateUs", "RATE US", {0.0f, 0.0f}, {580.0f, 90.0f}, kSmallButton)
        .onClick.AddSceneAction(menu, "RateUs");
    // The controller lives in another scene: looked up at the tap, not bound to an object here.
    MakeButton(engine, canvas, "Privacy", "PRIVACY", {1.0f, 0.0f}, {-220.0f, 90.0f}, kSmallButton)
        .onClick.AddSceneAction([] {
            // Null while no ad controller is live; the tap then does nothing.
            if (auto* controller = ads::LiveAdController())
                controller->OpenPrivacyOptions();
        });
    // Right of the top banner's band.
    MakeButton(engine, canvas, "Exit", "EXIT", {1.0f, 1.0f}, {-140.0f, -90.0f}, kSmallButton)
        .onClick.AddSceneAction(menu, "ExitPanelOn");

    PlaceMenuShopControl(engine, canvas, menu);
    // Under the panels below, which cover the whole menu when they open.
    PlaceMenuPromotions(engine, canvas);

    auto& exitPanel = MakeFullPanel(engine, canvas, "ExitPanel");
    // Above and left of the medium-rectangle banner the panel shows at the bottom right.
    MakeLabel(engine, exitPanel, "Question", "Do you want to quit?", kCentre, {0.0f, 300.0f},
              {1200.0f, 120.0f}, 64);
    MakeButton(engine, exitPanel, "Yes", "YES", kCentre, {-620.0f, -60.0f}, kSmallButton)
        .onClick.AddSceneAction(menu, "ExitGame");
    MakeButton(engine, exitPanel, "No", "NO", kCentre, {-260.0f, -60.0f}, kSmallButton)
        .onClick.AddSceneAction(menu, "OnExitNo");
    // Starts hidden, or it would cover the menu from the start.
    exitPanel.SetActive(false);

    auto& loadingPanel = MakeFullPanel(engine, canvas, "LoadingPanel");
    MakeLabel(engine, loadingPanel, "Label", "Loading...", kCentre, {0.0f, 0.0f}, {800.0f, 120.0f},
              64);
    loadingPanel.SetActive(false);

    // The menu behaviour was added before the panels existed, so its references to them are filled
    // in here.
    menu.exitPanel = &exitPanel;
    menu.loadingPanel = &loadingPanel;
    // Has to follow the making of Play, Continue and Shop: a path not found is logged and left
    // unbound.
    BindMenuManagerControls(engine, manager);
}

}  // namespace content
