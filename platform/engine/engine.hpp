#pragma once
// The engine: owns the scene objects, the clocks, the frame loop and the services every behaviour
// reaches through GetEngine(). Main thread only, except where a member says otherwise.
//
// One frame (Advance), in this order:
//   1. clocks advance; systems' BeforeFrame; the main-thread dispatcher is drained
//   2. pending OnStart
//   3. for each fixed step the scaled time allows: OnPhysicsStep, then systems' PhysicsStep
//      (which delivers volume and contact notifications after stepping), then pending OnStart
//   4. pending OnStart, then OnFrame
//   5. delayed routines resume; due scheduled operations run (by due time, then order scheduled)
//   6. systems' Animate
//   7. OnAfterFrame
//   8. OnInterfacePass, then systems' InterfacePass
//   9. destroys asked for during the frame, then a pending scene load
//  10. systems' EndFrame
// A behaviour enabled during a walk over a hook joins from the next walk; one disabled during a
// walk is not called by it any more.
//
// Destroying an active object runs OnDisable on its behaviours, then OnDestroy, children before
// their parent, at step 9 of the frame that asked for it.

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"
#include "platform/engine/engine_system.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/stored_settings.hpp"
#include "platform/engine/time.hpp"

namespace platform {

class TraceWriter;
class FrameProfile;

using SceneBuilder = std::function<void(Engine&)>;

struct EngineOptions {
    double frameTime = 1.0 / 60.0;  // virtual seconds a frame in headless runs
    std::uint64_t seed = 1;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Scene objects -------------------------------------------------------------------------
    // Outside a batch the new object is active at once; behaviours added to it get OnCreate and
    // OnEnable as they are added.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the current frame (or of the next one, when asked between frames);
    // asking twice is harmless. Until then the object lives on (and can still be found by Ref),
    // but the finders skip it. At step 9 every enabled behaviour of the object and its
    // descendants gets OnDisable, then every created one gets OnDestroy, children before their
    // parent; then their routines end, their scheduled operations are dropped and Refs to them
    // read as empty. Objects a hook makes under it meanwhile are destroyed with it.
    void Destroy(SceneObject& object);
    // The same for one behaviour: OnDisable if it was enabled, then OnDestroy if it was created.
    void Destroy(Behaviour& behaviour);
    // Keeps the object's root (and so everything under it) through scene loads.
    void KeepAcrossScenes(SceneObject& object);

    // While a batch is open, objects made in it run no hooks; when the last batch closes their
    // behaviours are created and enabled in the order the objects were made. Scene builders and
    // templates run inside one, so their fields are set before OnCreate.
    class [[nodiscard]] Batch {
      public:
        explicit Batch(Engine& engine) : engine_(&engine) { ++engine_->batchDepth_; }
        Batch(Batch&& other) noexcept : engine_(std::exchange(other.engine_, nullptr)) {}
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Batch& operator=(Batch&&) = delete;
        ~Batch() {
            if (engine_)
                engine_->EndBatch();
        }

      private:
        Engine* engine_;
    };
    Batch BeginBatch() { return Batch(*this); }

