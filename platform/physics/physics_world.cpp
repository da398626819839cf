#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/same_bits.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_records.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

namespace {

// Lower bound for box half extents and for radii, so that a zero size or scale still gives Bullet
// a shape with some volume.
constexpr float kMinimumSize = 0.0001f;
// Ray casts are cut to this length; an infinite maximum distance would otherwise give an infinite
// end point.
constexpr float kLongestRay = 100000.0f;
// A body slower than both thresholds for a while may be put to sleep by Bullet, after which
// WriteBack leaves its transform alone.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

// The cast is unchecked. It holds for sensors and static solids, whose user pointer is a
// ColliderRecord, but not for a body's btRigidBody, whose user pointer is a BodyRecord.
ColliderRecord* RecordOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderRecord*>(object->getUserPointer()) : nullptr;
}

// Bullet asks this for every pair of child shapes of compound bodies (every rigid body is one),
// which is where two ignored colliders on bodies with several colliders are kept apart.
bool ChildShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b) {
    // The tag is tested before the user pointers are cast. A shape without it has no record to
    // ask, so it collides as usual.
    if (!a || !b || a->getUserIndex() != kColliderShapeTag ||
        b->getUserIndex() != kColliderShapeTag)
        return true;
    const auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
    const auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
    return !ra->world->IsCollisionIgnored(*ra->collider, *rb->collider);
}

// Bullet's two callbacks are globals shared by every world, so setting them once is enough: the
// callback finds the right world through the record of the shape it is given.
void InstallChildShapeFilter() {
    static const bool installed = [] {
        gCompoundChildShapePairCallback = &ChildShapesMayCollide;
        gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
        return true;
    }();
    (void)installed;
}

using ColliderPair = std::pair<const Collider*, const Collider*>;

// Ordering by address makes (a, b) and (b, a) the same key, so an ignored pair is stored once and
// found from either side.
ColliderPair Ordered(const Collider& a, const Collider& b) {
    return &a < &b ? ColliderPair{&a, &b} : ColliderPair{&b, &a};
}

glm::vec3 CentreOf(const ColliderShape& shape) {
    return std::visit([](const auto& s) { return s.centre; }, shape);
}

// The shape at `scale` (absolute values of the object's lossy scale).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& definition, glm::vec3 scale) {
    const auto atLeast = [](float v) { return std::max(v, kMinimumSize); };
    std::unique_ptr<btCollisionShape> shape;
    if (const auto* box = std::get_if<BoxShape>(&definition)) {
        // Bullet takes half extents: a box of size (2, 1, 0) at scale 1 becomes (1, 0.5, 0.0001).
        const glm::vec3 half = glm::max(box->size * scale * 0.5f, glm::vec3(kMinimumSize));
        auto made = std::make_unique<btBoxShape>(ToBullet(half));
        // Bullet keeps its margin inside the box; small boxes need a smaller one.
        const float smallest = std::min({half.x, half.y, half.z});
        // The margin is at most half the smallest half extent, so a core is left inside it; the
        // outer size of the box does not change.
        made->setMargin(std::min(made->getMargin(), smallest * 0.5f));
        shape = std::move(made);
    } else if (const auto* sphere = std::get_if<SphereShape>(&definition)) {
        // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
        // gives 1.5.
        shape = std::make_unique<btSphereShape>(
            atLeast(sphere->radius * std::max({scale.x, scale.y, scale.z})));
    } else {
        const auto& capsule = std::get<CapsuleShape>(definition);
        // The enum value is used as an index into the scale, which relies on X, Y and Z being 0, 1
        // and 2.
        const int axis = static_cast<int>(capsule.axis);
        const float along = scale[axis];
        // The larger of the two cross axes scales the radius, as a capsule stays round.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float radius = atLeast(capsule.radius * across);
        // The height includes both caps, while Bullet wants only the part between their centres.
        // Height 2 with radius 0.5 gives 1; height 0.5 with the same radius would give -0.5, is
        // raised to 0 and leaves a sphere.
        const float cylinder = std::max(0.0f, capsule.height * along - 2.0f * radius);
        switch (capsule.axis) {
            case CapsuleAxis::X:
                shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
                break;
            case CapsuleAxis::Y:
                shape = std::make_unique<btCapsuleShape>(radius, cylinder);
                break;
            case CapsuleAxis::Z:
                shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
                break;
        }
    }
    return shape;
}

}  // namespace

// The world matrices of transforms, each worked out once and reused while nothing moves (one pass
// over the colliders): colliders deep in a hierarchy share their ancestors. The arithmetic is the
// three matrix products this world has always used, so the values are the same bit for bit; world
// rotations and scales are the transforms' own (kept by Transform, worked out the same way). The
// table is kept from pass to pass, so that a pass allocates nothing once it has grown.
class PoseCache {
  public:
    // Forgets every matrix kept.
    void Begin() {
        if (++pass_ == 0) {
            for (Slot& slot : slots_)
                slot.pass = 0;
            pass_ = 1;
        }
        used_ = 0;
    }
    glm::mat4 Matrix(const Transform& t) {
        if (const Slot& slot = Find(&t); slot.pass == pass_)
            return slot.value;
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                                glm::mat4_cast(t.LocalRotation()) *
                                glm::scale(glm::mat4(1.0f), t.LocalScale());
        const glm::mat4 world = t.Parent() ? Matrix(*t.Parent()) * local : local;
        Insert(&t, world);
        return world;
    }
    glm::vec3 Position(const Transform& t) {
        return t.Parent() ? TransformPoint(*t.Parent(), t.LocalPosition()) : t.LocalPosition();
    }
    glm::vec3 TransformPoint(const Transform& t, glm::vec3 local) {
        return glm::vec3(Matrix(t) * glm::vec4(local, 1.0f));
    }

