#pragma once
// Base of the behaviours the first-person player uses: documents, the police van, the guide book,
// the notebook's objects. It answers the player package's use action and holds, in one place, what
// every such item does the same way.
//
//   class Lantern : public game::UsableItem {
//     public:
//       void OnStart() override { user = LookUpPlayer(); }     // the items that need the player
//       void PickUpItem() override {
//           ...                                                // what this item does
//           PlayItemSound(pickupSound);
//           RemoveIfUsedUp();                                  // removeOnUse
//       }
//   };
//
// The use action (platform::UseAction) casts a ray and sends the operation "PickUpItem" to the
// object hit and up its parents, with the player's object path as argument; a UsableItem registers
// that operation and ignores the argument, so bound controls and the console's `call` reach it too.

#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class FirstPersonPlayer;
class SceneObject;
}  // namespace platform

namespace game {

// The player as the items find it before their first frame.
struct ItemUser {
    platform::Ref<platform::SceneObject> playerObj;      // the player's scene object
    platform::Ref<platform::FirstPersonPlayer> officer;  // its first-person player
    // The player was found and is still there.
    explicit operator bool() const;
};

class UsableItem : public platform::Behaviour {
  public:
    static constexpr std::string_view kUseOperation = "PickUpItem";

    // Registers the operation PickUpItem, taking no argument or one (the user, ignored). The
    // operation does nothing on an item that already removed itself this frame, so that a second
    // use before the end of the frame neither repeats the effect nor its sounds.
    UsableItem();

    // Set in the scene. After use, RemoveIfUsedUp frees what is stuck in the item and destroys
    // its scene object. A scene that binds a control (a close button) to the item sets it false.
    bool removeOnUse = true;

    // The use action's answer. Main thread: from the use action, a bound control or the console's
    // `call`, never from another thread. May change the scene freely; destroying goes through the
    // end of the frame.
    virtual void PickUpItem() = 0;

    // Asked to destroy itself (by RemoveIfUsedUp or otherwise): uses are ignored from then on.
    bool UsedUp() const { return IsBeingDestroyed() || IsDestroyed(); }

  protected:
    // Main camera -> its camera control -> the control's player object -> the first-person player
    // on it; then tells the physics world to ignore collisions between this item's own collider
    // (the first collider on its object) and the player's walking capsule, so that the item never
    // blocks the player. Call from OnStart. A missing link is a logged warning and an empty
    // result; no physics world, no collider or no capsule just skips the ignore.
    ItemUser LookUpPlayer();

    // Plays an optional clip (empty: nothing) once at the item's position with the usable items'
    // settings: volume 0.75, spatial blend 1, pitch 1, distances 1 to 500. Outlives the item.
    void PlayItemSound(std::string_view clip) const;

    // Just before the item destroys itself: the decals among its children (inactive ones too) go
    // back to the package's object pool, their holders deactivated; the arrows among them are
    // detached to the top of the scene, made non-kinematic with a solid collider, tagged "Usable"
    // and set falling. Returns the number of arrows let go (an item may show something per arrow).
    virtual int FreePooledObjects();

    // With removeOnUse: FreePooledObjects, then destroys the item's scene object (at the end of
    // the frame). Returns whether it did.
    bool RemoveIfUsedUp();
};

}  // namespace game
