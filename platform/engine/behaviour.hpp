#pragma once
// Base of everything attached to a scene object.
//
// Hooks are called by the engine only, on the main thread, each with a do-nothing default:
//   OnCreate        once, the first time the object is active in the hierarchy (after the scene or
//                   template that made it has set its fields)
//   OnEnable        each time the behaviour becomes enabled with its object active in hierarchy
//   OnStart         once, before the first physics step or frame in which it is enabled
//   OnPhysicsStep   once per fixed step (0.02 s of scaled time), before the physics system steps
//   OnVolumeEnter/Stay/Exit, OnContact   after the physics step that found them; a trigger
//                   volume hears one enter and one exit per rigid body that crosses it, however
//                   many solid colliders the body has (see PhysicsWorld)
//   OnFrame         once per frame
//   OnAfterFrame    once per frame, after routines, scheduled operations and animation
//   OnInterfacePass once per frame, the immediate-mode drawing pass
//   OnDisable       when it stops being enabled-and-active, and before OnDestroy when destroyed
//   OnDestroy       at the end of the frame its destruction was asked in (only if it was created)
//   OnFocusChanged, OnPauseChanged, OnLowMemoryWarning   application notifications, to every
//                   behaviour
//                   that is enabled, active and started
// An exception escaping a hook is logged as an error naming the behaviour and hook; the frame goes
// on. Hooks may create, destroy, activate and deactivate objects and behaviours (destruction is
// always deferred to the end of the frame). Hooks may not call Engine::Advance or LoadSceneNow.
//
// The per-frame and notification hooks are only dispatched to behaviours whose class overrides
// them; AddBehaviour<T> finds out at compile time. A hook that cannot be inspected (overridden in
// a private or protected section, or overloaded) counts as overridden, so none is ever missed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/field_table.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/routine.hpp"

namespace platform {

class Collider;
class Engine;
class SceneObject;
class Transform;
struct Contact;

// The hooks the engine walks over every frame or for application notifications.
enum class DispatchedHook : std::uint8_t {
    PhysicsStep,
    Frame,
    AfterFrame,
    InterfacePass,
    FocusChanged,
    PauseChanged,
    LowMemory,
};
inline constexpr std::size_t kDispatchedHookCount = 7;
using DispatchedHookMask = std::uint8_t;
inline constexpr DispatchedHookMask kAllDispatchedHooks = (1u << kDispatchedHookCount) - 1;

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
    bool IsActiveAndEnabled() const { return activeAndEnabled_; }
    // Its scene object or the behaviour itself has been destroyed (not merely asked to be). A
    // destroyed behaviour still answers Object() (the destroyed object) for whoever holds it.
    bool IsDestroyed() const { return destroyed_; }
    // Asked to be destroyed, itself or through its object; still alive until the frame ends.
    bool IsBeingDestroyed() const;

    // A name for log lines: the behaviour's type name.
    virtual std::string TypeName() const;

    // Scheduled operations: runs the operation registered under `name` after `seconds` of scaled
    // time (frozen while the time scale is 0), in the frame phase after routines resume. A pending
    // operation keeps its time and still runs while the object is inactive or the behaviour
    // disabled; it is dropped only when the behaviour is destroyed or it is cancelled. An unknown
    // name is logged as an error and nothing is scheduled; so is scheduling on a destroyed
    // behaviour. Scheduling the same name twice runs it twice. An operation scheduled for 0 s from
    // inside a scheduled operation runs in the next frame, never in the same pass.
    void Schedule(std::string_view name, double seconds);
    // Cancelling also stops an operation that is due in the current pass but has not run yet.
    void CancelScheduled(std::string_view name);
    void CancelAllScheduled();
    // True from Schedule until the operation begins to run (or is cancelled or dropped).
    bool IsScheduled(std::string_view name) const;

    // Starts a delayed routine (see routine.hpp): it runs at once up to its first wait. On an
    // inactive object, on an object made in a batch that is still open, or on a behaviour (or
    // object) being destroyed, it is a logged warning and a no-op that returns an empty handle;
    // the routine never runs.
    RoutineHandle StartRoutine(Routine routine);
    // Stopping is safe from inside the routine itself: it ends at its next wait.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the operation registered under `name`. Returns false (and logs an error) when there is
    // none; throws BadOperationArgs when the arguments do not fit.
    bool Invoke(std::string_view name, OperationArgs args = {});
    const OperationTable& Operations() const { return book_->operations; }
    // The public fields registered to be read by name (the console's `show`).
    const FieldTable& Fields() const { return book_->fields; }