  private:
    // Open addressing; a slot of an earlier pass is free.
    struct Slot {
        const Transform* key = nullptr;
        std::uint32_t pass = 0;
        glm::mat4 value{1.0f};
    };
    Slot& Find(const Transform* key) {
        if (slots_.empty())
            slots_.resize(64);
        const std::size_t mask = slots_.size() - 1;
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        h = (h >> 4) * 0x9E3779B97F4A7C15ull;
        std::size_t i = static_cast<std::size_t>(h >> 32) & mask;
        while (slots_[i].pass == pass_ && slots_[i].key != key)
            i = (i + 1) & mask;
        return slots_[i];
    }
    void Insert(const Transform* key, const glm::mat4& value) {
        if ((used_ + 1) * 2 > slots_.size())
            Grow();
        Slot& slot = Find(key);
        if (slot.pass != pass_)
            ++used_;
        slot = Slot{key, pass_, value};
    }
    void Grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.pass == pass_)
                Insert(slot.key, slot.value);
    }

    std::vector<Slot> slots_;
    std::uint32_t pass_ = 1;
    std::size_t used_ = 0;
};

namespace {

// Sets the world's cache of poses for a pass that writes no transform, and clears it after.
class PoseScope {
  public:
    PoseScope(PoseCache*& slot, PoseCache& cache) : slot_(slot) {
        cache.Begin();
        slot_ = &cache;
    }
    ~PoseScope() { slot_ = nullptr; }
    PoseScope(const PoseScope&) = delete;
    PoseScope& operator=(const PoseScope&) = delete;

  private:
    PoseCache*& slot_;
};

Pose PoseOf(const Transform& t, PoseCache* poses = nullptr) {
    if (poses)
        return {poses->Position(t), t.Rotation()};
    return {t.Position(), t.Rotation()};
}

Pose ColliderPose(const Collider& collider, PoseCache* poses) {
    const Transform& t = collider.GetTransform();
    if (poses)
        return {poses->TransformPoint(t, CentreOf(collider.Shape())), t.Rotation()};
    return {t.TransformPoint(CentreOf(collider.Shape())), t.Rotation()};
}

// The collider's pose in its body's unscaled frame, from the local transforms between them, so
// that it stays bit-for-bit the same while only the body moves.
btTransform RelativeTransform(const Collider& collider, const RigidBody& body) {
    const Transform& bodyTransform = body.GetTransform();
    std::vector<const Transform*> chain;
    for (const Transform* t = &collider.GetTransform(); t && t != &bodyTransform; t = t->Parent())
        chain.push_back(t);
    glm::mat4 m = glm::scale(glm::mat4(1.0f), bodyTransform.LossyScale());
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = **it;
        m = m * glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
            glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale());
        rotation = rotation * t.LocalRotation();
    }
    const glm::vec3 position(m * glm::vec4(CentreOf(collider.Shape()), 1.0f));
    return Pose{position, glm::normalize(rotation)}.ToBullet();
}

// Whether a query with this mask, trigger option and skip filter considers the collider behind
// `proxy`: the one filter of ray casts and box queries.
bool Queryable(const btBroadphaseProxy* proxy, std::uint32_t layerMask, QueryTriggers triggers,
               const std::function<bool(const Collider&)>& skip) {
    const auto* record = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!record)
        return false;
    const Collider& c = *record->collider;
    const int layer = c.Object().Layer();
    // The range is tested before the shift, since shifting a 32-bit value by 32 or more is
    // undefined. With mask 5 (binary 101), layer 2 passes and layer 1 does not.
    if (layer < 0 || layer > 31 || ((layerMask >> layer) & 1u) == 0)
        return false;
    if (triggers == QueryTriggers::Ignore && c.IsTrigger())
        return false;
    // The caller's filter is asked last, and only about colliders that passed the layer and
    // trigger tests. An empty filter skips nothing.
    return !skip || !skip(c);
}

// Wakes the dynamic bodies whose broadphase boxes meet a region. Sleeping bodies do not notice by
// themselves that their support has moved or gone.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The upcast gives null for the plain collision objects of static colliders, which have
        // nothing to wake.
        if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject())
            body->activate(true);
        return true;
    }
};

}  // namespace

// --- Bullet's objects -------------------------------------------------------------------------

struct PhysicsWorld::Bullet {
    // Only pairs that can raise events are examined in the query world.
    class SensorDispatcher : public btCollisionDispatcher {
      public:
        SensorDispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
            : btCollisionDispatcher(config), world_(world) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            const ColliderRecord* ra = RecordOf(a);
            const ColliderRecord* rb = RecordOf(b);
            if (!ra || !rb)
                return false;
            const auto kind = world_.PairKindOf(*ra, *rb);
            if (!kind)
                return false;
            // A volume pair's points depend on the two poses alone: while neither sensor
            // changed, the points found last time still hold.
            return *kind == PairKind::Contact || world_.SensorChanged(*ra) ||
                   world_.SensorChanged(*rb);
        }

      private:
        // Only stored during construction: the dispatcher is made while the PhysicsWorld
        // constructor is still running and first asks it something when pairs are examined.
        const PhysicsWorld& world_;
    };

    // Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms, some
    // 4 MB written page by page when the world is made; a whole play of both worlds holds under
    // a hundred of each. Past its pool Bullet takes memory from the heap.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    explicit Bullet(const PhysicsWorld& world)
        : config(PoolSizes()),
          dispatcher(&config),
          dynamics(&dispatcher, &broadphase, &solver, &config),
          sensorDispatcher(&config, world),
          sensors(&sensorDispatcher, &sensorBroadphase, &config) {
        // Sensors move only where the world places them, and it updates their bounds there.
        sensors.setForceUpdateAllAabbs(false);
    }

    // The members are declared in the order they depend on each other: each dispatcher needs the
    // configuration, and each world needs its dispatcher and broadphase. Destruction runs the
    // other way, so the worlds go before what they point to.
    btDefaultCollisionConfiguration config;
    // Rigid bodies (each a compound of its solid colliders) and static solid colliders.
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    // Every collider on its own, at its transform's pose: events and ray casts.
    SensorDispatcher sensorDispatcher;
    btDbvtBroadphase sensorBroadphase;
    btCollisionWorld sensors;
};