    // --- Finding -------------------------------------------------------------------------------
    // Objects being destroyed are never found. Without `includeInactive` only objects active in
    // the hierarchy are.
    SceneObject* FindByName(std::string_view name, bool includeInactive = false) const;
    // All objects, active or not, whose path from the scene root is `path` ("Canvas/Pause").
    std::vector<SceneObject*> FindAllByPath(std::string_view path) const;
    // The one object at `path`; nullptr when none or several match.
    SceneObject* FindByPath(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<SceneObject*> Roots() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    // Changes whenever what the finders and a walk of the hierarchy could see changes: an object
    // made, asked to be destroyed or destroyed; a behaviour added, enabled, disabled or destroyed;
    // an object activated, deactivated, re-parented, renamed or re-tagged; a batch ending. It says
    // nothing of transforms' values or behaviours' fields. While it holds the same value, pointers
    // to the objects and behaviours seen at that value stay valid, so a system may keep what it
    // found in a walk until it changes.
    std::uint64_t StructureVersion() const { return structureVersion_; }

    template <class T>
    T* FindBehaviour(bool includeInactive = false) const {
        return ForEachBehaviour<T>([](T&) { return true; }, includeInactive);
    }
    template <class T>
    std::vector<T*> FindBehaviours(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachBehaviour<T>(
            [&out](T& t) {
                out.push_back(&t);
                return false;
            },
            includeInactive);
        return out;
    }
    // Calls `visit` with each behaviour FindBehaviours would return, in the same order, until it
    // returns true; returns the one it stopped at. Builds no list on the way.
    // The behaviours of type T are listed once for each structure version (see below), so a
    // search made every frame costs a walk over them alone.
    template <class T, class Visit>
    T* ForEachBehaviour(Visit&& visit, bool includeInactive = false) const {
        // Held by a copy: `visit` may search again after changing the scene.
        const auto candidates =
            CandidatesOf(&typeid(T), [](Behaviour& b) -> void* { return dynamic_cast<T*>(&b); });
        for (const Candidate& c : *candidates)
            if (!c.behaviour->IsDestroyed() && Findable(c.behaviour->Object(), includeInactive))
                if (auto* t = static_cast<T*>(c.cast); visit(*t))
                    return t;
        return nullptr;
    }

    // --- Scenes --------------------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Replaces the current scene at the end of the current (or next) frame: every root not kept
    // across scenes is destroyed as by Destroy (hooks included), then the scene's builder runs in
    // a batch, then OnSceneLoaded listeners are told. Kept objects, their children, routines and
    // scheduled operations carry on; their Refs to unloaded objects read as empty. An unknown name
    // is a logged error and changes nothing. Asking twice in a frame loads the last name.
    void LoadScene(std::string_view name);
    // The same at once; only outside a frame and outside any hook or routine (start-up, tests):
    // refused with a logged error otherwise. Replaces a load pending from LoadScene.
    bool LoadSceneNow(std::string_view name);
    const std::string& CurrentScene() const { return currentScene_; }
    bool SceneLoadPending() const { return pendingScene_.has_value(); }
    // Whether objects or behaviours wait for the end of the frame to be destroyed.
    bool DestroysPending() const {
        return !destroyQueue_.empty() || !behaviourDestroyQueue_.empty();
    }
    // Told after every scene load, with the scene's name.
    Connection OnSceneLoaded(std::function<void(const std::string&)> listener);

    // --- Templates and documents ---------------------------------------------------------------
    Resources& GetResources() { return resources_; }
    // Instantiates a template under `parent` (or at the root). A missing name is a logged error
    // and nullptr.
    SceneObject* Spawn(std::string_view templateName, SceneObject* parent = nullptr);

    // --- Time and the frame loop ---------------------------------------------------------------
    const Time& GetTime() const { return time_; }
    double TimeScale() const { return time_.timeScale; }
    void SetTimeScale(double scale);
    double FrameTime() const { return options_.frameTime; }
    void SetFrameTime(double seconds) { options_.frameTime = seconds; }
    bool InFrame() const { return inFrame_; }

    // One frame of `realSeconds` (the frame time when omitted; negative counts as 0, and a value
    // that is not finite is a logged error and counts as 0). Refused with a logged error from
    // inside a frame, a hook or a routine.
    void Advance(std::optional<double> realSeconds = std::nullopt);
    void RunFrames(int frames);
    // Frames of the frame time until `realSeconds` of real time have passed.
    void RunFor(double realSeconds);

    // --- Application notifications -------------------------------------------------------------
    // Each tells, at once, every behaviour that is enabled, active and started and overrides the
    // matching hook (OnFocusChanged, OnPauseChanged, OnLowMemoryWarning).
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    void RaiseLowMemory();
    bool HasFocus() const { return hasFocus_; }
    bool IsPaused() const { return paused_; }
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // --- Services ------------------------------------------------------------------------------
    Log& GetLog() { return log_; }
    // An engine fault: something the game needs that the engine could not do (an unknown scene,
    // template or operation, an exception escaping a behaviour, a refused call). Logged as an
    // error and counted apart from the errors the game itself logs by design. Thread-safe.
    void ReportFault(std::string_view text);
    std::size_t FaultCount() const { return faults_.load(std::memory_order_relaxed); }
    // Thread-safe.
    MainThreadDispatcher& Dispatcher() { return dispatcher_; }
    Random& GetRandom() { return random_; }
    StoredSettings& Settings() { return *settings_; }
    void SetSettings(std::unique_ptr<StoredSettings> settings);

    // The trace of the run, if any. TraceRecord is thread-safe and a no-op without a trace.
    void SetTrace(std::shared_ptr<TraceWriter> trace);
    // Sums the real time of every dispatched hook and system pass into `profile` from the next
    // frame, until set to null; the profile must outlive that. Changes nothing the run does.
    void SetProfile(FrameProfile* profile) { profile_ = profile; }

    // The next number for Transform::Version: counts every transform write of this engine.
    std::uint64_t NextTransformVersion() { return ++transformVersions_; }
    TraceWriter* Trace() const { return trace_.get(); }
    void TraceRecord(std::string_view kind, const nlohmann::json& fields);

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        systemAnswers_.clear();
        return ref;
    }
    // The first system that is a T. Behaviours ask every frame; the answer is kept until a
    // system is added.
    template <class T>
    T* GetSystem() const {
        for (const auto& [type, answer] : systemAnswers_)
            if (type == &typeid(T))
                return static_cast<T*>(answer);
        T* found = nullptr;
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        systemAnswers_.emplace_back(&typeid(T), found);
        return found;
    }

