#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are computed through the parent chain on demand. Every write that changes a local
// value (and every change of parent) gives the transform a new Version(), unique within its engine,
// so that whoever worked something out from a chain of transforms can tell in a comparison per
// level whether it still holds. The same write also moves the TreeVersion() of the transform's
// root, so that one comparison tells whether anything in a whole hierarchy changed. World values
// are kept once worked out, and worked out again (by the same arithmetic) only after the hierarchy
// changed.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 position);
    void SetLocalRotation(glm::quat rotation);
    void SetLocalScale(glm::vec3 scale);
    // Moves on every write that changes a local value (bit for bit) and every change of parent,
    // to a number no other transform of the engine has had.
    std::uint64_t Version() const { return version_; }
    // The transform at the top of this one's hierarchy (itself when it has no parent), and the
    // newest Version() in that hierarchy: it moves on every write of a local value of any
    // transform under the root, every change of parent in it, and never to a number it had. A
    // transform's world values can have changed only if its root or its root's TreeVersion() did.
    const Transform& RootTransform() const;
    std::uint64_t TreeVersion() const {
        return parent_ ? RootTransform().treeVersion_ : treeVersion_;
    }

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;  // +Z of the world rotation
    glm::vec3 Right() const;    // +X
    glm::vec3 Up() const;       // +Y

    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;

    void LookAt(glm::vec3 worldTarget, glm::vec3 up = {0.0f, 1.0f, 0.0f});
    void Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }

    Transform* Parent() const { return parent_; }
    Transform& Root();
    // Re-parents; `keepWorld` keeps the world position, rotation and scale (otherwise local values
    // stay). Runs the enable/disable hooks the change of active-in-hierarchy calls for. A parent
    // inside this object's own subtree is refused (returns false), and so is a link to or from a
    // destroyed object (logged).
    bool SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Transform* Child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // Finds a descendant by a relative path of names joined by '/' ("Doors/FrontLeft").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

  private:
    friend class Engine;
    void DetachChild(Transform* child);

    void Changed();
    // The world values kept, cleared when the root or its tree version moved since.
    struct World;
    World& Fresh() const;

    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t version_;
    std::uint64_t treeVersion_;  // read on a root only (see TreeVersion)
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // RootTransform as last found, and the engine's structure version then: the links between
    // transforms change only with it.
    mutable const Transform* root_ = nullptr;
    mutable std::uint64_t rootStructure_ = 0;
    struct World {
        const Transform* root = nullptr;  // what they were worked out under
        std::uint64_t treeVersion = 0;
        bool hasMatrix = false;
        bool hasRotation = false;
        bool hasScale = false;
        bool hasPosition = false;
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::vec3 position{0.0f};
    };
    mutable World world_;
};

}  // namespace platform