// --- Records ----------------------------------------------------------------------------------

BodyRecord::BodyRecord(PhysicsWorld& world_, RigidBody& body_, std::uint64_t id_)
    : world(&world_), body(&body_), id(id_), compound(std::make_unique<btCompoundShape>()) {
    // There is no motion state, so Bullet's result is read straight from the rigid body's world
    // transform in WriteBack. The inertia left out here is set by ApplySettings.
    btRigidBody::btRigidBodyConstructionInfo info(body_.Mass(), nullptr, compound.get());
    rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(this);
    // Without this flag, adding the body to the world would overwrite its gravity with the
    // world's, and a body with gravity turned off would fall.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

BodyRecord::~BodyRecord() = default;

// Pushes every setting of the body to Bullet at once. It has to run again after a change of mass,
// solid colliders, kinematic state or world gravity, and repeating it with nothing changed alters
// nothing.
void BodyRecord::ApplySettings() {
    const RigidBody& b = *body;
    // A factor of 0 blocks an axis and 1 leaves it free: freezing only y gives (1, 0, 1).
    const auto factor = [](glm::bvec3 frozen) {
        return btVector3(frozen.x ? 0.0f : 1.0f, frozen.y ? 0.0f : 1.0f, frozen.z ? 0.0f : 1.0f);
    };
    const btVector3 linearFactor = factor(b.freezePosition_);
    const btVector3 angularFactor = factor(b.freezeRotation_);
    rigid->setLinearFactor(linearFactor);
    rigid->setAngularFactor(angularFactor);
    int flags = rigid->getCollisionFlags();
    if (kinematic) {
        rigid->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // setMassProps(0) marks the body static, which would keep Bullet from moving it.
        flags = (rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        // A cube of side 1 has inertia m / 12 * (1 + 1) = m / 6 about each axis, so a mass of 3
        // gives 0.5.
        btVector3 inertia(1.0f, 1.0f, 1.0f);
        inertia *= b.mass_ / 6.0f;  // a unit cube, for a body without solid colliders
        // Bullet derives the inertia from the compound's bounding box, which means nothing while
        // there are no children.
        if (compound->getNumChildShapes() > 0)
            compound->calculateLocalInertia(b.mass_, inertia);
        // A non-zero mass clears the static flag inside Bullet, which is why the flags are read
        // again only after this call.
        rigid->setMassProps(b.mass_, inertia);
        flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rigid->setCollisionFlags(flags);
    // Brings the world-space inertia in line with the new mass and the current rotation before
    // anything uses it.
    rigid->updateInertiaTensor();
    rigid->setDamping(0.0f, 0.0f);  // drag is applied by the world, in its own terms
    rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Has to follow setMassProps: Bullet stores gravity as a force, worked out from the mass the
    // body has at this moment.
    rigid->setGravity(b.useGravity_ ? ToBullet(world->gravity_) : btVector3(0.0f, 0.0f, 0.0f));
    // Removes whatever speed is left along axes that have just been frozen.
    rigid->setLinearVelocity(rigid->getLinearVelocity() * linearFactor);
    rigid->setAngularVelocity(rigid->getAngularVelocity() * angularFactor);
}

// Bullet chooses a body's collision filter and its place among the moving bodies when it is added,
// so the body is taken out, changed and added again.
void BodyRecord::SetKinematic(bool value) {
    if (kinematic == value)
        return;
    auto& dynamics = world->bullet_->dynamics;
    dynamics.removeRigidBody(rigid.get());
    kinematic = value;
    ApplySettings();
    if (kinematic) {
        // A kinematic body must not fall asleep, since it is moved by code and not by forces.
        rigid->forceActivationState(DISABLE_DEACTIVATION);
        // Bullet reads a kinematic body's velocity from the gap between its interpolation and
        // world transforms; making them equal starts it at rest.
        rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    } else {
        // Starts awake with its sleep timer at zero, so the time it spent standing still before
        // does not count.
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->setDeactivationTime(0.0f);
    }
    dynamics.addRigidBody(rigid.get());
}

// Moves the body without giving it speed: both transforms are set, so Bullet sees no distance
// covered. A dynamic body is woken so that it reacts to its new surroundings.
void BodyRecord::Teleport(const Pose& pose) {
    const btTransform t = pose.ToBullet();
    rigid->setWorldTransform(t);
    rigid->setInterpolationWorldTransform(t);
    if (!kinematic)
        rigid->activate(true);
}

// The record starts without shape or sensor; RebuildShape creates both.
ColliderRecord::ColliderRecord(PhysicsWorld& world_, Collider& collider_, std::uint64_t id_)
    : world(&world_), collider(&collider_), id(id_) {}

ColliderRecord::~ColliderRecord() = default;

// --- The world --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine, glm::vec3 gravity)
    : engine_(engine), gravity_(IsFinite(gravity) ? gravity : kDefaultGravity) {
    InstallChildShapeFilter();
    bullet_ = std::make_unique<Bullet>(*this);
    poseCache_ = std::make_unique<PoseCache>();
    bullet_->dynamics.setGravity(ToBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // The engine makes every collider and body leave before its systems go; these are stragglers.
    for (auto& c : colliders_) {
        // Colliders go before bodies because Detach reaches into the owner's compound. The back
        // pointers are then cleared so that a component outliving the world does not point at a
        // freed record.
        Detach(*c);
        bullet_->sensors.removeCollisionObject(c->sensor.get());
        c->collider->world_ = nullptr;
        c->collider->record_ = nullptr;
    }
    colliders_.clear();
    for (auto& b : bodies_) {
        bullet_->dynamics.removeRigidBody(b->rigid.get());
        b->body->world_ = nullptr;
        b->body->record_ = nullptr;
    }
    bodies_.clear();
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!IsFinite(gravity)) {
        engine_.GetLog().Warning("PhysicsWorld: gravity " + ToText(gravity) +
                                 " refused: not finite");
        return;
    }
    gravity_ = gravity;
    bullet_->dynamics.setGravity(ToBullet(gravity_));
    for (auto& b : bodies_) {
        // The bodies opt out of world gravity, so each has to be given the new value itself.
        // Sleeping dynamic bodies are woken, or they would hang where they are.
        b->ApplySettings();
        if (!b->kinematic)
            b->rigid->activate(true);
    }
}

// --- Joining and leaving ----------------------------------------------------------------------

void PhysicsWorld::Join(RigidBody& body) {
    // Bodies and colliders draw their ids from one counter, so no two records of this world share
    // an id.
    auto record = std::make_unique<BodyRecord>(*this, body, ++nextId_);
    BodyRecord& r = *record;
    // Recording the current pose as already synced keeps the first sync from taking it for a move.
    r.synced = PoseOf(body.GetTransform());
    r.rigid->setWorldTransform(r.synced.ToBullet());
    r.rigid->setInterpolationWorldTransform(r.synced.ToBullet());
    // Set directly rather than through SetKinematic, which would try to remove a body that has not
    // been added yet.
    r.kinematic = body.isKinematic_;
    r.ApplySettings();
    if (r.kinematic)
        r.rigid->forceActivationState(DISABLE_DEACTIVATION);
    // Added only now because Bullet picks the collision filter from the flags that ApplySettings
    // has just set.
    bullet_->dynamics.addRigidBody(r.rigid.get());
    body.world_ = this;
    body.record_ = &r;
    bodies_.push_back(std::move(record));
    // Makes every collider look up its owner again at the next sync, as this body may now be the
    // nearest one above it.
    ++bodiesVersion_;
}

void PhysicsWorld::Leave(RigidBody& body) {
    BodyRecord* record = body.record_;
    if (!record)
        return;
    // Done while the body still has its broadphase box, so that whatever rests on it wakes and
    // falls.
    WakeAround(*record);
    // Its colliders fall to the next body up, or become static, at the next sync.
    for (auto& c : colliders_) {
        if (c->owner != record)
            continue;
        // Detach finds the compound through the owner, so the owner is cleared only afterwards.
        Detach(*c);
        c->owner = nullptr;
    }
    bullet_->dynamics.removeRigidBody(record->rigid.get());
    body.world_ = nullptr;
    body.record_ = nullptr;
    // Moves that were requested but not yet carried out are dropped and do not reappear if the
    // body joins again.
    body.movePosition_.reset();
    body.moveRotation_.reset();
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == record; });
    // Colliders may still hold the freed record as their cached owner; the new version makes
    // KnownOwnerOf look again before that pointer is used.
    ++bodiesVersion_;
}

void PhysicsWorld::Join(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>(*this, collider, ++nextId_);
    ColliderRecord& r = *record;
    collider.world_ = this;
    collider.record_ = &r;
    colliders_.push_back(std::move(record));
    // The order from here on matters: the sensor needs a shape, and Attach copies the sensor's
    // pose into a static solid. Absolute scale values keep mirrored objects at a positive size.
    RebuildShape(r, glm::abs(collider.GetTransform().LossyScale()));
    NoteMoves(r);
    PlaceSensor(r);
    r.owner = OwnerOf(collider);
    Attach(r);
}

void PhysicsWorld::Leave(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record)
        return;
    // The record is destroyed at the end, so its event pairs and both of its Bullet objects have
    // to let go of it first.
    pairs_.EndPairsOf(*record);
    Detach(*record);
    bullet_->sensors.removeCollisionObject(record->sensor.get());
    collider.world_ = nullptr;
    collider.record_ = nullptr;
    std::erase_if(colliders_, [&](const auto& c) { return c.get() == record; });
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (collider.record_)
        collider.record_->settled.valid = false;
}

