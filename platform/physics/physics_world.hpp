#pragma once
// The physics of a scene, on Bullet: an engine system that steps the rigid bodies at the engine's
// fixed step, tells behaviours about trigger volumes and contacts, and answers ray casts.
//
//   engine.AddSystem<platform::PhysicsWorld>(engine);
//   auto* physics = engine.GetSystem<platform::PhysicsWorld>();
//
// Add it before making scene objects: a collider or body enabled while the engine has no
// PhysicsWorld takes no part (it warns) until it is enabled again.
//
// Each PhysicsStep(seconds) is exactly one Bullet step of `seconds`: the engine runs none while
// the time scale is 0, so physics stands still with scaled time. A step, in this order:
//   1. picks up what code changed since the last one: transforms written by code (dynamic bodies
//      are teleported, kinematic ones placed), MovePosition/MoveRotation requests, colliders
//      joining, leaving, changing shape, kind or owner, and scale;
//   2. applies drag, then steps Bullet (gravity, forces, contacts, kinematic motion);
//   3. writes the poses of dynamic bodies, and of kinematic bodies that were moved, back to their
//      transforms;
//   4. finds which colliders touch at the new poses and delivers the events (below).
//
// Events. A pair of colliders touches from the moment their shapes meet. A pair with a trigger
// volume in it raises OnVolumeEnter once, OnVolumeStay every later step while they still touch, and
// OnVolumeExit once when they part. Two solid colliders raise OnContact(const Contact&) once when
// they start touching, if at least one has a dynamic rigid body.
//
// A volume meets bodies, not their parts: the solid colliders of one rigid body form one pair with
// a volume, entered when the first of them touches it and exited when the last one stops, so a
// vehicle of three boxes crossing a line is one enter and one exit. The collider handed to the
// hooks is one of the body's touching colliders (one on the body's own object when there is one,
// so its tag is the body's) and stays the same while it touches. Trigger volumes meeting each
// other, and volumes meeting static colliders, pair collider by collider.
//
// Events are collected and
// delivered after the step, never from inside Bullet, on the main thread, in this order:
//   a. exits of pairs that code ended since the last delivery, in the order they ended;
//   b. the step's enters and contacts, then its stays, then its exits, each by the pair's creation
//      (pairs found in the same step by their colliders' order of joining the world).
// Each event goes to the side of the collider that joined first, then to the other side; a side is
// the behaviours of the collider's object, then of its rigid body's object when that is another,
// in the order they were added, disabled ones included (so that a behaviour can be enabled in
// response), but only while the object is active and not destroyed. The argument is the other
// side's collider.
//
// Code ends a pair at once when a collider is disabled, destroyed, its object deactivated, its kind
// switched (SetTrigger), or the pair ignored (IgnoreCollision): a volume pair whose enter was
// delivered then raises exactly one exit, at the next delivery, on whichever side is still active.
// The other collider passed to that exit is kept alive until the call returns, but it may already
// be destroyed (other.IsDestroyed()) and detached from the scene: its tag and name are still
// there to compare, its behaviours are gone. A pair whose enter had not been delivered yet ends
// silently. Hooks may do anything, including destroying objects and changing colliders; what they
// end is delivered next time.
//
// Contacts are reported once, at the start of touching; a pair counts as touching until the shapes
// are more than about 0.02 units apart, so resting bodies do not report again. Trigger volumes
// count exactly: they part as soon as the shapes no longer overlap or touch.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine_system.hpp"
#include "platform/physics/pair_tracker.hpp"
#include "platform/physics/ray_hit.hpp"

namespace platform {

class Collider;
class Engine;
class RigidBody;
struct BodyRecord;
struct ColliderRecord;
struct SceneStamp;
class PoseCache;
class Transform;

inline constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

class PhysicsWorld final : public EngineSystem {
  public:
    explicit PhysicsWorld(Engine& engine, glm::vec3 gravity = kDefaultGravity);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 Gravity() const { return gravity_; }
    // For every body that uses gravity, from the next step. A non-finite value is refused.
    void SetGravity(glm::vec3 gravity);

