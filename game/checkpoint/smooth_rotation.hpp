#pragma once
// The one-second swing of a door or bonnet: a delayed routine that turns a part's local rotation
// from where it stands towards a target, by spherical interpolation over scaled time.

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {
class SceneObject;
struct Time;
}  // namespace platform

namespace game {

inline constexpr double kSwingSeconds = 1.0;

// The unit vector of a hinge axis numbered X=0, Y=1, Z=2 (anything else reads as Y).
glm::vec3 HingeAxis(int axis);

// Remembers the part's local rotation and the scaled time, then each frame until a second of
// scaled time has passed sets the local rotation to the slerp from there to `target`, and finally
// to `target` exactly; then calls `finished` (if any). Time scale 0 holds it. An unset part turns
// nothing, and a part unloaded meanwhile is left alone, but the routine still takes its second and
// still calls `finished`. Started by the behaviour that owns it; `finished` runs inside the
// routine, on the main thread, and the owner's routines end with its object, so it may use the
// owner. `time` must outlive the routine (it is the engine's).
platform::Routine SwingTowards(const platform::Time& time,
                               platform::Ref<platform::SceneObject> part, glm::quat target,
                               std::function<void()> finished = {});

}  // namespace game