void PhysicsWorld::KindChanged(Collider& collider) {
    if (!collider.record_)
        return;
    collider.record_->settled.valid = false;
    pairs_.EndPairsOf(*collider.record_);
    MarkSensorChanged(*collider.record_);
}

void PhysicsWorld::BehaviourDestroyed(Behaviour& behaviour) {
    if (auto* collider = dynamic_cast<Collider*>(&behaviour)) {
        if (collider->world_ == this)
            Leave(*collider);
        // The ignored pairs are keyed by address, so they must go with the collider, even if it
        // was not in the world; a new collider at the same address would inherit them.
        std::erase_if(ignored_,
                      [&](const auto& p) { return p.first == collider || p.second == collider; });
    } else if (auto* body = dynamic_cast<RigidBody*>(&behaviour)) {
        if (body->world_ == this)
            Leave(*body);
    }
}

// --- Keeping Bullet in step with the scene ------------------------------------------------------

BodyRecord* PhysicsWorld::OwnerOf(const Collider& collider) const {
    // Searches from the collider's own object upwards, so the nearest body wins. Bodies that have
    // not joined this world are passed over.
    for (const SceneObject* o = &collider.Object(); o; o = o->Parent())
        for (const auto& b : o->Behaviours())
            if (auto* body = dynamic_cast<RigidBody*>(b.get()); body && body->world_ == this)
                return body->record_;
    return nullptr;
}

