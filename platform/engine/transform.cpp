/*
 * Stores placement relative to the parent and derives world values only when asked. A setter that
 * changes something stamps the root of its tree with a new version; readers go through Fresh,
 * which drops their cached world values when the root or its stamp differs from the one they were
 * computed under. SetParent relinks transforms, and can recompute the local values so that the
 * object stays where it was in the world.
 */
#include "platform/engine/transform.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/same_bits.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

Transform::Transform(SceneObject& owner)
    : owner_(&owner), version_(owner.GetEngine().NextTransformVersion()), treeVersion_(version_) {}

// Stamping the root alone outdates the cached world values of the whole tree, so a move needs no
// walk over descendants. The price is that siblings and ancestors recompute too.
void Transform::Changed() {
    version_ = owner_->GetEngine().NextTransformVersion();
    const_cast<Transform&>(RootTransform()).treeVersion_ = version_;
}

const Transform& Transform::RootTransform() const {
    // Every change of a parent link moves the engine's structure version (the engine's own
    // unlinking of destroyed objects included).
    const std::uint64_t structure = owner_->GetEngine().StructureVersion();
    // The cached root holds only while no parent link anywhere has changed; otherwise the climb is
    // repeated.
    if (root_ && rootStructure_ == structure)
        return *root_;
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    root_ = t;
    rootStructure_ = structure;
    return *t;
}

Transform::World& Transform::Fresh() const {
    const Transform& root = RootTransform();
    if (world_.root != &root || world_.treeVersion != root.treeVersion_) {
        world_.root = &root;
        world_.treeVersion = root.treeVersion_;
        // The four values are dropped together but refilled separately, each on its first read.
        world_.hasMatrix = world_.hasRotation = world_.hasScale = world_.hasPosition = false;
    }
    return world_;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    // Writing the same bits again leaves the tree's caches valid; writing -0 over 0 still counts
    // as a change.
    if (SameBits(localPosition_, position))
        return;
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    if (SameBits(localRotation_, rotation))
        return;
    localRotation_ = rotation;
    Changed();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    if (SameBits(localScale_, scale))
        return;
    localScale_ = scale;
    Changed();
}

glm::vec3 Transform::Position() const {
    if (!parent_)
        return localPosition_;
    World& world = Fresh();
    if (!world.hasPosition) {
        world.position = parent_->TransformPoint(localPosition_);
        world.hasPosition = true;
    }
    return world.position;
}

void Transform::SetPosition(glm::vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::Rotation() const {
    if (!parent_)
        return localRotation_;
    World& world = Fresh();
    if (!world.hasRotation) {
        world.rotation = parent_->Rotation() * localRotation_;
        world.hasRotation = true;
    }
    return world.rotation;
}

void Transform::SetRotation(glm::quat world) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    // Normalizing keeps rounding errors from building up in the stored value.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world);
}

glm::vec3 Transform::LossyScale() const {
    if (!parent_)
        return localScale_;
    World& world = Fresh();
    if (!world.hasScale) {
        // Multiplied axis by axis, ignoring rotation: 2 above 3 gives 6 on that axis. Skew from a
        // rotated child under an uneven scale shows only in the matrix.
        world.scale = parent_->LossyScale() * localScale_;
        world.hasScale = true;
    }
    return world.scale;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * kForward;
}
glm::vec3 Transform::Right() const {
    return Rotation() * kRight;
}
glm::vec3 Transform::Up() const {
    return Rotation() * kUp;
}

glm::mat4 Transform::LocalToWorld() const {
    World& world = Fresh();
    if (world.hasMatrix)
        return world.matrix;
    // Translation x rotation x scale written out: the rotation's columns scaled, the position
    // last. The same numbers as the three matrix products, without them.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    world.matrix = parent_ ? parent_->LocalToWorld() * local : local;
    world.hasMatrix = true;
    return world.matrix;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // The fourth component 1 lets the matrix's translation apply; TransformDirection uses the
    // rotation alone, so position and scale leave directions untouched.
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    return Rotation() * local;
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 up) {
    SetRotation(LookRotation(worldTarget - Position(), up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse self-parenting.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_)
        return true;
    // A loop in the parent links would keep every climb to the root from ending.
    if (parent && parent->IsChildOf(*this))
        return false;
    if (owner_->destroyed_ || (parent && parent->owner_->destroyed_)) {
        // A destroyed object is about to be freed; a link to or from it would dangle.
        owner_->GetEngine().ReportFault("cannot parent '" + owner_->Name() + "' under '" +
                                        (parent ? parent->owner_->Name() : std::string()) +
                                        "': one of them is destroyed");
        return false;
    }
    // Read before the links change, since afterwards the same calls would answer for the new
    // parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (parent_)
        parent_->DetachChild(this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    // Has to precede Changed: the new structure version makes RootTransform climb again, so the
    // stamp lands on the new tree's root and not on the old one.
    owner_->GetEngine().StructureChanged();
    Changed();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A zero parent scale has no inverse; the local scale keeps the world one then. Negative
        // (mirroring) scales divide like any other.
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        glm::vec3 scale = localScale_;
        // World scale 6 under a parent scale of -2 gives local -3, which multiplies back to 6.
        for (int i = 0; i < 3; ++i)
            scale[i] =
                std::abs(parentScale[i]) > 1e-6f ? worldScale[i] / parentScale[i] : worldScale[i];
        SetLocalScale(scale);
    }
    // Left until last because it may run enable or disable hooks, which then see the final links
    // and placement.
    owner_->ParentChanged();
    return true;
}

void Transform::DetachChild(Transform* child) {
    // The remaining children keep their order, which Find depends on when names repeat; a newly
    // parented child goes to the end.
    std::erase(children_, child);
}

// Follows one name per level: "Body/Wheel" looks for "Body" among the children here, then "Wheel"
// below it. The first living match is taken without backtracking, so a second "Body" is not tried
// when the first has no "Wheel". An empty path gives this transform, and one trailing slash
// changes nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_->Name() == name && !child->owner_->IsDestroyed()) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace platform
