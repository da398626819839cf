/*
 * Wires moments of the scene to named operations of the UiManager: a prisoner's seat calls its
 * operation through an EnableEvent when it is shown, and the hand-over button calls one when
 * clicked. Everything is looked up in the built scene, so the HUD, the seats and the button have
 * to exist first. Without the HUD nothing is bound; a missing seat costs only its own binding.
 */
#include "content/story_milestones.hpp"

#include <string>

#include "content/enable_event.hpp"
#include "game/session/ui_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"

namespace content {

namespace {

struct SeatMilestone {
    const char* seat;       // the prisoner's seat in the van, shown at the arrest
    const char* operation;  // UiManager's
};
constexpr SeatMilestone kSeatMilestones[] = {
    {"PoliceVan/Prisoners/Prisoner1", "ArrestNpc01"},
    {"PoliceVan/Prisoners/Prisoner2", "ArrestNpc02"},
};
constexpr const char* kHandOver = "FinalCutScene/TransferPrisoners";

}  // namespace

void BindStoryMilestones(platform::Engine& engine) {
    auto* ui = engine.FindBehaviour<game::UiManager>(true);
    if (!ui) {
        engine.GetLog().Error("the story milestones need the gameplay HUD: build it first");
        return;
    }
    for (const auto& milestone : kSeatMilestones) {
        auto* seat = engine.FindByPath(milestone.seat);
        if (!seat) {
            engine.GetLog().Error(std::string("no prisoner's seat at '") + milestone.seat +
                                  "': place the police van first");
            continue;
        }
        seat->AddBehaviour<EnableEvent>().onEnabled.AddSceneAction(*ui, milestone.operation);
    }
    auto* handOver = engine.FindByPath(kHandOver);
    // One null test below covers both a missing object and an object that carries no Button.
    auto* button = handOver ? handOver->GetBehaviour<platform::Button>() : nullptr;
    if (!button) {
        engine.GetLog().Error(std::string("no hand-over control at '") + kHandOver +
                              "': place the labour camp first");
        return;
    }
    button->onClick.AddSceneAction(*ui, "TransferPrisonersToLabourCamp");
}

}  // namespace content