BodyRecord* PhysicsWorld::KnownOwnerOf(ColliderRecord& record) const {
    const std::uint64_t structure = engine_.StructureVersion();
    // The cached owner holds while neither the scene's structure nor the set of bodies has
    // changed. Finding no body is a valid answer too, hence a separate flag instead of a test for
    // null.
    if (!record.ownerFound || record.ownerStructure != structure ||
        record.ownerBodies != bodiesVersion_) {
        record.foundOwner = OwnerOf(*record.collider);
        record.ownerStructure = structure;
        record.ownerBodies = bodiesVersion_;
        record.ownerFound = true;
    }
    return record.foundOwner;
}

void PhysicsWorld::RebuildShape(ColliderRecord& record, glm::vec3 scale) {
    auto& sensors = bullet_->sensors;
    if (record.sensor)
        sensors.removeCollisionObject(record.sensor.get());
    record.builtShape = record.collider->Shape();
    record.builtScale = scale;
    auto shape = MakeShape(record.builtShape, scale);
    shape->setUserPointer(&record);
    shape->setUserIndex(kColliderShapeTag);
    if (!record.sensor) {
        record.sensor = std::make_unique<btCollisionObject>();
        record.sensor->setUserPointer(&record);
        // Not active: the query world's own pass leaves its bounds alone (see PlaceSensor).
        record.sensor->forceActivationState(ISLAND_SLEEPING);
    }
    record.sensor->setCollisionShape(shape.get());
    record.shape = std::move(shape);  // the old one goes now that nothing points at it
    sensors.addCollisionObject(record.sensor.get());
    MarkSensorChanged(record);
}

void PhysicsWorld::Detach(ColliderRecord& record) {
    MarkSensorChanged(record);  // its pairs may change kind
    if (record.inCompound && record.owner) {
        record.owner->compound->removeChildShape(record.shape.get());
        record.owner->massDirty = true;
        WakeAround(record);
    }
    record.inCompound = false;
    if (record.solidStatic) {
        WakeAround(record);
        bullet_->dynamics.removeCollisionObject(record.solidStatic.get());
        record.solidStatic.reset();
    }
}

void PhysicsWorld::Attach(ColliderRecord& record) {
    MarkSensorChanged(record);
    if (record.collider->IsTrigger())
        return;
    if (record.owner) {
        record.childTransform = RelativeTransform(*record.collider, *record.owner->body);
        record.owner->compound->addChildShape(record.childTransform, record.shape.get());
        record.owner->massDirty = true;
        record.inCompound = true;
        return;
    }
    record.solidStatic = std::make_unique<btCollisionObject>();
    record.solidStatic->setCollisionShape(record.shape.get());
    record.solidStatic->setUserPointer(&record);
    record.solidStatic->setWorldTransform(record.sensor->getWorldTransform());
    bullet_->dynamics.addCollisionObject(
        record.solidStatic.get(), btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    WakeAround(record);
}

void PhysicsWorld::NoteMoves(ColliderRecord& record) {
    // A change in the inputs marks the pose, scale and relative transform as stale together. This
    // has to run before any of the three flags is relied on.
    if (record.inputs.Update(record.collider->GetTransform()))
        record.poseKnown = record.scaleKnown = record.relativeKnown = false;
}

void PhysicsWorld::PlaceSensor(ColliderRecord& record) {
    // Most colliders stand still: the same inputs give the same pose, which is placed already.
    const glm::vec3 centre = CentreOf(record.collider->Shape());
    if (!SameBits(centre, record.placedCentre)) {
        record.placedCentre = centre;
        record.poseKnown = false;
    }
    if (record.placed && record.poseKnown)
        return;
    // Only what the sync's cache worked out is reused: the arithmetic is then the same each time.
    record.poseKnown = poses_ != nullptr;
    const Pose pose = ColliderPose(*record.collider, poses_);
    if (record.placed && pose == record.worldPose)
        return;
    const bool wasFinite = !record.placed || (IsFinite(record.worldPose.position) &&
                                              IsFinite(record.worldPose.rotation));
    record.placed = true;
    record.worldPose = pose;
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation)) {
        if (wasFinite)
            engine_.GetLog().Warning("PhysicsWorld: collider of '" +
                                     record.collider->Object().Path() +
                                     "' has a non-finite pose; it stays where it was");
        return;
    }
    const btTransform placed = Pose{pose.position, glm::normalize(pose.rotation)}.ToBullet();
    if (record.solidStatic)
        WakeAround(record);  // bodies resting where it was
    record.sensor->setWorldTransform(placed);
    bullet_->sensors.updateSingleAabb(record.sensor.get());
    MarkSensorChanged(record);
    if (record.solidStatic) {
        record.solidStatic->setWorldTransform(placed);
        bullet_->dynamics.updateSingleAabb(record.solidStatic.get());
        WakeAround(record);  // and where it is now
    }
}

