#pragma once
// Points the player at a target: while shown (the behaviour enabled), a front end draws a marker
// at the target with its distance. Scenes switch it on and off by enabling and disabling it, or
// through Show and Hide.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class SceneObject;

class NavigationMarker final : public Behaviour {
  public:
    // Registers the operations Show, Hide and ClearTarget.
    NavigationMarker();

    // Set in the scene.
    Ref<SceneObject> target;
    // Where distances are measured from: the player found through the main camera when empty,
    // and the marker's own object when there is no such player.
    Ref<SceneObject> origin;
    float arriveDistance = 2.0f;

    void Show() { SetEnabled(true); }
    void Hide() { SetEnabled(false); }
    bool IsShown() const { return IsActiveAndEnabled(); }
    void SetTarget(SceneObject& newTarget);
    void ClearTarget();

    // From the origin to the target, in a straight line; empty without a target.
    std::optional<float> Distance() const;
    // Unit direction from the origin to the target on the ground plane; empty without a target or
    // when the target is straight above or below.
    std::optional<glm::vec3> Direction() const;
    // The distance as a label shows it: "12 m" (rounded to whole units), empty without a target.
    std::string DistanceText() const;
    bool IsReached() const { return reached_; }

    // Raised when the origin comes within arriveDistance of the target while the marker is shown;
    // again only after it has left that distance. Main thread.
    BoundEvent<> onReached;

    // Main thread, once per frame while shown: checks the arrival.
    void OnFrame() override;
    // Showing again checks the arrival afresh.
    void OnEnable() override { reached_ = false; }

  private:
    glm::vec3 OriginPosition() const;

    bool reached_ = false;
};

}  // namespace platform
