/*
 * Computes world position, rotation and scale by walking up the parent links, and turns world
 * values back into local ones when they are set. Nothing is cached, so a change to a parent shows
 * in its descendants at the next read, and each read costs one step per ancestor. SetParent keeps
 * both ends of a link, the child's parent and the parent's list of children, in agreement.
 */
#include "platform/engine/transform.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

glm::vec3 Transform::Position() const {
    if (!parent_)
        return localPosition;
    return parent_->TransformPoint(localPosition);
}

void Transform::SetPosition(glm::vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(glm::quat world) {
    // Undoes the parent's rotation, so that Rotation(), which multiplies it back in front, returns
    // `world`. Normalizing keeps rounding errors from building up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotations between the levels: parent (2, 1, 1) and local
    // (3, 1, 1) give (6, 1, 1).
    return parent_ ? parent_->LossyScale() * localScale : localScale;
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
    // Translation x rotation x scale written out: the rotation's columns scaled, the position
    // last. The same numbers as the three matrix products, without them.
    glm::mat4 local = glm::mat4_cast(localRotation);
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    // The parent's matrix stands on the left, so a point passes through the local transform first.
    return parent_ ? parent_->LocalToWorld() * local : local;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    // The fourth component 1 lets the translation apply.
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
    // Rotation only: position and scale have no effect, so the length is kept.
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
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    // Leaves the sibling order alone and runs no hooks.
    if (parent == parent_)
        return true;
    // A cycle would make every walk up the parents endless. IsChildOf counts the object itself, so
    // it cannot become its own parent either.
    if (parent && parent->IsChildOf(*this))
        return false;
    if (owner_->destroyed_ || (parent && parent->owner_->destroyed_)) {
        // A destroyed object is about to be freed; a link to or from it would dangle.
        owner_->GetEngine().ReportFault("cannot parent '" + owner_->Name() + "' under '" +
                                        (parent ? parent->owner_->Name() : std::string()) +
                                        "': one of them is destroyed");
        return false;
    }
    // Taken before the links change, since these values are computed through the old parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    if (parent_)
        parent_->DetachChild(this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    owner_->GetEngine().StructureChanged();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A zero parent scale has no inverse; the local scale keeps the world one then. Negative
        // (mirroring) scales divide like any other.
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3, under -2 gives -3, and under 0
        // stays 6.
        for (int i = 0; i < 3; ++i)
            localScale[i] =
                std::abs(parentScale[i]) > 1e-6f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
    // Comes after the links and local values are final, so the hooks see the object in its new
    // place.
    owner_->ParentChanged();
    return true;
}

void Transform::DetachChild(Transform* child) {
    // Only drops the list entry and keeps the order of the others; the child's own parent link is
    // the caller's to change.
    std::erase(children_, child);
}

// Takes one name per round: "Doors/FrontLeft" looks for "Doors" here, then for "FrontLeft" below
// it. An empty path returns this transform. Among siblings of the same name the first one not
// destroyed is taken, and the search does not go back to try the others.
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
