/*
 * Names the light kinds, makes a light's switch, intensity and settings reachable by name, and
 * decides whether it counts as lit.
 */
#include "platform/render/light.hpp"

#include "platform/engine/scene_object.hpp"

namespace platform {

std::string_view LightKindName(LightKind kind) {
    switch (kind) {
        case LightKind::Directional:
            return "directional";
        case LightKind::Point:
            return "point";
        case LightKind::Spot:
            return "spot";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

Light::Light() {
    RegisterOperation("SetEnabled", &Behaviour::SetEnabled);
    RegisterOperation("SetIntensity", &Light::SetIntensity);
    RegisterField("kind", &Light::kind);
    RegisterField("colour", &Light::colour);
    RegisterField("intensity", &Light::intensity);
    RegisterField("range", &Light::range);
    RegisterField("spotAngle", &Light::spotAngle);
}

bool Light::IsLit() const {
    // The enabled flag alone is not enough: an enabled light on an inactive object is not lit.
    return Enabled() && Object().ActiveInHierarchy() && !IsBeingDestroyed();
}

}  // namespace platform
