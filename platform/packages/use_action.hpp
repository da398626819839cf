#pragma once
// The first-person player's use action: a ray along the player's view, through the physics
// world, to the first collider within reach; the operation PickUpItem is sent to the object hit
// and to each of its parents (SendOperationUpwards), with the player's object path as the one
// argument for an operation that takes one and none for one that takes none. Usable items are the
// behaviours that register PickUpItem. A wall in front of an item is hit first, so the item
// behind it is not used; an item beyond `reachDistance` is not reached.
//
// Lives on the player's object (or below it); it uses the FirstPersonPlayer above it. With an
// Input system it also uses when `useKey` goes down.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/input/key.hpp"
#include "platform/physics/ray_hit.hpp"

namespace platform {

class SceneObject;

struct UseResult {
    enum class Outcome {
        Used,        // at least one behaviour ran PickUpItem
        NotUsable,   // something was hit, but nothing on it or above it answers PickUpItem
        NothingHit,  // nothing solid within reach
        NoPhysics,   // the engine has no PhysicsWorld to cast the ray in
        NoPlayer,    // no FirstPersonPlayer to look from, or the player is dead or inactive
    };
    Outcome outcome = Outcome::NothingHit;
    SceneObject* hitObject = nullptr;  // the object hit; valid until the end of the frame at most
    float distance = 0.0f;             // from the view to the hit
    int receivers = 0;                 // behaviours that ran PickUpItem
    bool Used() const { return outcome == Outcome::Used; }
};

class UseAction final : public Behaviour {
  public:
    static constexpr std::string_view kOperation = "PickUpItem";

    // Registers the operation Use.
    UseAction();

    // Set in the scene.
    float reachDistance = 2.5f;  // from the view
    std::uint32_t layerMask = kAllLayers;
    Key useKey = Key::E;
    bool useKeyEnabled = true;
    std::string useSound;  // optional, played at the view when something is used

    // Casts and sends as described above. Main thread.
    UseResult Use();

    // Where to look to use `item`: the centre of its first collider (its own or a child's), or
    // its position when it has none.
    static glm::vec3 AimPoint(const SceneObject& item);

    // Raised after a use reached at least one usable behaviour, with the object hit.
    BoundEvent<SceneObject&> onUsed;

    // Main thread, once per frame: uses when `useKey` went down this frame.
    void OnFrame() override;
};

}  // namespace platform
