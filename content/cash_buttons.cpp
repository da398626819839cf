/*
 * Builds one cash panel and ties it to each day's checkpoint. Three buttons and two feedback
 * images share one spot and start inactive; a day's CashVerdict raises the button a decision
 * earns, and a tap hides it and calls GiveCash or TakeCash, which hold the image to show. The days
 * share the panel, while each gets its own verdict on its own controls. The HUD, the passport
 * object and the days are found by path, so they must exist before PlaceCoinsAndCash runs.
 */
#include "content/cash_buttons.hpp"

#include <glm/glm.hpp>

#include "content/cash_verdict.hpp"
#include "content/checkpoint_queue.hpp"
#include "content/gameplay_scene.hpp"
#include "content/passport_documents.hpp"
#include "content/passports.hpp"
#include "content/ui_parts.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/session/coins_display.hpp"
#include "game/session/give_cash.hpp"
#include "game/session/take_cash.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/widget.hpp"

namespace content {

namespace {

// At the top of the screen, below the top banner's band, between the pause button and the coin
// label; one control at a time.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kSpot{0.0f, -200.0f};
constexpr glm::vec2 kSize{460.0f, 100.0f};

platform::SceneObject& FeedbackImage(platform::Engine& engine, platform::SceneObject& panel,
                                     std::string name, std::string caption,
                                     platform::Color colour) {
    auto& object = engine.CreateObject(std::move(name), &panel);
    object.AddBehaviour<platform::Widget>().Place(kTop, kSpot, kSize);
    auto& image = object.AddBehaviour<platform::Image>();
    image.color = colour;
    // An image may still be up when the next button appears in the same place, so it must not
    // catch that button's taps.
    image.raycastTarget = false;
    MakeLabel(engine, object, "Label", std::move(caption), {0.5f, 0.5f}, {0.0f, 0.0f}, kSize, 40);
    object.SetActive(false);
    return object;
}

// The button hides itself when tapped, then pays or fines.
platform::SceneObject& CashButton(platform::Engine& engine, platform::SceneObject& panel,
                                  std::string name, std::string caption, platform::Behaviour& cash,
                                  std::string operation) {
    auto& button =
        MakeButton(engine, panel, std::move(name), std::move(caption), kTop, kSpot, kSize);
    // Hiding comes first so that one decision pays or fines once: after the tap there is no button
    // left to tap again. The action holds a Ref and checks it, since the button is looked up only
    // at the tap.
    button.onClick.AddSceneAction([self = platform::Ref<platform::SceneObject>(button.Object())] {
        if (auto* o = self.Get())
            o->SetActive(false);
    });
    button.onClick.AddSceneAction(cash, std::move(operation));
    button.Object().SetActive(false);
    return button.Object();
}

}  // namespace

// The names must match those given to CashButton below: "Pay" gives "HUD/Cash/Pay".
std::string CashButtonPath(std::string_view button) {
    return std::string(kCashPanel) + "/" + std::string(button);
}

void PlaceCoinsAndCash(platform::Engine& engine) {
    if (auto* label = engine.FindByPath("HUD/CoinLabel"))
        label->AddBehaviour<game::CoinsDisplay>();
    auto* hud = engine.FindByPath("HUD");
    if (!hud) {
        engine.GetLog().Error("the cash buttons need the gameplay HUD: build it first");
        return;
    }
    auto& panel = engine.CreateObject("Cash", hud);
    panel.AddBehaviour<platform::Widget>();
    // Made first, so that a button shown while an image is still up is drawn over it.
    auto& valid = FeedbackImage(engine, panel, "ValidInspection", "GOOD INSPECTION",
                                platform::Color{0.1f, 0.6f, 0.2f, 0.9f});
    auto& invalid = FeedbackImage(engine, panel, "InvalidInspection", "BAD INSPECTION",
                                  platform::Color{0.7f, 0.1f, 0.1f, 0.9f});
    // One GiveCash serves both paying buttons through different operations, so either payment uses
    // the same image.
    auto& give = panel.AddBehaviour<game::GiveCash>();
    give.ValidInspection = &valid;
    auto& take = panel.AddBehaviour<game::TakeCash>();
    take.invalidInspection = &invalid;
    auto& pay = CashButton(engine, panel, "Pay", "COLLECT $100", give, "Press");
    auto& pay200 = CashButton(engine, panel, "Pay200", "COLLECT $200", give, "PressFor200");
    auto& fine = CashButton(engine, panel, "Fine", "PAY FINE $100", take, "Press");

    // A missing passport object does not stop the build: papers stays null, and a verdict then
    // logs a warning at a decision and shows no button.
    auto* papersObject = engine.FindByPath(std::string(kPassportObject));
    auto* papers = papersObject ? papersObject->GetBehaviour<PassportDocuments>() : nullptr;
    for (int day = 0; day < kDayCount; ++day) {
        // Days count from 0 here and from 1 in the scene, so day 0 looks under "Days/Day1/".
        const std::string dayPath = "Days/Day" + std::to_string(day + 1) + "/";
        auto* controls = engine.FindByPath(dayPath + std::string(kCheckpointControls));
        auto* lever = engine.FindByPath(dayPath + "Checkpoint/Lever/HandleTrigger");
        auto* queue = lever ? lever->GetBehaviour<game::TriggerPlayAnimator>() : nullptr;
        if (!controls || !queue) {
            engine.GetLog().Error("the cash buttons found no checkpoint on day " +
                                  std::to_string(day + 1));
            // An incomplete day is left without cash buttons; the others are still bound.
            continue;
        }
        auto& verdict = controls->AddBehaviour<CashVerdict>();
        verdict.queue = queue;
        verdict.papers = papers;
        verdict.payButton = &pay;
        verdict.pay200Button = &pay200;
        verdict.fineButton = &fine;
        const std::pair<const char*, const char*> bindings[] = {{"Accept", "Accepted"},
                                                                {"Reject", "Rejected"}};
        // The pairs tie a control's object name to a verdict operation. A control that is missing,
        // or has no button, is passed over without a log.
        for (const auto& [control, operation] : bindings)
            if (auto* object = controls->GetTransform().Find(control))
                if (auto* button = object->Object().GetBehaviour<platform::Button>())
                    button->onClick.AddSceneAction(verdict, operation);
    }
}

}  // namespace content
