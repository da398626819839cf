/*
 * Offers one operation, callable by name, that overwrites its object's tag with "Untagged".
 */
#include "game/session/tag_changer.hpp"

#include "platform/engine/scene_object.hpp"

namespace game {

tagChanger::tagChanger() {
    RegisterOperation("ChangeTag", &tagChanger::ChangeTag);
}

void tagChanger::ChangeTag() {
    Object().SetTag("Untagged");
}

}  // namespace game