    // The first collider along the ray from `origin` in `direction` (need not be unit length)
    // within `maxDistance`, whose object's layer is in `layerMask`; trigger volumes only with
    // QueryTriggers::Include. Sees the scene as its transforms are now. A collider that contains
    // the origin is not hit. A zero or non-finite direction, or a distance that is not positive,
    // hits nothing; distances beyond 100000 are cut to it.
    std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Ignore);
    // The same, leaving out every collider for which `skip` is true (a player's own capsule, say),
    // so that the first other collider along the ray is found, however the ray starts. `skip`
    // runs during the cast and must not change the scene.
    std::optional<RayHit> RayCast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  std::uint32_t layerMask, QueryTriggers triggers,
                                  const std::function<bool(const Collider&)>& skip);

    // Whether the bounds of some collider that RayCast with this mask and `skip` could hit (no
    // trigger volumes) meet the box from `low` to `high`. When none does, no ray that stays inside
    // the box hits anything: a cheap first look before a burst of casts. A non-finite box says
    // true.
    bool AnySolidWithin(glm::vec3 low, glm::vec3 high, std::uint32_t layerMask,
                        const std::function<bool(const Collider&)>& skip);

    // Holds the scene still for a burst of queries: while a batch is alive only its first query
    // picks up the scene's changes, the rest see the scene as that one did. The holder promises
    // that nothing writes a transform or changes a collider or body until the batch ends (a cast
    // that goes on past what it passes through, say). Batches nest; main thread only.
    class [[nodiscard]] QueryBatch {
      public:
        explicit QueryBatch(PhysicsWorld& world) : world_(&world) { ++world_->queryBatches_; }
        ~QueryBatch() {
            if (--world_->queryBatches_ == 0)
                world_->batchSynced_ = false;
        }
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;

      private:
        PhysicsWorld* world_;
    };
    QueryBatch BatchQueries() { return QueryBatch(*this); }

    // Two colliders that ignore each other neither collide nor raise events; ignoring ends their
    // pair at once (see above). Kept while both exist, across disabling and re-enabling.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;

    // EngineSystem: main thread, called by the engine.
    void PhysicsStep(double seconds) override;
    void BehaviourDestroyed(Behaviour& behaviour) override;

  private:
    friend class Collider;
    friend class RigidBody;
    friend struct BodyRecord;
    struct Bullet;

    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Join(RigidBody& body);
    void Leave(RigidBody& body);
    // SetTrigger on a collider in the world.
    void KindChanged(Collider& collider);
    // SetShape on a collider in the world.
    void ShapeChanged(Collider& collider);

    // Brings Bullet up to date with the scene. `forStep` also consumes pending moves.
    void Sync(bool forStep);
    // Before a query: syncs unless a query of the open batch already has.
    void SyncForQuery();
    void SyncBody(BodyRecord& record, bool forStep);
    void SyncCollider(ColliderRecord& record);
    // The stamp a record of `transform` would get now.
    SceneStamp StampOf(const Transform& transform) const;
    // Whether the scene reads as `stamp` says: its root stands where it stood (nothing in the
    // engine's structure changed) and nothing in the root's hierarchy was written.
    bool Current(const SceneStamp& stamp) const;
    // Whether nothing that SyncCollider reads changed since it last left nothing to work out.
    bool Settled(const ColliderRecord& record) const;
    // Compares the collider's transforms with those last seen; clears what they invalidate.
    void NoteMoves(ColliderRecord& record);
    // Expects NoteMoves to have been called since the transforms last changed.
    void PlaceSensor(ColliderRecord& record);
    void RebuildShape(ColliderRecord& record, glm::vec3 scale);
    void Detach(ColliderRecord& record);
    void Attach(ColliderRecord& record);
    void UpdateMass(BodyRecord& record);
    // True when it wrote any transform.
    bool WriteBack();
    void ForgetVolumePoints();
    // The sensor's pose, shape or pairing changed since the query world last found its points.
    void MarkSensorChanged(ColliderRecord& record);
    bool SensorChanged(const ColliderRecord& record) const;
    // The touching pairs after the query world's pass, into `touches` (emptied first).
    void CollectTouches(std::vector<Touch>& touches);
    std::optional<PairKind> PairKindOf(const ColliderRecord& a, const ColliderRecord& b) const;
    BodyRecord* OwnerOf(const Collider& collider) const;
    // OwnerOf, looked up again only when the scene's structure or the set of bodies changed.
    BodyRecord* KnownOwnerOf(ColliderRecord& record) const;
    void WakeAround(const ColliderRecord& record);
    void WakeAround(BodyRecord& record);
    void ForgetDynamicsPair(const ColliderRecord& a, const ColliderRecord& b);

    Engine& engine_;
    glm::vec3 gravity_;
    std::unique_ptr<Bullet> bullet_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::set<std::pair<const Collider*, const Collider*>> ignored_;
    PairTracker pairs_;
    std::vector<Touch> touches_;  // kept from step to step
    std::uint64_t nextId_ = 0;
    std::uint64_t bodiesVersion_ = 0;  // moves when a rigid body joins or leaves
    std::uint64_t detection_ = 1;      // counts the query world's passes that found points
    // World poses worked out during the Sync in progress (nothing moves meanwhile); else null.
    PoseCache* poses_ = nullptr;
    std::unique_ptr<PoseCache> poseCache_;  // what poses_ points at during a pass
    int queryBatches_ = 0;
    bool batchSynced_ = false;  // a query of the open batch has synced
};

}  // namespace platform