  private:
    friend class Behaviour;
    friend class SceneObject;
    friend class Transform;

    struct RoutineEntry {
        std::uint64_t id;
        Behaviour* owner;
        Routine::Handle handle;
        bool stopped = false;
        // A copy of the routine's current wait, so that checking a routine that is not due does
        // not reach into its frame.
        Routine::promise_type::Wait wait = Routine::promise_type::Wait::None;
        double until = 0.0;
        std::int64_t frame = 0;
        void CopyWait() {
            const auto& p = handle.promise();
            wait = p.wait;
            until = p.until;
            frame = p.frame;
        }
    };
    struct ScheduledEntry {
        double due;
        std::uint64_t order;
        std::weak_ptr<Behaviour> owner;
        std::string name;
        bool consumed = false;  // ran or was cancelled during the pass that took it
    };
    // The behaviours one hook is dispatched to, in the order they joined. Leaving makes a hole so
    // that a walk in progress stays valid; holes are closed between walks.
    struct DispatchList {
        std::vector<Behaviour*> items;
        bool holes = false;
    };

    // What changed, for the finders' kept answers: each answer is kept by the version of only
    // what it depends on. Anything else that changes the structure counts as all of them.
    void StructureChanged() {
        ++structureVersion_;
        ++behaviourSetVersion_;
        ++pathsVersion_;
    }
    // An object or behaviour activated, deactivated, enabled, disabled or re-tagged, or a batch
    // ending: neither which behaviours exist nor any object's path moved.
    void ActivityChanged() { ++structureVersion_; }
    // A behaviour added to an object: no path moved.
    void BehaviourSetChanged() {
        ++structureVersion_;
        ++behaviourSetVersion_;
    }
    // An object made, with no behaviours yet.
    void ObjectMade() {
        ++structureVersion_;
        ++pathsVersion_;
    }

    // A behaviour of some type, with its pointer as that type.
    struct Candidate {
        Behaviour* behaviour;
        void* cast;
    };
    using Candidates = std::vector<Candidate>;
    struct KeptCandidates {
        std::uint64_t version = 0;
        std::shared_ptr<const Candidates> list;
    };
    // Every behaviour, in the order of objects and then of behaviours, that `cast` turns into a
    // non-null pointer of the type `type` names, destroyed or not, active or not (the walk over it
    // skips those it must); made again when the set of behaviours changed.
    // Kept by the address of the type's typeid: a type with two of them (from two shared
    // libraries) is merely listed twice.
    std::shared_ptr<const Candidates> CandidatesOf(const std::type_info* type,
                                                   void* (*cast)(Behaviour&)) const;

    static bool Findable(const SceneObject& o, bool includeInactive) {
        // The flag first: most objects a search passes over are inactive.
        return (includeInactive || o.ActiveInHierarchy()) && !o.IsBeingDestroyed();
    }

    template <class Hook>
    void CallHook(Behaviour& b, const char* hookName, Hook&& hook);
    // Logs an exception that escaped `hookName` of `b` as a fault naming both.
    void ReportHookException(const Behaviour& b, const char* hookName, std::exception_ptr error);
    // Logs `error` as a fault: `where`, then the exception's own text when it has one.
    void ReportException(const std::string& where, std::exception_ptr error);
    template <class Hook>
    void Dispatch(DispatchedHook which, const char* hookName, Hook&& hook);
    // Refuses (and logs why) calls that would free what a running hook or routine stands on.
    bool RefuseInsideHook(std::string_view what, std::string_view alternative);