void PhysicsWorld::SyncCollider(ColliderRecord& record) {
    Collider& collider = *record.collider;
    BodyRecord* owner = KnownOwnerOf(record);
    // The scale and the pose in the body follow from the transforms alone.
    NoteMoves(record);
    if (!record.scaleKnown) {
        record.syncedScale = glm::abs(collider.GetTransform().LossyScale());
        record.scaleKnown = poses_ != nullptr;
    }
    const glm::vec3 scale = record.syncedScale;
    const bool shapeChanged =
        !(record.builtShape == collider.Shape()) || scale != record.builtScale;
    const bool solid = !collider.IsTrigger();
    const bool wantCompound = solid && owner;
    const bool wantStatic = solid && !owner;
    const bool rejoin = shapeChanged || owner != record.owner ||
                        wantCompound != record.inCompound ||
                        wantStatic != static_cast<bool>(record.solidStatic);
    if (rejoin) {
        Detach(record);
        if (shapeChanged)
            RebuildShape(record, scale);
        record.owner = owner;
        PlaceSensor(record);
        Attach(record);
    } else {
        PlaceSensor(record);
    }
    if (record.inCompound && (rejoin || !record.relativeKnown)) {
        const btTransform relative = RelativeTransform(collider, *record.owner->body);
        if (!(relative == record.childTransform)) {
            btCompoundShape& compound = *record.owner->compound;
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                if (compound.getChildShape(i) == record.shape.get())
                    compound.updateChildTransform(i, relative);
            record.childTransform = relative;
            record.owner->massDirty = true;
        }
        // One that is not a number never equals itself: it is to be set again every time.
        record.relativeKnown = poses_ != nullptr && record.childTransform == record.childTransform;
    }
    // With all of this known, the same inputs would take every branch above to doing nothing.
    record.settled = StampOf(collider.GetTransform());
    record.settled.valid = record.poseKnown && record.scaleKnown && record.ownerFound &&
                           (!record.inCompound || record.relativeKnown);
}

void PhysicsWorld::SyncBody(BodyRecord& record, bool forStep) {
    RigidBody& body = *record.body;
    // Nothing in its hierarchy changed since `synced` was found current, and no move is asked
    // for: every branch below would do nothing.
    const bool requested = body.movePosition_ || body.moveRotation_;
    if (!requested && Current(record.settled)) {
        record.wroteMove = false;
        return;
    }
    record.settled.valid = false;
    // `synced` was worked out here from the same inputs when they are unchanged.
    const Pose now = record.syncedFrom.Update(body.GetTransform())
                         ? PoseOf(body.GetTransform(), poses_)
                         : record.synced;
    const bool moved = now != record.synced;
    record.wroteMove = false;
    if (!IsFinite(now.position) || !IsFinite(now.rotation)) {
        if (IsFinite(record.synced.position) && IsFinite(record.synced.rotation))
            engine_.GetLog().Warning("PhysicsWorld: rigid body of '" + body.Object().Path() +
                                     "' has a non-finite pose; physics keeps the last one");
        record.synced = now;
        return;
    }
    const Pose unit{now.position, glm::normalize(now.rotation)};
    if (forStep && (body.movePosition_ || body.moveRotation_)) {
        const Pose target{body.movePosition_.value_or(now.position),
                          glm::normalize(body.moveRotation_.value_or(now.rotation))};
        body.movePosition_.reset();
        body.moveRotation_.reset();
        if (record.kinematic) {
            if (moved)
                record.Teleport(unit);  // the motion starts where code put it
            record.rigid->setWorldTransform(target.ToBullet());
        } else {
            record.Teleport(target);
        }
        record.wroteMove = true;
    } else if (moved) {
        record.Teleport(unit);
    }
    record.synced = now;
    if (poses_) {
        record.settled = StampOf(body.GetTransform());
        record.settled.valid = true;
    }
}

void PhysicsWorld::UpdateMass(BodyRecord& record) {
    record.massDirty = false;
    // The bounds come first because the inertia set by ApplySettings is derived from them.
    record.compound->recalculateLocalAabb();
    record.ApplySettings();
    bullet_->dynamics.updateSingleAabb(record.rigid.get());
    if (!record.kinematic)
        record.rigid->activate(true);
}

SceneStamp PhysicsWorld::StampOf(const Transform& transform) const {
    const Transform& root = transform.RootTransform();
    return SceneStamp{&root, root.TreeVersion(), engine_.StructureVersion(), bodiesVersion_, true};
}

bool PhysicsWorld::Current(const SceneStamp& stamp) const {
    // While the structure reads the same, the root found then is still the root, and alive.
    return stamp.valid && stamp.structure == engine_.StructureVersion() &&
           stamp.bodies == bodiesVersion_ && stamp.root->TreeVersion() == stamp.tree;
}

bool PhysicsWorld::Settled(const ColliderRecord& record) const {
    return Current(record.settled);
}

void PhysicsWorld::Sync(bool forStep) {
    // Nothing below writes a transform, so every pose holds for the whole pass.
    PoseScope poses(poses_, *poseCache_);
    for (auto& b : bodies_)
        SyncBody(*b, forStep);
    // Most colliders stand in hierarchies nothing touched since the last sync.
    for (auto& c : colliders_)
        if (!Settled(*c))
            SyncCollider(*c);
    for (auto& b : bodies_)
        if (b->massDirty)
            UpdateMass(*b);
}

bool PhysicsWorld::WriteBack() {
    bool wrote = false;
    for (auto& b : bodies_) {
        BodyRecord& record = *b;
        const bool moving =
            record.kinematic ? record.wroteMove : record.wroteMove || record.rigid->isActive();
        record.wroteMove = false;
        if (!moving)
            continue;
        const Pose pose = Pose::FromBullet(record.rigid->getWorldTransform());
        Transform& t = record.body->GetTransform();
        t.SetRotation(pose.rotation);
        t.SetPosition(pose.position);
        record.synced = PoseOf(t);
        record.syncedFrom.Forget();  // worked out without the sync's cache
        // A body at the top of its hierarchy has its local values for its pose, with the sync's
        // cache or without: `synced` is what the next sync would work out.
        if (t.Parent())
            record.settled.valid = false;
        else
            record.settled = StampOf(t);
        wrote = true;
    }
    return wrote;
}

