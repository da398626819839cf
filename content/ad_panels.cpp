/*
 * Builds the covers and dialogues shown around ads, by two routes. RegisterAdPanels only stores
 * builders under names; a builder makes fresh objects at the scene's root when its template is
 * spawned. The Add functions build at once: each makes an inactive child of the controller's scene
 * object, attaches what it shows and then stores its address in the controller's matching field.
 * One field holds one panel, so a second call would replace the first one's address.
 */
#include "content/ad_panels.hpp"

#include "ads/ad_controller.hpp"
#include "ads/ad_counter_panel.hpp"
#include "ads/ads_loading_ui.hpp"
#include "content/ui_parts.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

// Above every screen of the game: these panels stand for the ad about to cover it.
constexpr int kAdPanelSortOrder = 1000;

// A full-screen dimmed canvas with a centred caption.
platform::Text& MakeCover(platform::Engine& engine, platform::SceneObject& object,
                          std::string caption) {
    object.AddBehaviour<platform::Canvas>().sortOrder = kAdPanelSortOrder;
    auto& cover = object.AddBehaviour<platform::Panel>();
    // Black at 80 percent opacity, so the game stays faintly visible; the black screen below uses
    // 1.0 and hides it fully.
    cover.color = platform::Color{0.0f, 0.0f, 0.0f, 0.8f};
    cover.sprite.clear();

    auto& label = engine.CreateObject("Caption", &object);
    label.AddBehaviour<platform::Widget>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 120.0f});
    auto& text = label.AddBehaviour<platform::Text>();
    text.text = std::move(caption);
    text.fontSize = 48;
    text.bold = true;
    text.alignment = platform::TextAlignment::MiddleCenter;
    text.raycastTarget = false;
    // The caller gets the text, not its object, because the counter panels pass it on as their
    // counterText.
    return text;
}

// A dialogue of the rewarded flow: a box at the top centre with its message. It takes no taps,
// so the game goes on under it until it goes by itself.
platform::SceneObject& MakeDialogue(platform::Engine& engine, std::string name,
                                    std::string message) {
    auto& dialogue = engine.CreateObject(std::move(name));
    auto& canvas = dialogue.AddBehaviour<platform::Canvas>();
    canvas.sortOrder = kAdPanelSortOrder;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.matchWidthOrHeight = 0.5f;
    auto& box = engine.CreateObject("Box", &dialogue);
    // Hung from the top centre, 260 units down. The 860 by 120 message leaves a margin of 20 units
    // at the sides and 10 above and below within this 900 by 140 box.
    box.AddBehaviour<platform::Widget>().Place({0.5f, 1.0f}, {0.0f, -260.0f}, {900.0f, 140.0f});
    auto& panel = box.AddBehaviour<platform::Panel>();
    panel.color = platform::Color{0.1f, 0.1f, 0.15f, 0.9f};
    panel.sprite.clear();
    panel.raycastTarget = false;
    auto& label = MakeLabel(engine, box, "Message", std::move(message), {0.5f, 0.5f},
                            {0.0f, 0.0f}, {860.0f, 120.0f}, 40);
    // The message lies over the box, so it has to let taps through as well; with the panel alone
    // switched off, the text could still catch them.
    if (auto* text = label.GetBehaviour<platform::Text>())
        text->raycastTarget = false;
    return dialogue;
}

}  // namespace

void RegisterAdPanels(platform::Engine& engine) {
    // The builders capture nothing and use the engine passed in at the call. Each object is named
    // from the same constant as its template's key, so the two cannot drift apart.
    engine.GetResources().AddTemplate(
        std::string(kInternetNotAvailable), [](platform::Engine& e) -> platform::SceneObject& {
            return MakeDialogue(e, std::string(kInternetNotAvailable),
                                "No internet connection. Connect and try again.");
        });
    engine.GetResources().AddTemplate(
        std::string(kRewardedAdNotAvailable), [](platform::Engine& e) -> platform::SceneObject& {
            return MakeDialogue(e, std::string(kRewardedAdNotAvailable),
                                "No video is available right now. Try again later.");
        });
    engine.GetResources().AddTemplate(
        std::string(kAdsLoadingUI), [](platform::Engine& e) -> platform::SceneObject& {
            auto& overlay = e.CreateObject(std::string(kAdsLoadingUI));
            MakeCover(e, overlay, "Loading Ad...");
            overlay.AddBehaviour<ads::AdsLoadingUI>().duration = 1.0;
            return overlay;
        });
}

platform::SceneObject& AddAdsCounterPanel(ads::AdController& controller) {
    auto& engine = controller.GetEngine();
    auto& panel = engine.CreateObject("AdsCounterPanel", &controller.Object());
    // Inactive before anything is attached: the count-down starts only when a request raises it.
    panel.SetActive(false);
    auto& caption = MakeCover(engine, panel, "");
    auto& counter = panel.AddBehaviour<ads::AdCounterPanel>();
    counter.countdownSeconds = 3;
    counter.counterText = &caption;
    controller.AdsCounterPanel = &panel;
    return panel;
}

// Differs from the ads counter in its length, its caption prefix and the choice it asks for at the
// end; the order of steps is the same, inactive first and the controller's field last.
platform::SceneObject& AddRewardAdsCounter(ads::AdController& controller) {
    auto& engine = controller.GetEngine();
    auto& panel = engine.CreateObject("RewardAdsCounter", &controller.Object());
    panel.SetActive(false);
    auto& caption = MakeCover(engine, panel, "");
    auto& counter = panel.AddBehaviour<ads::AdCounterPanel>();
    // Long enough for most loads of a fresh rewarded ad to come in.
    counter.countdownSeconds = 4;
    counter.counterText = &caption;
    counter.captionPrefix = "Video in ";
    counter.rewardedChoice = true;
    controller.RewardAdsCounter = &panel;
    return panel;
}

platform::SceneObject& AddRewardConfirmationPanel(ads::AdController& controller) {
    auto& engine = controller.GetEngine();
    auto& panel = engine.CreateObject("RewardConfirmationPanel", &controller.Object());
    panel.SetActive(false);
    MakeCover(engine, panel, "Watch a video for your reward?");
    auto& close = MakeButton(engine, panel, "Close", "No thanks", {0.5f, 0.5f}, {0.0f, -160.0f},
                             {360.0f, 100.0f});
    // The operation is given as text, so its spelling must stay equal to the name the controller
    // registers; the argument "true" travels as text too.
    close.onClick.AddSceneAction(controller, "ShowRewardedAdWithOrWithoutConfirmatation", {"true"});
    controller.RewardConfirmationPanel = &panel;
    return panel;
}

platform::SceneObject& AddBlackScreen(ads::AdController& controller) {
    auto& engine = controller.GetEngine();
    auto& screen = engine.CreateObject("BlackScreen", &controller.Object());
    screen.SetActive(false);
    // A bare canvas and panel instead of MakeCover, since the backdrop is opaque and has no
    // caption.
    screen.AddBehaviour<platform::Canvas>().sortOrder = kAdPanelSortOrder;
    auto& cover = screen.AddBehaviour<platform::Panel>();
    cover.color = platform::Color{0.0f, 0.0f, 0.0f, 1.0f};
    cover.sprite.clear();
    controller.BlackScreen = &screen;
    return screen;
}

}  // namespace content
