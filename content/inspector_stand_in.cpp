/*
 * Gives an object one operation, StandAt, that moves it at once to the position of another object
 * found by path.
 */
#include "content/inspector_stand_in.hpp"

#include "platform/engine/engine.hpp"

namespace content {

InspectorStandIn::InspectorStandIn() {
    RegisterOperation("StandAt", &InspectorStandIn::StandAt);
}

void InspectorStandIn::StandAt(const std::string& path) {
    const platform::SceneObject* spot = GetEngine().FindByPath(path);
    if (!spot) {
        LogWarning("StandAt: no single object is at '" + path + "'; '" + Object().Name() +
                   "' stays where it is");
        return;
    }
    // Only the position is taken; this object keeps its own rotation.
    GetTransform().SetPosition(spot->GetTransform().Position());
    LogInfo("'" + Object().Name() + "' stands at '" + path + "'");
}

}  // namespace content