    void LogInfo(std::string_view text) const;
    void LogWarning(std::string_view text) const;
    void LogError(std::string_view text) const;
    // An engine fault met on this behaviour's behalf (see Engine::ReportFault).
    void ReportFault(std::string_view text) const;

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
    // `parameters` says what the operation takes, for people (the console's `ops`).
    void RegisterOperation(std::string name, std::vector<std::string> parameters,
                           Operation operation);
    template <class Self, class... Params>
    void RegisterOperation(std::string name, void (Self::*method)(Params...)) {
        RegisterOperation(std::move(name), ParameterWords(method),
                          BindOperation(static_cast<Self*>(this), method));
    }

    // Registers a public field of this behaviour, one set in the scene, to be read by name. Call
    // from the constructor. The field's type needs a FieldText overload (field_text.hpp).
    template <class Self, class T>
    void RegisterField(std::string name, T Self::*member) {
        book_->fields.Add(std::move(name), &(static_cast<Self*>(this)->*member));
    }

  private:
    friend class Engine;
    friend class SceneObject;

    static constexpr std::uint32_t kNotDispatched = UINT32_MAX;

    // What the frame's walks never read, kept apart so that a behaviour is small and its own
    // class's fields share a cache line with its vtable pointer more often.
    struct Bookkeeping {
        // Set once destroyed: keeps the object readable for whoever still holds the behaviour.
        std::shared_ptr<SceneObject> keepObject;
        OperationTable operations;
        FieldTable fields;
        // Index in each hook's dispatch list, while started, enabled and active.
        std::array<std::uint32_t, kDispatchedHookCount> dispatchSlots = [] {
            std::array<std::uint32_t, kDispatchedHookCount> slots{};
            slots.fill(kNotDispatched);
            return slots;
        }();
    };

    SceneObject* object_ = nullptr;
    std::unique_ptr<Bookkeeping> book_ = std::make_unique<Bookkeeping>();
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;  // its OnDisable/OnDestroy are running: it may not be enabled again
    bool destroyed_ = false;
    bool startedRoutines_ = false;      // ever: lets teardown skip the walk over routines
    bool scheduledOperations_ = false;  // ever: the same for scheduled operations
    DispatchedHookMask hooks_ = kAllDispatchedHooks;
};

namespace detail {
// Each concept holds when T's hook, as T sees it, is still Behaviour's own do-nothing default. An
// inaccessible or overloaded hook cannot be inspected and counts as overridden.
template <class T>
concept InheritsOnPhysicsStep = requires {
    requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>;
};
template <class T>
concept InheritsOnFrame = requires {
    requires std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>;
};
template <class T>
concept InheritsOnAfterFrame = requires {
    requires std::is_same_v<decltype(&T::OnAfterFrame), void (Behaviour::*)()>;
};
template <class T>
concept InheritsOnInterfacePass = requires {
    requires std::is_same_v<decltype(&T::OnInterfacePass), void (Behaviour::*)()>;
};
template <class T>
concept InheritsOnFocusChanged = requires {
    requires std::is_same_v<decltype(&T::OnFocusChanged), void (Behaviour::*)(bool)>;
};
template <class T>
concept InheritsOnPauseChanged = requires {
    requires std::is_same_v<decltype(&T::OnPauseChanged), void (Behaviour::*)(bool)>;
};
template <class T>
concept InheritsOnLowMemoryWarning = requires {
    requires std::is_same_v<decltype(&T::OnLowMemoryWarning), void (Behaviour::*)()>;
};

constexpr DispatchedHookMask Bit(DispatchedHook hook) {
    return static_cast<DispatchedHookMask>(1u << static_cast<unsigned>(hook));
}
}  // namespace detail

// The dispatched hooks a behaviour of exactly type T overrides.
template <class T>
requires std::is_base_of_v<Behaviour, T>
constexpr DispatchedHookMask OverriddenHooks() {
    using detail::Bit;
    DispatchedHookMask mask = 0;
    if constexpr (!detail::InheritsOnPhysicsStep<T>)
        mask |= Bit(DispatchedHook::PhysicsStep);
    if constexpr (!detail::InheritsOnFrame<T>)
        mask |= Bit(DispatchedHook::Frame);
    if constexpr (!detail::InheritsOnAfterFrame<T>)
        mask |= Bit(DispatchedHook::AfterFrame);
    if constexpr (!detail::InheritsOnInterfacePass<T>)
        mask |= Bit(DispatchedHook::InterfacePass);
    if constexpr (!detail::InheritsOnFocusChanged<T>)
        mask |= Bit(DispatchedHook::FocusChanged);
    if constexpr (!detail::InheritsOnPauseChanged<T>)
        mask |= Bit(DispatchedHook::PauseChanged);
    if constexpr (!detail::InheritsOnLowMemoryWarning<T>)
        mask |= Bit(DispatchedHook::LowMemory);
    return mask;
}

}  // namespace platform
