/*
 * Carries out one use of a scene swap: one object's mesh is hidden, another object is activated,
 * the sounds play, and the item then removes itself unless the player is inside it. PickUpItem
 * depends on OnStart having run, because the removal check compares the item with the player found
 * there. FreePooledObjects extends the base class's release of stuck arrows.
 */
#include "game/inspection/interaction_position_handler.hpp"

#include "game/inspection/item_removal.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/render/shape.hpp"

namespace game {

namespace {

std::string PathOf(const platform::Ref<platform::SceneObject>& object) {
    const auto* o = object.Get();
    return o ? "'" + o->Path() + "'" : "nothing";
}

}  // namespace

InteractionPositionHandler::InteractionPositionHandler() {
    RegisterField("ObjOne", &InteractionPositionHandler::ObjOne);
    RegisterField("ObjTwo", &InteractionPositionHandler::ObjTwo);
    RegisterField("UnpackObj", &InteractionPositionHandler::UnpackObj);
    RegisterField("pickupSound", &InteractionPositionHandler::pickupSound);
    RegisterField("fullSound", &InteractionPositionHandler::fullSound);
}

void InteractionPositionHandler::OnStart() {
    myTransform = &GetTransform();
    const ItemUser user = LookUpPlayer();
    playerObj = user.playerObj;
    OfficerComponent = user.officer;
}

void InteractionPositionHandler::PickUpItem() {
    LogInfo("InteractionPositionHandler of '" + Object().Path() + "': hides " + PathOf(ObjOne) +
            ", shows " + PathOf(ObjTwo));
    // A missing Shape is logged and the swap goes on, so ObjTwo still appears while ObjOne stays
    // visible.
    if (auto* one = ObjOne.Get()) {
        if (auto* shape = one->GetBehaviour<platform::Shape>())
            shape->SetVisible(false);
        else
            LogWarning("InteractionPositionHandler of '" + Object().Path() + "': '" + one->Path() +
                       "' has no Shape to hide");
    }
    if (auto* two = ObjTwo.Get())
        two->SetActive(true);

    PlayItemSound(pickupSound);
    // With no player found CarriesPlayer is false, and the item may be removed.
    if (removeOnUse && CarriesPlayer(Object(), playerObj.Get()))
        LogError("InteractionPositionHandler of '" + Object().Path() +
                 "': not destroying an item the player is inside");
    else
        RemoveIfUsedUp();
    PlayItemSound(fullSound);
}

int InteractionPositionHandler::FreePooledObjects() {
    const int arrows = UsableItem::FreePooledObjects();
    // The same object is activated on each pass: three arrows give three SetActive(true) calls,
    // and zero arrows leave it untouched.
    for (int i = 0; i < arrows; ++i)
        if (auto* unpack = UnpackObj.Get())
            unpack->SetActive(true);
    return arrows;
}

}  // namespace game