void PhysicsWorld::WakeAround(const ColliderRecord& record) {
    // A collider that has not been built yet has no region to wake.
    if (!record.sensor || !record.shape)
        return;
    btVector3 low, high;
    record.shape->getAabb(record.sensor->getWorldTransform(), low, high);
    WakeCallback wake;
    // The search runs in the dynamics world's broadphase, where the rigid bodies are; the sensor
    // serves only for the pose.
    bullet_->broadphase.aabbTest(low, high, wake);
}

void PhysicsWorld::WakeAround(BodyRecord& record) {
    const btBroadphaseProxy* proxy = record.rigid->getBroadphaseHandle();
    if (!proxy || record.compound->getNumChildShapes() == 0)
        return;
    WakeCallback wake;
    bullet_->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

// --- Stepping and events ------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(double seconds) {
    if (!(seconds > 0.0))
        return;
    const auto step = static_cast<btScalar>(seconds);
    Sync(true);
    for (auto& b : bodies_) {
        btRigidBody& rigid = *b->rigid;
        if (b->kinematic)
            continue;
        const RigidBody& body = *b->body;
        if (rigid.isActive()) {
            if (body.drag_ > 0.0f)
                rigid.setLinearVelocity(rigid.getLinearVelocity() / (1.0f + body.drag_ * step));
            if (body.angularDrag_ > 0.0f)
                rigid.setAngularVelocity(rigid.getAngularVelocity() /
                                         (1.0f + body.angularDrag_ * step));
        }
        b->stepVelocity = ToGlm(rigid.getLinearVelocity());
    }
    // One step of exactly `seconds`: no substeps, no interpolation.
    bullet_->dynamics.stepSimulation(step, 0);
    for (auto& b : bodies_)
        if (b->kinematic)
            b->stepVelocity = ToGlm(b->rigid->getLinearVelocity());
    // Nothing but the write-back moves anything between the sync and here.
    if (WriteBack()) {
        PoseScope poses(poses_, *poseCache_);
        // Only colliders in hierarchies the write-back moved can stand elsewhere now.
        for (auto& c : colliders_) {
            if (Settled(*c))
                continue;
            NoteMoves(*c);
            PlaceSensor(*c);
        }
    }
    ForgetVolumePoints();
    bullet_->sensors.performDiscreteCollisionDetection();
    ++detection_;  // every sensor's points are up to date
    CollectTouches(touches_);
    pairs_.Update(touches_);
    pairs_.Deliver(engine_.GetLog());
}

void PhysicsWorld::MarkSensorChanged(ColliderRecord& record) {
    record.sensorChanged = detection_;
}

bool PhysicsWorld::SensorChanged(const ColliderRecord& record) const {
    return record.sensorChanged == detection_;
}

void PhysicsWorld::ForgetVolumePoints() {
    // Bullet keeps a pair's points from step to step and drops only those that drift apart, and
    // its broadphase retires pairs that no longer overlap a few at a time; a point of a body that
    // went straight through a volume can read as deep inside it for many steps. Volumes count
    // exactly, so their points are found afresh at every step.
    btCollisionDispatcher& dispatcher = bullet_->sensorDispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const ColliderRecord* a = RecordOf(manifold->getBody0());
        const ColliderRecord* b = RecordOf(manifold->getBody1());
        // A pair whose sensors stand as they were is not looked at again (SensorDispatcher),
        // and its points, found afresh when it last changed, still hold.
        if (a && b && (SensorChanged(*a) || SensorChanged(*b)) &&
            PairKindOf(*a, *b) == PairKind::Volume)
            manifold->clearManifold();
    }
}

std::optional<PairKind> PhysicsWorld::PairKindOf(const ColliderRecord& a,
                                                 const ColliderRecord& b) const {
    // Something has to be able to move: two colliders without a body raise no events.
    if (!a.owner && !b.owner)
        return std::nullopt;
    // Colliders of the same body move as one and do not touch each other.
    if (a.owner == b.owner)
        return std::nullopt;
    if (IsCollisionIgnored(*a.collider, *b.collider))
        return std::nullopt;
    // Tested before the kinematic state, so a trigger also notices kinematic bodies.
    if (a.collider->IsTrigger() || b.collider->IsTrigger())
        return PairKind::Volume;
    const bool aDynamic = a.owner && !a.owner->kinematic;
    const bool bDynamic = b.owner && !b.owner->kinematic;
    // A solid contact needs a dynamic body on at least one side; a kinematic platform against a
    // static wall gives no pair.
    if (aDynamic || bDynamic)
        return PairKind::Contact;
    return std::nullopt;
}

void PhysicsWorld::CollectTouches(std::vector<Touch>& touches) {
    touches.clear();
    btCollisionDispatcher& dispatcher = bullet_->sensorDispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0)
            continue;
        ColliderRecord* a = RecordOf(manifold->getBody0());
        ColliderRecord* b = RecordOf(manifold->getBody1());
        if (!a || !b)
            continue;
        const auto kind = PairKindOf(*a, *b);
        if (!kind)
            continue;
        int deepest = 0;
        for (int p = 1; p < manifold->getNumContacts(); ++p)
            if (manifold->getContactPoint(p).getDistance() <
                manifold->getContactPoint(deepest).getDistance())
                deepest = p;
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        // Volumes count exactly; a contact, once made, lasts while Bullet keeps a point (a couple
        // of hundredths apart), so that resting bodies do not touch anew every few steps.
        const bool continuing = *kind == PairKind::Contact && pairs_.Has(*a, *b, *kind);
        if (point.getDistance() > 0.0f && !continuing)
            continue;
        const auto velocityOf = [](const ColliderRecord& r) {
            return r.owner ? r.owner->stepVelocity : glm::vec3(0.0f);
        };
        Touch touch;
        touch.first = a;
        touch.second = b;
        touch.kind = *kind;
        touch.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        touch.normal = ToGlm(point.m_normalWorldOnB);  // on body1, towards body0
        touch.relativeVelocity = velocityOf(*a) - velocityOf(*b);
        touches.push_back(touch);
    }
}

