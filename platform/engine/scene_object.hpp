#pragma once
// An object placed in a scene: name, tag, layer, active flag, transform, attached behaviours.
// Made and owned by the Engine (Engine::CreateObject); destroyed at the end of a frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/transform.hpp"

namespace platform {

class Engine;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& GetEngine() const { return *engine_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs the enable/disable hooks of every behaviour whose state changes, in this object and
    // below it, at once, this object's first. A behaviour first made active this way gets
    // OnCreate just before its OnEnable. Deactivating ends the routines of those behaviours; their
    // scheduled operations keep their time and still run.
    void SetActive(bool active);

    SceneObject* Parent() const;
    // "Root/Child/Grandchild": the names from the scene root.
    std::string Path() const;

    // Destroyed for good (at the end of the frame that asked for it).
    bool IsDestroyed() const { return destroyed_; }
    // Asked to be destroyed, by itself or through an ancestor; still alive until the frame ends.
    bool IsBeingDestroyed() const;
    // Engine::Destroy: at the end of the frame, OnDisable of every enabled behaviour here and
    // below, then OnDestroy of every created one, children before their parent.
    void Destroy();

    template <class T, class... Args>
    requires std::is_base_of_v<Behaviour, T> T& AddBehaviour(Args&&... args) {
        auto behaviour = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        Attach(std::move(behaviour), OverriddenHooks<T>());
        return ref;
    }

    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (!b->destroyed_)
                if (auto* t = dynamic_cast<T*>(b.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& b : behaviours_)
            if (!b->destroyed_)
                if (auto* t = dynamic_cast<T*>(b.get()))
                    out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects only with `includeInactive`.
    template <class T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* t = GetBehaviour<T>())
            return t;
        for (const Transform* child : transform_.Children())
            if (auto* t = child->Object().GetBehaviourInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBehavioursInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetBehaviourInParent() const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (auto* t = o->GetBehaviour<T>())
                return t;
        return nullptr;
    }

    const std::vector<std::shared_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

  private:
    friend class Behaviour;
    friend class Engine;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (auto* t : GetBehaviours<T>())
            out.push_back(t);
        for (const Transform* child : transform_.Children())
            child->Object().CollectInChildren(out, includeInactive);
    }
    void Attach(std::shared_ptr<Behaviour> behaviour, DispatchedHookMask hooks);
    void ParentChanged();
    void RefreshActiveInHierarchy();

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool awaitingBatch_ = false;  // made inside a batch that has not ended yet
    bool keepAcrossScenes_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;  // its behaviours' OnDisable/OnDestroy are running
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
};

}  // namespace platform
