// Every control a player needs on the gameplay screen can be tapped when it is shown: in each
// state a player meets, a tap at the centre of every shown, interactable control reaches that
// control through the hit test, unless the state shows a panel that takes the whole screen, which
// then takes those taps itself. The states are rows: later panels join as rows of their own.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/passport_documents.hpp"
#include "content/passports.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/inspection/pick_police_van.hpp"
#include "game/session/day_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/selectable.hpp"
#include "tests/content/gameplay_fixture.hpp"

namespace {

class TapReachability : public testing_support::GameplayFixture {
  public:
    // For the rows' ways into their states.
    using GameplayFixture::engine;
    using GameplayFixture::Frames;
    using GameplayFixture::Run;

    platform::SceneObject& At(const std::string& path) {
        auto* object = engine.FindByPath(path);
        if (!object)
            throw std::runtime_error("no object at " + path);
        return *object;
    }
    void Tap(const std::string& path) { ASSERT_TRUE(platform::Click(engine, At(path)).Clicked()); }

    // Every control shown now: active, enabled and interactable, on an enabled canvas.
    std::vector<platform::SceneObject*> ShownControls() {
        std::vector<platform::SceneObject*> controls;
        for (auto* selectable : engine.FindBehaviours<platform::Selectable>()) {
            auto& object = selectable->Object();
            if (!object.ActiveInHierarchy() || !selectable->Enabled() || !selectable->interactable)
                continue;
            const auto* canvas = object.GetBehaviourInParent<platform::Canvas>();
            if (canvas && canvas->Enabled())
                controls.push_back(&object);
        }
        return controls;
    }
};

struct GameplayState {
    std::string name;
    std::function<void(TapReachability&)> enter;  // from the scene as it starts
    // A panel that takes the whole screen in this state: only the controls on it answer.
    std::string fullScreen;
    // Controls that must be among those shown, so that a row cannot pass by showing nothing.
    std::vector<std::string> expected;
};

void CallVehicle(TapReachability& t) {
    auto* input = t.engine.GetSystem<platform::Input>();
    input->Press(platform::Key::F);
    input->Release(platform::Key::F);
    t.Run(3.0);
}

void UsePapers(TapReachability& t) {
    t.At(std::string(content::kPassportObject))
        .GetBehaviour<content::PassportDocuments>()
        ->PickUpItem();
    t.Frames(1);
}

const std::vector<GameplayState> kStates = {
    {"HudAlone",
     [](TapReachability&) {},
     "",
     {"HUD/PauseButton", "HUD/CoinsForVideo", "HUD/Actions/ShowDocuments", "HUD/Actions/Arrest"}},
    {"VehicleWaitingWithItsDecisionControls",
     CallVehicle,
     "",
     {"Days/Day1/CheckpointControls/Accept", "Days/Day1/CheckpointControls/Reject",
      "HUD/Actions/Arrest"}},
    {"DocumentPrompt",
     [](TapReachability& t) {
         CallVehicle(t);
         UsePapers(t);
     },
     "",
     {"DocumentCanvas/ShowDocumentsButton", "DocumentCanvas/CloseDocumentsButton",
      "Days/Day1/CheckpointControls/Accept", "Days/Day1/CheckpointControls/Reject"}},
    {"DocumentPanel",
     [](TapReachability& t) {
         CallVehicle(t);
         UsePapers(t);
         t.Tap("DocumentCanvas/ShowDocumentsButton");
         t.Frames(1);
     },
     "DocumentCanvas/DocumentPanel",
     // The first day's guided check opens the fields one at a time, from the first.
     {"DocumentCanvas/DocumentPanel/Permit/GrantedTo", "DocumentCanvas/DocumentPanel/BackButton"}},
    {"DocumentPanelOfALaterDay",
     [](TapReachability& t) {
         game::DayManager::instance->SetActiveLevel(1);
         t.Frames(2);
         CallVehicle(t);
         UsePapers(t);
         t.Tap("DocumentCanvas/ShowDocumentsButton");
         t.Frames(1);
     },
     "DocumentCanvas/DocumentPanel",
     {"DocumentCanvas/DocumentPanel/Permit/GrantedTo",
      "DocumentCanvas/DocumentPanel/Passport/PassportNumber",
      "DocumentCanvas/DocumentPanel/BackButton"}},
    {"PausePanel",
     [](TapReachability& t) {
         t.Tap("HUD/PauseButton");
         t.Frames(1);
     },
     "HUD/PausePanel",
     {"HUD/PausePanel/Resume", "HUD/PausePanel/Home", "HUD/PausePanel/Settings"}},
    {"SettingsPanel",
     [](TapReachability& t) {
         t.Tap("HUD/PauseButton");
         t.Tap("HUD/PausePanel/Settings");
         t.Frames(1);
     },
     "HUD/SettingsPanel",
     {"HUD/SettingsPanel/Back"}},
    {"InTheVan",
     [](TapReachability& t) {
         t.At("PoliceVan").GetBehaviour<game::pickPoliceVan>()->PickUpItem();
         t.Frames(2);
     },
     "",
     {"TravelScenario/CloseButton", "HUD/PauseButton", "TravelScenario/ResetVan"}},
    {"CutScene",
     [](TapReachability& t) {
         t.At("PoliceVan").GetBehaviour<game::pickPoliceVan>()->PickUpItem();
         t.Frames(2);
         t.At("FinalCutScene").SetActive(true);
         t.Frames(1);
     },
     "",
     {"FinalCutScene/TransferPrisoners", "FinalCutScene/LeaveVan"}},
};

void PrintTo(const GameplayState& state, std::ostream* os) {
    *os << state.name;
}

class EveryShownControl : public TapReachability,
                          public ::testing::WithParamInterface<GameplayState> {};

TEST_P(EveryShownControl, AnswersATapAtItsCentre) {
    const GameplayState& state = GetParam();
    state.enter(*this);
    const auto controls = ShownControls();
    std::vector<std::string> shown;
    for (auto* control : controls)
        shown.push_back(control->Path());
    for (const auto& path : state.expected)
        EXPECT_NE(std::find(shown.begin(), shown.end(), path), shown.end())
            << path << " is not shown";

    const platform::SceneObject* fullScreen =
        state.fullScreen.empty() ? nullptr : &At(state.fullScreen);
    for (auto* control : controls) {
        const std::string path = control->Path();
        const auto centre = platform::ScreenCentreOf(engine, *control);
        ASSERT_TRUE(centre) << path;
        const platform::SceneObject* reached = platform::TapTargetAt(engine, *centre);
        bool onTheFullScreenPanel = false;
        for (const auto* o = control; o && fullScreen; o = o->Parent())
            onTheFullScreenPanel = onTheFullScreenPanel || o == fullScreen;
        if (fullScreen && !onTheFullScreenPanel) {
            EXPECT_EQ(reached, nullptr) << path << " is under " << state.fullScreen
                                        << ", yet its tap reached " << reached->Path();
        } else {
            EXPECT_EQ(reached, control)
                << path << " is covered by " << (reached ? reached->Path() : "nothing to tap");
        }
    }
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(GameplayStates, EveryShownControl, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return info.param.name; });

}  // namespace
