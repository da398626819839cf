/*
 * Handles the use of a food-like item: the notebook entry comes first, then the hunger check, and
 * after it feeding, healing and removal. OnStart must have found the player, since PickUpItem
 * takes hunger and hit points from that reference.
 */
#include "game/inspection/object_interactions_ray.hpp"

#include "game/inspection/notebook_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"

namespace game {

ObjectInteractionsRay::ObjectInteractionsRay() {
    RegisterField("objectTypeTag", &ObjectInteractionsRay::objectTypeTag);
    RegisterField("hungerToRemove", &ObjectInteractionsRay::hungerToRemove);
    RegisterField("healthToRestore", &ObjectInteractionsRay::healthToRestore);
    RegisterField("pickupSound", &ObjectInteractionsRay::pickupSound);
    RegisterField("fullSound", &ObjectInteractionsRay::fullSound);
}

void ObjectInteractionsRay::OnStart() {
    myTransform = &GetTransform();
    const ItemUser user = LookUpPlayer();
    playerObj = user.playerObj;
    OfficerComponent = user.officer;
}

void ObjectInteractionsRay::PickUpItem() {
    LogInfo("Interaction Triggered");
    // Recording precedes the hunger check, so a use by a full player raises the count although the
    // item stays.
    NotebookScript::Instance(GetEngine()).AddItemToNotebook(objectTypeTag);

    platform::FirstPersonPlayer* officer = OfficerComponent.Get();
    if (!officer || !(officer->HungerPoints() > 0.0f) || !officer->UsesHunger()) {
        PlayItemSound(fullSound);
        return;
    }
    const float hunger = officer->HungerPoints();
    // Caps the amount at the present hunger. With hungerToRemove 15, a hunger of 40 loses 15,
    // while a hunger of 10 loses 10 and ends at 0.
    const float eaten = hunger - static_cast<float>(hungerToRemove) > 0.0f
                            ? static_cast<float>(hungerToRemove)
                            : hunger;
    officer->UpdateHunger(-eaten);
    const float hitPoints = officer->HitPoints();
    const float maximum = officer->MaximumHitPoints();
    // Caps healing at the missing hit points. With healthToRestore 5, 98 of 100 gives 2, and full
    // health gives 0.
    const float healed = hitPoints + static_cast<float>(healthToRestore) < maximum
                             ? static_cast<float>(healthToRestore)
                             : maximum - hitPoints;
    officer->HealPlayer(healed, false);
    PlayItemSound(pickupSound);
    RemoveIfUsedUp();
}

}  // namespace game
