/*
 * Steers a play through its menus by reacting to scene loads. Each recognised scene gets a fresh
 * object carrying a one-shot AutoplayStep, which waits in real time and then calls back into
 * MenuAutoplay to press Play or to quit. Other scenes are left alone. The callbacks hold a plain
 * `this`, so the autoplay must outlive the steps it has scheduled.
 */
#include "app/menu_autoplay.hpp"

#include "app/app.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/click.hpp"

namespace app {

namespace {

// Belongs to the scene it was put in, so a step never runs in a later scene.
class AutoplayStep : public platform::Behaviour {
  public:
    AutoplayStep(double seconds, std::function<void()> step)
        : seconds_(seconds), step_(std::move(step)) {}

    void OnStart() override { StartRoutine(Run()); }

  private:
    platform::Routine Run() {
        // Real time keeps the delay independent of the game's time scale.
        co_await platform::WaitRealSeconds(seconds_);
        step_();
    }

    double seconds_;
    std::function<void()> step_;
};

}  // namespace

MenuAutoplay::MenuAutoplay(App& app) : app_(app) {
    sceneLoaded_ =
        app_.GetEngine().OnSceneLoaded([this](const std::string& name) { SceneLoaded(name); });
}

void MenuAutoplay::SceneLoaded(const std::string& name) {
    if (name == "MainMenu")
        After(kMenuSeconds, [this] { PressPlay(); });
    else if (name == "GameplayFinal 1")
        After(kGameplaySeconds, [this] { EndPlay(); });
}

void MenuAutoplay::After(double seconds, std::function<void()> step) {
    app_.GetEngine()
        .CreateObject("MenuAutoplay")
        .AddBehaviour<AutoplayStep>(seconds, std::move(step));
}

void MenuAutoplay::PressPlay() {
    auto& engine = app_.GetEngine();
    auto* play = engine.FindByPath(kPlayControl);
    // A missing control yields a default result, which leads to the error below; that is why
    // `play` is tested again before `result.message` is used. Either way the play ends instead of
    // waiting at the menu.
    const auto result = play ? platform::Click(engine, *play) : platform::ClickResult{};
    if (result.Clicked()) {
        app_.Narrate("Autoplay presses Play");
        return;
    }
    engine.GetLog().Error(std::string("autoplay cannot press ") + kPlayControl + ": " +
                          (play ? result.message : "the menu has no such control") +
                          "; the play ends");
    engine.Quit();
}

void MenuAutoplay::EndPlay() {
    app_.Narrate("Nothing plays the days yet: the autoplay ends the play");
    app_.GetEngine().Quit();
}

}  // namespace app
