/*
 * Compares the entering object's tag, then logs the line and runs the scene's actions.
 */
#include "content/volume_event.hpp"

#include "platform/physics/collider.hpp"

namespace content {

void VolumeEvent::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != tagToDetect)
        return;
    if (!line.empty())
        LogInfo(line);
    onEntered.Invoke();
}

}  // namespace content
