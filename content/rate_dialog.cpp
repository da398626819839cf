/*
 * Builds the two rate prompts as templates and opens one of them when asked. RegisterRateDialog
 * must run before a prompt opens, since ReviewDialogOpener spawns by template name.
 * RatePromptOnMenu asks the ad controller for the prompt; the controller's notification reaches
 * the opener, which picks the star dialog or the iOS support panel. The template builders wire the
 * parts together: taps go to a behaviour on the canvas, which is handed the parts it works with.
 */
#include "content/rate_dialog.hpp"

#include <string>

#include "ads/ad_controller.hpp"
#include "ads/inapp_review_manager.hpp"
#include "ads/ios_rate_menu_support_manager.hpp"
#include "ads/native_android_rate_dialog_listener.hpp"
#include "content/ui_parts.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

// Above the game's screens, below the ad panels that stand for an ad covering everything.
constexpr int kRateDialogSortOrder = 900;
// The row is centred by the 2.0 in BuildRateDialog, the middle index of five stars. Another count
// needs that offset changed, and a larger one also a wider row.
constexpr int kStars = 5;
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kStarSize{120.0f, 120.0f};

// A canvas over the whole screen, dimmed, that takes the taps meant for the game under it.
platform::SceneObject& DimmedCanvas(platform::Engine& engine, std::string_view name) {
    auto& canvas = MakeCanvas(engine, std::string(name), kRateDialogSortOrder);
    auto& cover = canvas.AddBehaviour<platform::Panel>();
    cover.color = platform::Color{0.0f, 0.0f, 0.0f, 0.7f};
    cover.sprite.clear();
    return canvas;
}

platform::SceneObject& BuildRateDialog(platform::Engine& engine) {
    auto& dialog = DimmedCanvas(engine, kRateDialog);
    auto& listener = dialog.AddBehaviour<ads::NativeAndroidRateDialogListener>();
    listener.passiveStar = "StarEmpty";
    listener.activeStar = "StarFull";

    auto& title =
        MakeLabel(engine, dialog, "Title", "", kCentre, {0.0f, 260.0f}, {1200.0f, 120.0f}, 64);
    listener.title = title.GetBehaviour<platform::Text>();
    MakeLabel(engine, dialog, "Question", "How many stars would you give it?", kCentre,
              {0.0f, 150.0f}, {1200.0f, 90.0f}, 44);

    auto& stars = engine.CreateObject("Stars", &dialog);
    stars.AddBehaviour<platform::Widget>().Place(kCentre, {0.0f, 0.0f}, {800.0f, 140.0f});
    const platform::Ref<ads::NativeAndroidRateDialogListener> owner(listener);
    for (int place = 0; place < kStars; ++place) {
        auto& star = engine.CreateObject(std::to_string(place), &stars);
        // Centres lie 150 apart: place 0 at x = -300, place 2 at 0, place 4 at 300. With stars 120
        // wide this leaves gaps of 30 and an outer edge at 360, inside the row's 400.
        star.AddBehaviour<platform::Widget>().Place(
            kCentre, {(static_cast<float>(place) - 2.0f) * 150.0f, 0.0f}, kStarSize);
        auto& image = star.AddBehaviour<platform::Image>();
        image.sprite = listener.passiveStar;
        // The handler keeps Refs to the listener and to its own star and tests both on a tap, so a
        // tap does nothing once either is empty.
        const platform::Ref<platform::SceneObject> self(star);
        star.AddBehaviour<platform::Button>().onClick.AddSceneAction([owner, self] {
            if (owner && self)
                owner->starsClicked(*self.Get());
        });
        // Added in place order, so index 3 of the list is the image of the star named "3".
        listener.stars.emplace_back(image);
    }

    auto& finalPanel = engine.CreateObject("FinalPanel", &dialog);
    finalPanel.AddBehaviour<platform::Widget>().Place(kCentre, {0.0f, -130.0f}, {1200.0f, 90.0f});
    MakeLabel(engine, finalPanel, "Label", "Thank you! Would you rate us in the store?", kCentre,
              {0.0f, 0.0f}, {1200.0f, 90.0f}, 40);
    finalPanel.SetActive(false);
    listener.finalPanel = &finalPanel;

    auto& rate =
        MakeButton(engine, dialog, "Rate", "RATE", kCentre, {-200.0f, -260.0f}, {320.0f, 100.0f});
    rate.onClick.AddSceneAction(listener, "rateInStoreClicked");
    listener.rateButton = &rate;
    auto& later =
        MakeButton(engine, dialog, "Later", "LATER", kCentre, {200.0f, -260.0f}, {320.0f, 100.0f});
    later.onClick.AddSceneAction(listener, "laterBtnClicked");
    listener.exitButton = &later;
    return dialog;
}

