/*
 * Switches off the scene object it sits on through one bound operation.
 */
#include "game/session/hide_object.hpp"

#include "platform/engine/scene_object.hpp"

namespace game {

HideObject::HideObject() {
    RegisterOperation("Hide", &HideObject::Hide);
}

void HideObject::Hide() {
    Object().SetActive(false);
}

}  // namespace game
