/*
 * Carries a use from the registered operation to the derived item's PickUpItem, and gives such
 * items shared steps for finding the player, playing a sound and removing themselves. Destruction
 * waits for the end of the frame, so UsedUp links these steps: it shuts the operation and keeps
 * RemoveIfUsedUp from acting twice.
 */
#include "game/inspection/usable_item.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/pooled_objects.hpp"
#include "platform/packages/positional_sound.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace game {

ItemUser::operator bool() const {
    return officer.Get() != nullptr;
}

UsableItem::UsableItem() {
    RegisterField("removeOnUse", &UsableItem::removeOnUse);
    RegisterOperation(std::string(kUseOperation), {"[text]"}, [this](platform::OperationArgs args) {
        if (args.size() > 1)
            throw platform::BadOperationArgs("expected at most one argument (the user)");
        // Guards only this route: a direct call of PickUpItem does not pass through here.
        if (UsedUp())
            return;
        PickUpItem();
    });
}

ItemUser UsableItem::LookUpPlayer() {
    ItemUser user;
    platform::FirstPersonPlayer* officer =
        platform::FirstPersonPlayer::FindThroughMainCamera(GetEngine());
    if (!officer) {
        LogWarning(TypeName() + " of '" + Object().Path() +
                   "': no player found through the main camera");
        return user;
    }
    user.officer = officer;
    user.playerObj = &officer->Object();

    auto* world = GetEngine().GetSystem<platform::PhysicsWorld>();
    auto* own = Object().GetBehaviour<platform::Collider>();
    auto* capsule = officer->Capsule();
    if (world && own && capsule)
        world->IgnoreCollision(*own, *capsule);
    return user;
}

void UsableItem::PlayItemSound(std::string_view clip) const {
    platform::PositionalSound::PlayAt(GetEngine(), clip, GetTransform().Position(),
                                      platform::kUsableItemSound);
}

int UsableItem::FreePooledObjects() {
    return platform::FreePooledObjects(Object());
}

bool UsableItem::RemoveIfUsedUp() {
    // False also when something else already asked for the destruction, so a caller can tell its
    // own removal apart.
    if (!removeOnUse || UsedUp())
        return false;
    // Has to precede Destroy, since children still attached go with the object. The call is
    // virtual, so a derived item's override runs here too.
    FreePooledObjects();
    Object().Destroy();
    return true;
}

}  // namespace game