// --- Queries ----------------------------------------------------------------------------------

void PhysicsWorld::SyncForQuery() {
    // Within a batch the first query syncs for all. Transforms moved after it are not seen by
    // later queries while this flag stays set.
    if (batchSynced_)
        return;
    Sync(false);
    // Outside a batch the flag stays false, so each query syncs afresh.
    batchSynced_ = queryBatches_ > 0;
}

bool PhysicsWorld::AnySolidWithin(glm::vec3 low, glm::vec3 high, std::uint32_t layerMask,
                                  const std::function<bool(const Collider&)>& skip) {
    // A box that cannot be tested is reported as occupied, the cautious answer for a caller
    // looking for free space.
    if (!IsFinite(low) || !IsFinite(high))
        return true;
    SyncForQuery();
    struct Callback : btBroadphaseAabbCallback {
        Callback(std::uint32_t mask, const std::function<bool(const Collider&)>& s)
            : layerMask(mask), skip(s) {}
        bool process(const btBroadphaseProxy* proxy) override {
            // Once something is found, the filter is no longer asked about the remaining proxies.
            found = found || Queryable(proxy, layerMask, QueryTriggers::Ignore, skip);
            return true;
        }
        std::uint32_t layerMask;
        const std::function<bool(const Collider&)>& skip;
        bool found = false;
    };
    Callback callback(layerMask, skip);
    // The corners may come in any order. This compares bounding boxes and not shapes, so a sphere
    // can count although only the corner of its box is reached.
    bullet_->sensorBroadphase.aabbTest(ToBullet(glm::min(low, high)), ToBullet(glm::max(low, high)),
                                       callback);
    return callback.found;
}

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggers triggers) {
    return RayCast(origin, direction, maxDistance, layerMask, triggers, {});
}

std::optional<RayHit> PhysicsWorld::RayCast(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggers triggers,
                                            const std::function<bool(const Collider&)>& skip) {
    // Refuses a distance that is zero, negative or not a number. Infinity passes and is cut to
    // kLongestRay below.
    if (!IsFinite(origin) || !IsFinite(direction) || !(maxDistance > 0.0f))
        return std::nullopt;
    const float length = glm::length(direction);
    // Too short a direction cannot be normalised reliably, and finite but huge components can
    // still overflow to an infinite length.
    if (!(length > 1e-12f) || !std::isfinite(length))
        return std::nullopt;
    const glm::vec3 unit = direction / length;
    const float distance = std::min(maxDistance, kLongestRay);
    SyncForQuery();

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryTriggers t,
                 const std::function<bool(const Collider&)>& s)
            : ClosestRayResultCallback(from, to), layerMask(mask), triggers(t), skip(s) {}
        // Takes the place of Bullet's group and mask test, so a rejected collider does not block
        // those behind it.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Queryable(proxy, layerMask, triggers, skip);
        }
        std::uint32_t layerMask;
        QueryTriggers triggers;
        const std::function<bool(const Collider&)>& skip;
    };
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    Callback callback(from, to, layerMask, triggers, skip);
    // The default cast is off by a few thousandths on curved sides.
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bullet_->sensors.rayTest(from, to, callback);
    if (!callback.hasHit())
        return std::nullopt;
    const ColliderRecord* record = RecordOf(callback.m_collisionObject);
    if (!record)
        return std::nullopt;
    RayHit hit;
    hit.collider = record->collider;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction refers to the shortened ray, the same length used for its end point: 0.25 of 8
    // units is 2.
    hit.distance = callback.m_closestHitFraction * distance;
    return hit;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b)
        return;
    const ColliderPair key = Ordered(a, b);
    for (Collider* c : {&a, &b})
        if (c->record_)
            MarkSensorChanged(*c->record_);
    if (!ignore) {
        ignored_.erase(key);
        for (Collider* c : {&a, &b})
            if (c->record_)
                WakeAround(*c->record_);
        return;
    }
    ignored_.insert(key);
    if (a.record_ && b.record_) {
        pairs_.EndPair(*a.record_, *b.record_);
        ForgetDynamicsPair(*a.record_, *b.record_);
    }
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    // Asked for many pairs at every step, so the common case of no ignored pairs is answered
    // without a lookup.
    return !ignored_.empty() && ignored_.contains(Ordered(a, b));
}

void PhysicsWorld::ForgetDynamicsPair(const ColliderRecord& a, const ColliderRecord& b) {
    // Bullet keeps the contact points of a pair until it looks at the pair again; drop them, so
    // that the two stop pushing each other at once.
    const auto objectOf = [](const ColliderRecord& r) -> btCollisionObject* {
        // Gives the object that stands for the collider in the dynamics world: its body's compound
        // or its own static solid. A trigger has neither and yields null.
        if (r.inCompound && r.owner)
            return r.owner->rigid.get();
        return r.solidStatic.get();
    };
    btCollisionObject* oa = objectOf(a);
    btCollisionObject* ob = objectOf(b);
    if (!oa || !ob || !oa->getBroadphaseHandle() || !ob->getBroadphaseHandle())
        return;
    btOverlappingPairCache* cache = bullet_->dynamics.getPairCache();
    // This drops the points of all colliders shared by the two objects. Bullet finds them again at
    // the next step, when ChildShapesMayCollide keeps the ignored two apart.
    if (btBroadphasePair* pair =
            cache->findPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle()))
        cache->cleanOverlappingPair(*pair, &bullet_->dispatcher);
    // Either body may have been resting on the other, so both are woken to react to the lost
    // contact.
    oa->activate(true);
    ob->activate(true);
}

}  // namespace platform
