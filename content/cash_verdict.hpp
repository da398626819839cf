#pragma once
// One day's judge of the checkpoint decisions: when the day's accept or reject control is pressed
// while a vehicle waits at the stop point, it shows the cash button that the decision earns (see
// cash_buttons.hpp), judged by the papers on the counter, which are the waiting vehicle's.

#include <cstdint>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {
class TriggerPlayAnimator;
}

namespace content {

class PassportDocuments;

class CashVerdict : public platform::Behaviour {
  public:
    // Registers Accepted and Rejected (bound to the day's controls).
    CashVerdict();

    // Set in the scene.
    platform::Ref<game::TriggerPlayAnimator> queue;
    platform::Ref<PassportDocuments> papers;
    platform::Ref<platform::SceneObject> payButton;
    platform::Ref<platform::SceneObject> pay200Button;
    platform::Ref<platform::SceneObject> fineButton;

    // Notes which vehicle waits at the stop point (the decision's controls run their own actions
    // first and may already have sent it on).
    void OnFrame() override;

    void Accepted();
    void Rejected();

  private:
    void Judge(bool accepted);

    std::int32_t waiting_ = -1;  // the vehicle at the stop point last frame, or -1
    std::int32_t judged_ = -1;   // the last vehicle a button was shown for
};

}  // namespace content
