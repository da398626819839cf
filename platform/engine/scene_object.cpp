/*
 * Keeps an object's effective active state in step with its ancestors and tells the engine about
 * changes. The effective flag is a cache, combining the object's own flag with its parent's cached
 * one. SetActive and ParentChanged both end in RefreshActiveInHierarchy, which carries a flip down
 * the tree; the parent links themselves live in the transforms.
 */
#include "platform/engine/scene_object.hpp"

#include "platform/engine/engine.hpp"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
    name_ = std::move(name);
    engine_->StructureChanged();
}

void SceneObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    engine_->ActivityChanged();
}

SceneObject* SceneObject::Parent() const {
    const Transform* parent = transform_.Parent();
    return parent ? &parent->Object() : nullptr;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    // Climbs to the root, putting each name in front: "Wheel" becomes "Car/Wheel", then
    // "Root/Car/Wheel".
    for (const SceneObject* p = Parent(); p; p = p->Parent())
        path = p->name_ + "/" + path;
    return path;
}

bool SceneObject::IsBeingDestroyed() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (o->destroyRequested_ || o->destroyed_)
            return true;
    return false;
}

void SceneObject::Destroy() {
    engine_->Destroy(*this);
}

void SceneObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active)
        return;
    activeSelf_ = active;
    engine_->ActivityChanged();
    RefreshActiveInHierarchy();
}

void SceneObject::ParentChanged() {
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
    const SceneObject* parent = Parent();
    // Reads the parent's cached flag instead of climbing, so a parent has to be refreshed before
    // its children.
    const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    // Children take nothing else from here, so an unchanged flag ends the descent: switching on an
    // object under an inactive parent runs no hooks.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    engine_->ActivityChanged();
    if (!awaitingBatch_) {
        // Copies: a hook may add behaviours to this object.
        auto behaviours = behaviours_;
        for (auto& b : behaviours) {
            engine_->Sync(*b);
            if (!now)
                engine_->StopRoutinesOf(*b);
        }
    }
    auto children = transform_.Children();
    for (Transform* child : children)
        child->Object().RefreshActiveInHierarchy();
}

void SceneObject::Attach(std::shared_ptr<Behaviour> behaviour, DispatchedHookMask hooks) {
    behaviour->object_ = this;
    behaviour->hooks_ = hooks;
    behaviours_.push_back(behaviour);
    engine_->BehaviourSetChanged();
    if (destroyed_) {
        // Held by the object like any other, but nothing will ever run it; reading as destroyed
        // keeps Refs to it empty.
        behaviour->destroyed_ = true;
        engine_->GetLog().Warning("behaviour " + behaviour->TypeName() + " added to '" + name_ +
                                  "', which is destroyed; it will never run");
        return;
    }
    // Comes after the owner, hook mask and list entry are set, because hooks run from here may
    // already use them.
    if (!awaitingBatch_)
        engine_->Sync(*behaviour);
}

}  // namespace platform
