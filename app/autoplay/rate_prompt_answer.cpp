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

// The centre of what the screen shows of `object`, when it shows anything.
std::optional<glm::vec2> CentreOnScreen(const platform::DrawList& list, std::string_view object) {
    for (const auto& item : list)
        if (item.object == object)
            return item.rect.Center();
    return std::nullopt;
}

}  // namespace

void RatePromptAnswer::Update(platform::Engine& engine) {
    shown_ = false;
    if (step_ == Step::Done || engine.CurrentScene() != kMenuScene)
        return;
    auto* ui = engine.GetSystem<platform::UiSystem>();
    if (!ui)
        return;
    const auto& list = ui->LastDrawList();
    shown_ = CentreOnScreen(list, kDialog).has_value();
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
