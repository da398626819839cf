/*
 * Taps through the rate prompt in the main menu, with at most one tap tried in an Update. step_
 * moves from Stars to Rate to Done, and only when ClickAt reports a click, so a button that is not
 * drawn yet or a tap that does not land is tried again on the next call. The support panel leads
 * straight to Done from either step.
 */
#include "app/autoplay/rate_prompt_answer.hpp"

#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/engine.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

namespace {

constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kDialog = "RateDialog";
constexpr const char* kTopStar = "RateDialog/Stars/4";
constexpr const char* kRateButton = "RateDialog/Rate";
// On iOS: the support panel over the system's rating sheet, and its OK once loaded.
constexpr const char* kSupportPanel = "RateSupportPanel";
constexpr const char* kSupportOk = "RateSupportPanel/Ok";

// The centre of what the screen shows of `object`, when it shows anything.
std::optional<glm::vec2> CentreOnScreen(const platform::DrawList& list, std::string_view object) {
    for (const auto& item : list)
        if (item.object == object)
            return item.rect.Center();
    return std::nullopt;
}

}  // namespace

void RatePromptAnswer::Update(platform::Engine& engine) {
    // Cleared before the early returns, so that DialogShown does not keep an old answer once the
    // menu is left or the step is Done.
    shown_ = false;
    if (step_ == Step::Done || engine.CurrentScene() != kMenuScene)
        return;
    auto* ui = engine.GetSystem<platform::UiSystem>();
    if (!ui)
        return;
    const auto& list = ui->LastDrawList();
    shown_ = CentreOnScreen(list, kDialog).has_value();
    // The panel counts only while the star dialog itself is not drawn; until its OK can be
    // clicked, the step stays as it was.
    if (!shown_ && CentreOnScreen(list, kSupportPanel)) {
        shown_ = true;
        if (const auto ok = CentreOnScreen(list, kSupportOk);
            ok && platform::ClickAt(engine, *ok).Clicked()) {
            narrate_("The system's rating sheet has come up: taps OK to play on");
            step_ = Step::Done;
        }
        return;
    }
    if (!shown_)
        return;
    if (step_ == Step::Stars) {
        if (const auto star = CentreOnScreen(list, kTopStar);
            star && platform::ClickAt(engine, *star).Clicked()) {
            narrate_("The rate prompt is up: gives the game 5 stars");
            step_ = Step::Rate;
        }
        return;
    }
    if (const auto rate = CentreOnScreen(list, kRateButton);
        rate && platform::ClickAt(engine, *rate).Clicked()) {
        narrate_("Taps Rate: the game is rated");
        step_ = Step::Done;
    }
}

}  // namespace app
