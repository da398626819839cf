#include "content/gameplay_hud.hpp"

#include <utility>

#include <glm/glm.hpp>

#include "content/ui_parts.hpp"
#include "game/session/ui_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kMenuButton{480.0f, 120.0f};
// The pause and settings panels' controls: a column at a quarter of the width, clear of the
// medium-rectangle banner at the bottom right.
constexpr glm::vec2 kPanelColumn{0.25f, 0.5f};
constexpr glm::vec2 kActionButton{400.0f, 100.0f};

// One row per action button. The name serves twice: as the object's name under HUD/Actions and as
// the last part of the path that finds it again.
struct ActionButtonInfo {
    HudAction action;
    const char* name;
    const char* caption;
    const char* operation;  // UiManager's
};

constexpr ActionButtonInfo kActionButtons[] = {
    {.action = HudAction::ShowDocuments,
     .name = "ShowDocuments",
     .caption = "DOCUMENTS",
     .operation = "ShowDocumentButtonAd"},
    {.action = HudAction::Arrest,
     .name = "Arrest",
     .caption = "ARREST",
     .operation = "ArrestButtonAd"},
    {.action = HudAction::TransferVan,
     .name = "TransferVan",
     .caption = "TO THE VAN",
     .operation = "TransferVanButtonAd"},
    {.action = HudAction::TransferPrisoners,
     .name = "TransferPrisoners",
     .caption = "TO THE CAMP",
     .operation = "TransferPrisonerButtonAd"},
    {.action = HudAction::BuyWeapon,
     .name = "BuyWeapon",
     .caption = "BUY WEAPON",
     .operation = "BuyWeaponButtonAd"},
    {.action = HudAction::TransferContraband,
     .name = "TransferContraband",
     .caption = "CONTRABAND",
     .operation = "TransferContrabandButtonAd"},
};

const ActionButtonInfo& Info(HudAction action) {
    for (const auto& info : kActionButtons)
        if (info.action == action)
            return info;
    // Keeps the returned reference valid for an action without a row. Such an action would resolve
    // to the ShowDocuments button, so a new HudAction needs its own row.
    return kActionButtons[0];
}

// The click action keeps a Ref and asks it for the object on each click, so a click does nothing
// when Get returns null.
void SetActiveOnClick(platform::Button& button, platform::SceneObject& object, bool active) {
    button.onClick.AddSceneAction([target = platform::Ref<platform::SceneObject>(object), active] {
        if (auto* o = target.Get())
            o->SetActive(active);
    });
}

}  // namespace

std::string CoinsForVideoPath() {
    return std::string("HUD/") + std::string(kCoinsForVideoName);
}

std::string HudActionPath(HudAction action) {
    return std::string("HUD/Actions/") + Info(action).name;
}