    void EndBatch();
    void Sync(Behaviour& b);
    void JoinDispatch(Behaviour& b);
    void LeaveDispatch(Behaviour& b);
    void CompactDispatch();
    void RunPendingStarts();
    void ResumeRoutines();
    void ReportRoutineException(const Behaviour& owner, std::exception_ptr error);
    void RunScheduled();
    void CleanUpRoutines();
    void StopRoutinesOf(const Behaviour& b);
    void FinishFrame();
    void DestroyNow(SceneObject& object);
    void DestroyBehaviourNow(Behaviour& b);
    void ReleaseBehaviour(Behaviour& b);
    void Sweep();
    void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    // Destroys every root (but those kept across scenes, unless `keptToo`), again for objects the
    // hooks made meanwhile, a bounded number of times.
    void DestroyRoots(bool keptToo);
    void ApplySceneLoad(const std::string& name);
    void DestroyAll();

    RoutineHandle StartRoutineFor(Behaviour& owner, Routine routine);
    void StopRoutineFor(Behaviour& owner, RoutineHandle handle);
    void ScheduleFor(Behaviour& owner, std::string_view name, double seconds);
    void CancelScheduledFor(const Behaviour& owner, std::optional<std::string_view> name);
    bool IsScheduledFor(const Behaviour& owner, std::string_view name) const;

    EngineOptions options_;
    Time time_;
    std::int64_t fixedSteps_ = 0;
    Log log_;
    MainThreadDispatcher dispatcher_;
    Random random_;
    Resources resources_;
    std::unique_ptr<StoredSettings> settings_;
    std::shared_ptr<TraceWriter> trace_;
    FrameProfile* profile_ = nullptr;
    std::uint64_t transformVersions_ = 0;
    std::shared_ptr<LogSink> traceSink_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    mutable std::vector<std::pair<const std::type_info*, void*>> systemAnswers_;

    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::uint64_t structureVersion_ = 0;
    // Moves when a behaviour is added to or let go from an object, or objects leave the list.
    std::uint64_t behaviourSetVersion_ = 0;
    // Moves when an object's path or whether it is being destroyed may have changed, or objects
    // join or leave the list.
    std::uint64_t pathsVersion_ = 0;
    mutable std::unordered_map<const std::type_info*, KeptCandidates> candidates_;
    // FindAllByPath's answers for the current paths version.
    // Hashed: paths asked for share long beginnings ("Canvas/..."), which an ordered map would
    // compare again at every step down.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const {
            return std::hash<std::string_view>{}(path);
        }
    };
    mutable std::unordered_map<std::string, std::vector<SceneObject*>, PathHash, std::equal_to<>>
        pathAnswers_;
    mutable std::uint64_t pathAnswersVersion_ = 0;
    const std::vector<SceneObject*>& PathAnswer(std::string_view path) const;
    std::array<DispatchList, kDispatchedHookCount> dispatch_;
    std::vector<std::weak_ptr<Behaviour>> pendingStart_;
    std::vector<std::weak_ptr<SceneObject>> batchObjects_;
    int batchDepth_ = 0;
    std::vector<std::weak_ptr<SceneObject>> destroyQueue_;
    std::vector<std::weak_ptr<Behaviour>> behaviourDestroyQueue_;
    // Destroyed but not yet freed: freed together once no hook of this frame can reach them.
    std::vector<std::shared_ptr<SceneObject>> deadObjects_;
    std::vector<std::shared_ptr<Behaviour>> deadBehaviours_;

    std::vector<RoutineEntry> routines_;
    std::uint64_t nextRoutineId_ = 0;
    bool routinesEnded_ = false;  // some routine finished or was stopped since the last clean-up
    std::vector<ScheduledEntry> scheduled_;
    std::vector<ScheduledEntry> dueNow_;
    std::uint64_t nextScheduleOrder_ = 0;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string currentScene_;
    std::optional<std::string> pendingScene_;
    std::vector<std::pair<std::uint64_t, std::function<void(const std::string&)>>> sceneListeners_;
    std::uint64_t nextSceneListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    int hookDepth_ = 0;  // hooks and routine bodies running right now
    bool inFrame_ = false;
    bool hasFocus_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::atomic<std::size_t> faults_{0};
};

}  // namespace platform