// While the system's own rating sheet comes up over the game: a dimmed screen that says it is
// loading, then an OK button that lets the game go on.
platform::SceneObject& BuildRateSupportPanel(platform::Engine& engine) {
    auto& panel = DimmedCanvas(engine, kRateSupportPanel);
    auto& support = panel.AddBehaviour<ads::IOSRateMenuSupportManager>();
    support.txt_Loading = &MakeLabel(engine, panel, "Loading", "Loading...", kCentre, {0.0f, 60.0f},
                                     {900.0f, 100.0f});
    auto& ok = MakeButton(engine, panel, "Ok", "OK", kCentre, {0.0f, -120.0f}, {320.0f, 100.0f});
    ok.onClick.AddSceneAction(support, "okButtonCLicked");
    support.txt_Ok = &ok.Object();
    return panel;
}

// A missing Device system counts as not iOS, so the star dialog is then the one that opens.
bool OnIos(platform::Engine& engine) {
    const auto* device = engine.GetSystem<platform::Device>();
    return device && device->Platform() == platform::RuntimePlatform::IOS;
}

}  // namespace

void RegisterRateDialog(platform::Engine& engine) {
    engine.GetResources().AddTemplate(std::string(kRateDialog), BuildRateDialog);
    engine.GetResources().AddTemplate(std::string(kRateSupportPanel), BuildRateSupportPanel);
}

void ReviewDialogOpener::OnEnable() {
    // The lambda holds a plain this, while the notification is a static member of AdController and
    // does not end with this object. OnDisable must therefore remove the handler, with the same
    // owner and the same name.
    ads::AdController::reviewDialogMethod.Subscribe(this, "OpenDialog", [this] { OpenDialog(); });
}

void ReviewDialogOpener::OnDisable() {
    ads::AdController::reviewDialogMethod.Unsubscribe(this, "OpenDialog");
}

void ReviewDialogOpener::OpenDialog() {
    auto& engine = GetEngine();
    if (engine.FindBehaviour<ads::NativeAndroidRateDialogListener>() ||
        engine.FindBehaviour<ads::IOSRateMenuSupportManager>())
        return;
    if (!OnIos(engine)) {
        LogInfo("Rate prompt: the star dialog opens");
        engine.Spawn(kRateDialog);
        return;
    }
    // iOS rates through its own sheet, which never says whether the player rated: the game asks
    // for it and holds still under the support panel until the player taps OK.
    LogInfo("Rate prompt: the system's rating sheet is asked for under the support panel");
    // Spawned before the sheet is asked for, so the game is already covered when the sheet comes
    // up. The panel stays even if no review manager is found, and its OK button is still there to
    // tap.
    engine.Spawn(kRateSupportPanel);
    auto* controller = ads::LiveAdController();
    if (auto* review = controller ? controller->iapInstance.Get() : nullptr)
        review->showRateMenu();
    else
        LogWarning(
            "Rate prompt: no in-app review manager (iapInstance); no rating sheet asked for");
}

void RatePromptOnMenu::OnStart() {
    auto* controller = ads::LiveAdController();
    // With no saved value the default 0 is below 2, so a new game asks for nothing; a value of 1
    // also returns, and 2 is the first that asks.
    if (!controller || GetEngine().Settings().GetInt("CurrentLevel", 0) < kRatePromptAfterDays)
        return;
    controller->PromptRateMenu(false);
}

}  // namespace content