game::UiManager& BuildGameplayHud(platform::Engine& engine) {
    // On a root of its own, so that hiding the HUD never ends the routine that loads the menu.
    auto& ui = engine.CreateObject("UiManager").AddBehaviour<game::UiManager>();

    auto& canvas = MakeCanvas(engine, "HUD", 10);
    auto& pause = MakeButton(engine, canvas, "PauseButton", "PAUSE", {0.0f, 1.0f}, {150.0f, -90.0f},
                             {240.0f, 110.0f});
    // A caption followed by "$": the coin display keeps the caption and writes the balance.
    // Right of the top banner's band.
    MakeLabel(engine, canvas, "CoinLabel", "Coins $0", {1.0f, 1.0f}, {-40.0f, -90.0f},
              {420.0f, 100.0f}, 56);
    // Bound by the gameplay scene to the day manager, which owns the rewarded-coins offer. Above
    // the column of action buttons, below the coin label.
    MakeButton(engine, canvas, std::string(kCoinsForVideoName), "+10 COINS (VIDEO)", {1.0f, 1.0f},
               {-240.0f, -195.0f}, {420.0f, 100.0f});

    auto& actions = engine.CreateObject("Actions", &canvas);
    actions.AddBehaviour<platform::Widget>();
    float y = 80.0f;
    for (const auto& info : kActionButtons) {
        MakeButton(engine, actions, info.name, info.caption, {1.0f, 0.0f}, {-240.0f, y},
                   kActionButton)
            .onClick.AddSceneAction(ui, info.operation);
        y += 120.0f;
    }

    // The pause and settings panels cover every other screen of the gameplay, the document
    // panel's included, for the eye and for taps.
    constexpr int kOverEverything = 20;
    auto& pausePanel = MakeFullPanel(engine, canvas, "PausePanel");
    pausePanel.AddBehaviour<platform::Canvas>().sortOrder = kOverEverything;
    MakeLabel(engine, pausePanel, "Title", "PAUSED", kCentre, {0.0f, 300.0f}, {1000.0f, 140.0f},
              96);
    auto& resume = MakeButton(engine, pausePanel, "Resume", "RESUME", kPanelColumn, {0.0f, 120.0f},
                              kMenuButton);
    auto& home =
        MakeButton(engine, pausePanel, "Home", "HOME", kPanelColumn, {0.0f, -30.0f}, kMenuButton);
    auto& settings = MakeButton(engine, pausePanel, "Settings", "SETTINGS", kPanelColumn,
                                {0.0f, -180.0f}, kMenuButton);
    pausePanel.SetActive(false);

    auto& settingsPanel = MakeFullPanel(engine, canvas, "SettingsPanel");
    settingsPanel.AddBehaviour<platform::Canvas>().sortOrder = kOverEverything;
    MakeLabel(engine, settingsPanel, "Title", "SETTINGS", kCentre, {0.0f, 300.0f},
              {1000.0f, 140.0f}, 96);
    // Between the pause panel's Settings and the cut scene's skip control under it, so that a
    // tap meant for either lands on the panel's backdrop, not on Back.
    auto& back = MakeButton(engine, settingsPanel, "Back", "BACK", kPanelColumn, {0.0f, -255.0f},
                            kMenuButton);
    settingsPanel.SetActive(false);

    // Last, so that it covers every other control while the menu loads.
    auto& loading = MakeFullPanel(engine, canvas, "HomeLoading");
    MakeLabel(engine, loading, "Label", "Loading...", kCentre, {0.0f, 0.0f}, {800.0f, 120.0f}, 64);
    loading.SetActive(false);
    ui.loadingPanel = &loading;

    // onClickPauseBtn writes time scale 1, so the pause has to come after it.
    pause.onClick.AddSceneAction(ui, "onClickPauseBtn");
    pause.onClick.AddSceneAction(ui, "Setting_Press", {"Pause"});
    SetActiveOnClick(pause, pausePanel, true);

    resume.onClick.AddSceneAction(ui, "onClickResumeBtn");
    resume.onClick.AddSceneAction(ui, "Setting_Press", {"Play"});
    SetActiveOnClick(resume, pausePanel, false);

    home.onClick.AddSceneAction(ui, "Setting_Press", {"Home"});
    home.onClick.AddSceneAction(ui, "onClickHomeBtn");

    settings.onClick.AddSceneAction(ui, "Setting_Press", {"Setting"});
    SetActiveOnClick(settings, settingsPanel, true);
    SetActiveOnClick(back, settingsPanel, false);
    return ui;
}

platform::Button* HudActionButton(platform::Engine& engine, HudAction action) {
    const std::string path = HudActionPath(action);
    if (auto* object = engine.FindByPath(path))
        if (auto* button = object->GetBehaviour<platform::Button>())
            return button;
    // Reached both when nothing is found at the path and when the object there has no Button.
    engine.GetLog().Error("no HUD button at '" + path +
                          "': build the gameplay HUD (BuildGameplayHud) first");
    return nullptr;
}

// Appends, so the new operation follows those already on the button, and a second call with the
// same operation adds it again.
bool AddHudAction(platform::Engine& engine, HudAction action, platform::Behaviour& target,
                  std::string operation, std::vector<std::string> arguments) {
    auto* button = HudActionButton(engine, action);
    if (!button)
        return false;
    button->onClick.AddSceneAction(target, std::move(operation), std::move(arguments));
    return true;
}

}  // namespace content
