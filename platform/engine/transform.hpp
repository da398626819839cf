#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are computed through the parent chain on demand. Every write that changes a local
// value (and every change of parent) gives the transform a new Version(), unique within its engine, so
// that whoever worked something out from a chain of transforms can tell in a comparison per level
// whether it still holds.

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

    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t version_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace platform
