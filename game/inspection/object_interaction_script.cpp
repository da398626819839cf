/*
 * Turns a press of E into a ray cast and, when the object hit carries the wanted tag, into a
 * notebook entry and a deactivated object. OnStart looks up the notebook once and OnFrame uses
 * that reference on later key presses, so a missing notebook costs the record but not the
 * interaction.
 */
#include "game/inspection/object_interaction_script.hpp"

#include "game/inspection/notebook_script.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace game {

ObjectInteractionScript::ObjectInteractionScript() {
    RegisterField("objectTypeTag", &ObjectInteractionScript::objectTypeTag);
    RegisterField("interactionDistance", &ObjectInteractionScript::interactionDistance);
}

void ObjectInteractionScript::OnStart() {
    notebookScript = GetEngine().FindBehaviour<NotebookScript>();
    if (!notebookScript)
        LogError("NotebookScript not found in the scene!");
}

void ObjectInteractionScript::OnFrame() {
    auto& engine = GetEngine();
    const auto* input = engine.GetSystem<platform::Input>();
    auto* world = engine.GetSystem<platform::PhysicsWorld>();
    // The ray is cast just in the frame where the key goes down, so holding E does not collect one
    // object after another.
    if (!input || !world || !input->GetKeyDown(platform::Key::E))
        return;

    // From the eyes the ray starts at the player's own body (tagged "Player"), which it looks
    // through, as it does through trigger volumes.
    auto ownBody = [](const platform::Collider& collider) {
        return collider.Object().CompareTag(kPlayerTag);
    };
    const auto hit =
        world->RayCast(GetTransform().Position(), GetTransform().Forward(), interactionDistance,
                       platform::kAllLayers, platform::QueryTriggers::Ignore, ownBody);
    if (!hit || !hit->collider)
        return;
    platform::SceneObject& object = hit->collider->Object();
    lastHit = &object;
    // The single hit decides: an object with another tag ends the attempt, and nothing behind it
    // is tried.
    if (!object.CompareTag(objectTypeTag))
        return;

    LogInfo("Interaction Triggered");
    LogInfo("Object Hit: " + object.Name());
    LogInfo("Object has the correct tag: " + objectTypeTag);
    // The entry is the tag, not the object's name, so three different objects with the tag
    // "InteractiveObject" share one line with the count 3.
    if (NotebookScript* notebook = notebookScript.Get())
        notebook->AddItemToNotebook(objectTypeTag);
    else
        LogWarning("ObjectInteractionScript of '" + Object().Path() + "': no notebook; '" +
                   object.Name() + "' is not recorded");
    object.SetActive(false);
}

}  // namespace game
