#pragma once
// A usable object that swaps two scene objects when used: ObjOne stops being drawn (its Shape is
// hidden; the object, its collider and its children stay active where they are) and ObjTwo is
// activated. Arrests are authored with it (the suspect at the checkpoint gives way to the prisoner
// in the van), and so are transfers (the prisoner in the van gives way to the one in the camp).

#include <string>

#include "game/inspection/usable_item.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class FirstPersonPlayer;
class SceneObject;
class Transform;
}  // namespace platform

namespace game {

class InteractionPositionHandler : public UsableItem {
  public:
    // Registers the public fields, to be read by name.
    InteractionPositionHandler();

    // Set in the scene.
    platform::Ref<platform::SceneObject> ObjOne;  // carries the Shape hidden on use
    platform::Ref<platform::SceneObject> ObjTwo;  // shown on use
    // Shown while the item lets go of the arrows stuck in it, when it removes itself; stays
    // inactive when no arrow is stuck.
    platform::Ref<platform::SceneObject> UnpackObj;
    std::string pickupSound;  // optional
    std::string fullSound;    // optional

    // Hides ObjOne, shows ObjTwo, plays the sounds and, with removeOnUse, removes the item. Main
    // thread, from the use action, a bound control or the console; a second use in the frame the
    // item removed itself does nothing.
    void PickUpItem() override;

    // Before the first frame: finds the player; the item stops blocking the player's capsule.
    void OnStart() override;

  protected:
    // Also shows UnpackObj once for every arrow let go.
    int FreePooledObjects() override;

  private:
    platform::Ref<platform::SceneObject> playerObj;
    platform::Ref<platform::FirstPersonPlayer> OfficerComponent;
    platform::Transform* myTransform = nullptr;
};

}  // namespace game
