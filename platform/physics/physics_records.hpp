#pragma once
// Internal to platform/physics: the Bullet objects behind each collider and rigid body that is in
// a PhysicsWorld. The world owns the records; Collider and RigidBody point at theirs while they
// take part. Nothing outside this folder includes this header.

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider_shape.hpp"
#include "platform/physics/pose_inputs.hpp"

namespace platform {

class Collider;
class PhysicsWorld;
class Transform;
class RigidBody;

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// A world position and rotation without scale: how Bullet places things.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const Pose&) const = default;
    btTransform ToBullet() const {
        return btTransform(platform::ToBullet(rotation), platform::ToBullet(position));
    }
    static Pose FromBullet(const btTransform& t) {
        return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
    }
};

// Marks shapes made here, so that Bullet's process-wide child-pair callbacks can tell them from
// any other shape before reading the user pointer.
inline constexpr int kColliderShapeTag = 0x43484b50;

// The state of the scene when a record was last brought up to date with nothing left to work out:
// while every part reads the same, bringing it up to date again would change nothing.
struct SceneStamp {
    const Transform* root = nullptr;  // the root of the transform's hierarchy, and
    std::uint64_t tree = 0;           // its tree version
    std::uint64_t structure = 0;      // the engine's structure version
    std::uint64_t bodies = 0;         // the world's count of bodies joining and leaving
    // Cleared by whatever the parts above do not show (a collider's shape or kind changing).
    bool valid = false;
};

struct BodyRecord {
    BodyRecord(PhysicsWorld& world, RigidBody& body, std::uint64_t id);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    bool Kinematic() const { return kinematic; }
    // Switches Bullet's body between dynamic and kinematic (out of the world and back in).
    void SetKinematic(bool value);
    // Mass, inertia, freezes, gravity and sleeping thresholds from the RigidBody's settings.
    void ApplySettings();
    // Places the body at `pose` with no motion in between (kinematic bodies get no velocity from
    // it).
    void Teleport(const Pose& pose);

    PhysicsWorld* world;
    RigidBody* body;
    std::uint64_t id;
    std::unique_ptr<btCompoundShape> compound;  // the solid colliders; their shapes are not owned
    std::unique_ptr<btRigidBody> rigid;
    bool kinematic = false;
    bool massDirty = true;  // the compound changed: inertia and bounds need recomputing
    Pose synced;            // the transform's pose when physics and scene last agreed
    // What `synced` was worked out from, while it was last worked out in a sync (else forgotten).
    PoseInputs syncedFrom;
    SceneStamp settled;            // when `synced` was last found current in a sync
    bool wroteMove = false;        // a MovePosition/MoveRotation was applied in the current step
    glm::vec3 stepVelocity{0.0f};  // how it moved into this step's contacts
};

struct ColliderRecord {
    ColliderRecord(PhysicsWorld& world, Collider& collider, std::uint64_t id);
    ~ColliderRecord();
    ColliderRecord(const ColliderRecord&) = delete;
    ColliderRecord& operator=(const ColliderRecord&) = delete;

    PhysicsWorld* world;
    Collider* collider;
    std::uint64_t
        id;  // order of joining the world; a collider that leaves and returns gets a new one
    std::unique_ptr<btCollisionShape> shape;
    ColliderShape builtShape;    // what `shape` was made from
    glm::vec3 builtScale{1.0f};  // and at which (absolute) scale
    // In the query world: every collider, solid or trigger, at its transform's pose.
    std::unique_ptr<btCollisionObject> sensor;
    // In the dynamics world, for a solid collider without a rigid body.
    std::unique_ptr<btCollisionObject> solidStatic;
    BodyRecord* owner = nullptr;  // the rigid body it moves with, nullptr when static
    bool inCompound = false;      // its shape is a child of owner's compound
    btTransform childTransform = btTransform::getIdentity();
    Pose worldPose;       // the sensor's pose as last set
    bool placed = false;  // worldPose has been set at least once
    // The transforms as last seen (PhysicsWorld::NoteMoves), and what was worked out from them
    // with a sync's cache of poses since: each flag is cleared when they change.
    PoseInputs inputs;
    bool poseKnown = false;      // worldPose, from these and placedCentre
    bool scaleKnown = false;     // syncedScale
    bool relativeKnown = false;  // childTransform
    glm::vec3 placedCentre{0.0f};
    // The query world's pass (PhysicsWorld::detection_) before which the sensor last changed.
    std::uint64_t sensorChanged = 0;
    glm::vec3 syncedScale{1.0f};
    // The rigid body it moves with as last looked up, and the state of the scene then.
    BodyRecord* foundOwner = nullptr;
    std::uint64_t ownerStructure = 0;
    std::uint64_t ownerBodies = 0;
    bool ownerFound = false;
    SceneStamp settled;  // when a sync last left nothing to work out
};

}  // namespace platform
