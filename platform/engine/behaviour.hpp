#pragma once
// Base of everything attached to a scene object.
//
// Hooks are called by the engine only, on the main thread, each with a do-nothing default:
//   OnCreate        once, the first time the object is active in the hierarchy (after the scene or
//                   template that made it has set its fields)
//   OnEnable        each time the behaviour becomes enabled with its object active in hierarchy
//   OnStart         once, before the first physics step or frame in which it is enabled
//   OnPhysicsStep   once per fixed step (0.02 s of scaled time), before the physics system steps
//   OnVolumeEnter/Stay/Exit, OnContact   after the physics step that found them
//   OnFrame         once per frame
//   OnAfterFrame    once per frame, after routines, scheduled operations and animation
//   OnInterfacePass once per frame, the immediate-mode drawing pass
//   OnDisable       when it stops being enabled-and-active, and before OnDestroy when destroyed
//   OnDestroy       at the end of the frame its destruction was asked in (only if it was created)
//   OnFocusChanged, OnPauseChanged, OnLowMemoryWarning   application notifications, to every behaviour
//                   that is enabled and active
// An exception escaping a hook is logged as an error naming the behaviour and hook; the frame goes on.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/operations.hpp"
#include "platform/engine/routine.hpp"

namespace platform {

class Collider;
class Engine;
class SceneObject;
class Transform;
struct Contact;

class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    Behaviour() = default;
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return inActiveList_; }
    // Its scene object or the behaviour itself has been destroyed (not merely asked to be).
    bool IsDestroyed() const { return destroyed_; }
    bool IsBeingDestroyed() const;

    // A name for log lines: the behaviour's type name.
    virtual std::string TypeName() const;

    // Scheduled operations: runs the operation registered under `name` after `seconds` of scaled
    // time. A pending operation keeps its time and still runs while the object is inactive or the
    // behaviour disabled; it is dropped only when the behaviour is destroyed or it is cancelled.
    // An unknown name is logged as an error and nothing is scheduled.
    void Schedule(std::string_view name, double seconds);
    void CancelScheduled(std::string_view name);
    void CancelAllScheduled();
    bool IsScheduled(std::string_view name) const;

    // Starts a delayed routine (see routine.hpp). On an inactive object or a behaviour being
    // destroyed it is a logged no-op that returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the operation registered under `name`. Returns false (and logs an error) when there is
    // none; throws BadOperationArgs when the arguments do not fit.
    bool Invoke(std::string_view name, OperationArgs args = {});
    const OperationTable& Operations() const { return operations_; }

    void LogInfo(std::string_view text) const;
    void LogWarning(std::string_view text) const;
    void LogError(std::string_view text) const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnInterfacePass() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnVolumeEnter(Collider&) {}
    virtual void OnVolumeStay(Collider&) {}
    virtual void OnVolumeExit(Collider&) {}
    virtual void OnContact(const Contact&) {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}
    virtual void OnLowMemoryWarning() {}

protected:
    // Registers an operation callable by name (scheduled, bound in scenes, animation events, the
    // console). Call from the constructor.
    void RegisterOperation(std::string name, Operation operation);
    template <class Self, class... Params>
    void RegisterOperation(std::string name, void (Self::*method)(Params...)) {
        RegisterOperation(std::move(name), BindOperation(static_cast<Self*>(this), method));
    }

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    OperationTable operations_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool inActiveList_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    std::size_t activeIndex_ = 0;
};

}  // namespace platform
