/*
 * Runs the program as a sequence of frames: Advance moves the clocks, then takes systems, starts,
 * fixed steps, hooks, routines and scheduled operations through a fixed order, and ends with
 * destruction and any pending scene load. Sync turns changes of activity into hook calls and keeps
 * the dispatch lists that Dispatch walks. Because hooks may change almost anything, requests are
 * queued, lists are walked by index or as copies, and entries are marked during a walk and erased
 * after it. Destruction is asked for with Destroy, carried out in FinishFrame and freed in Sweep.
 * hookDepth_ and inFrame_ record that such work is running, so that calls that would re-enter it
 * are refused.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/frame_profile.hpp"
#include "platform/engine/trace_writer.hpp"

namespace platform {

namespace {

// Forwards log lines to the trace as kind "log".
class TraceLogSink : public LogSink {
  public:
    explicit TraceLogSink(std::shared_ptr<TraceWriter> trace) : trace_(std::move(trace)) {}
    void Write(LogLevel level, std::string_view text) override {
        trace_->Write("log", {{"level", LevelName(level)}, {"text", text}});
    }

  private:
    std::shared_ptr<TraceWriter> trace_;
};

// Rounds of teardown for objects that hooks keep making while a scene is unloaded.
constexpr int kMaxTeardownRounds = 16;

// Distinct paths whose answers are kept at once; past it they are forgotten.
constexpr std::size_t kMaxPathAnswers = 1024;

// Behaviours live scattered on the heap; fetching a few ahead hides most of the wait for each.
constexpr std::size_t kPrefetchAhead = 32;

std::size_t Index(DispatchedHook hook) {
    return static_cast<std::size_t>(hook);
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), random_(options.seed), settings_(std::make_unique<MemorySettings>()) {}

// Objects go first, so that their last hooks still find the systems, log and trace. Clearing the
// alive flag at the end turns scene-load connections that outlive the engine into no-ops.
Engine::~Engine() {
    DestroyAll();
    // Systems go while the log, trace and dispatcher they may use from other threads still exist,
    // the last added first.
    while (!systems_.empty()) {
        systemAnswers_.clear();  // a system's destructor may look the others up
        systems_.pop_back();
    }
    // The destructor of the last system may have looked others up and filled the answers again.
    systemAnswers_.clear();
    if (traceSink_)
        log_.RemoveSink(traceSink_.get());
    *alive_ = false;
}

// --- Hooks ------------------------------------------------------------------------------------

template <class Hook>
void Engine::CallHook(Behaviour& b, const char* hookName, Hook&& hook) {
    // The depth makes RefuseInsideHook refuse while the hook runs, also for hooks called between
    // frames. Nothing the hook throws leaves the try block, so one faulty behaviour does not stop
    // the frame.
    ++hookDepth_;
    const ProfileTimer timer(profile_ != nullptr);
    try {
        hook(b);
    } catch (...) {
        ReportHookException(b, hookName, std::current_exception());
    }
    if (timer.On())
        profile_->AddBehaviour(typeid(b), hookName, timer.Seconds());
    --hookDepth_;
}

void Engine::ReportHookException(const Behaviour& b, const char* hookName,
                                 std::exception_ptr error) {
    ReportException(
        "exception in " + b.TypeName() + "." + hookName + " of '" + b.Object().Path() + "'",
        std::move(error));
}

void Engine::ReportException(const std::string& where, std::exception_ptr error) {
    try {
        // Rethrowing is the way to get at the type behind an exception_ptr: a std::exception adds
        // its what() text, anything else is reported by place alone.
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        ReportFault(where + ": " + e.what());
    } catch (...) {
        ReportFault(where);
    }
}

template <class Hook>
void Engine::Dispatch(DispatchedHook which, const char* hookName, Hook&& hook) {
    // Behaviours that join during the walk are appended past `count`; those that leave leave a
    // hole, so each index still names the behaviour it named when the walk began, or nothing.
    DispatchList& list = dispatch_[Index(which)];
    // The count is fixed here and the list is read by index, since a hook may append and so move
    // the storage. With three entries, if the first hook disables the third, slot 2 becomes null
    // and is skipped; if it is enabled again it goes to index 3, past the count, and waits for the
    // next walk.
    const std::size_t count = list.items.size();
    if (count == 0)
        return;
    if (profile_) {
        // Timed call by call; the profile may be let go by any hook.
        for (std::size_t i = 0; i < count; ++i)
            if (Behaviour* b = list.items[i])
                CallHook(*b, hookName, hook);
        return;
    }
    // The walk as a whole counts as one hook running: nothing but hooks runs between its calls.
    ++hookDepth_;
    for (std::size_t i = 0; i < count; ++i) {
        // Entries are fetched only while one exists that far ahead: with 40 in the list, the
        // passes for i = 0 to 7 do so.
        if (i + kPrefetchAhead < count) {
            // Both the behaviour's start (its vtable pointer) and what lies just past the base
            // (where its own class's fields begin) are about to be read.
            const auto* ahead = reinterpret_cast<const char*>(list.items[i + kPrefetchAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(Behaviour));
        }
        if (Behaviour* b = list.items[i]) {
            try {
                hook(*b);
            } catch (...) {
                ReportHookException(*b, hookName, std::current_exception());
            }
        }
    }
    --hookDepth_;
}

bool Engine::RefuseInsideHook(std::string_view what, std::string_view alternative) {
    // inFrame_ covers the parts of a frame between hooks, such as the systems' passes, where the
    // depth is 0; the depth covers hooks run outside a frame, such as those of a focus change.
    // Returns true when the caller must give up, with the fault already reported.
    if (!inFrame_ && hookDepth_ == 0)
        return false;
    ReportFault(std::string(what) + " is refused during a frame, a hook or a routine; " +
                std::string(alternative));
    return true;
}

// Brings a behaviour's hooks into line with its flags and those of its object. It compares the
// wanted state with the one last announced, so a call when nothing has changed runs no hook.
// Objects in an open batch are left for EndBatch, and those being torn down are left to the
// teardown.
void Engine::Sync(Behaviour& b) {
    if (b.destroyed_ || b.destroying_)
        return;
    SceneObject& o = *b.object_;
    if (o.awaitingBatch_ || o.destroyed_ || o.destroying_)
        return;
    if (o.activeInHierarchy_ && !b.created_) {
        // Set before the hook, so that a nested Sync from inside OnCreate cannot run it a second
        // time.
        b.created_ = true;
        CallHook(b, "OnCreate", [](Behaviour& x) { x.OnCreate(); });
    }
    // The hook may have changed anything; decide on what holds now.
    const bool wanted = o.activeInHierarchy_ && b.enabled_ && !o.destroying_ && !b.destroying_;
    if (wanted && !b.activeAndEnabled_) {
        // Set before OnEnable, so that a behaviour disabling itself there is seen as active by the
        // nested Sync and gets its OnDisable.
        b.activeAndEnabled_ = true;
        // A behaviour not yet started joins no dispatch list: it waits in pendingStart_, and
        // RunPendingStarts adds it once OnStart has run. Being enabled twice before that leaves
        // two entries, of which the second is dropped because started_ is then set.
        if (b.started_)
            JoinDispatch(b);
        else
            pendingStart_.push_back(b.weak_from_this());
        CallHook(b, "OnEnable", [](Behaviour& x) { x.OnEnable(); });
    } else if (!wanted && b.activeAndEnabled_) {
        b.activeAndEnabled_ = false;
        // It leaves the lists before OnDisable runs, so a walk in progress no longer reaches it.
        LeaveDispatch(b);
        CallHook(b, "OnDisable", [](Behaviour& x) { x.OnDisable(); });
    }
}

void Engine::JoinDispatch(Behaviour& b) {
    for (std::size_t h = 0; h < kDispatchedHookCount; ++h) {
        // Only lists whose bit is set in hooks_ are joined. The slot test keeps a behaviour from
        // being listed twice: one that disables and enables itself in OnStart has already joined
        // through Sync when RunPendingStarts asks again.
        if (!(b.hooks_ & (1u << h)) || b.book_->dispatchSlots[h] != Behaviour::kNotDispatched)
            continue;
        auto& items = dispatch_[h].items;
        b.book_->dispatchSlots[h] = static_cast<std::uint32_t>(items.size());
        items.push_back(&b);
    }
}

void Engine::LeaveDispatch(Behaviour& b) {
    for (std::size_t h = 0; h < kDispatchedHookCount; ++h) {
        std::uint32_t& slot = b.book_->dispatchSlots[h];
        if (slot == Behaviour::kNotDispatched)
            continue;
        DispatchList& list = dispatch_[h];
        if (slot < list.items.size() && list.items[slot] == &b) {
            // A hole is left instead of erasing, because erasing would shift later entries under a
            // running walk and make their stored slots wrong. CompactDispatch closes the holes
            // later.
            list.items[slot] = nullptr;
            list.holes = true;
        }
        slot = Behaviour::kNotDispatched;
    }
}

// Closes the holes while keeping the order, and rewrites the slot of each entry that stays: from
// A, null, C the list becomes A, C and C's slot goes from 2 to 1. It moves entries, so it must run
// only when no Dispatch walk is under way.
void Engine::CompactDispatch() {
    for (std::size_t h = 0; h < kDispatchedHookCount; ++h) {
        DispatchList& list = dispatch_[h];
        if (!list.holes)
            continue;
        std::size_t out = 0;
        for (Behaviour* b : list.items) {
            if (!b)
                continue;
            b->book_->dispatchSlots[h] = static_cast<std::uint32_t>(out);
            list.items[out++] = b;
        }
        list.items.resize(out);
        list.holes = false;
    }
}

void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        // Taken out before the walk, as OnStart may enable or create further behaviours; these
        // land in a fresh list and are started by the next turn of the loop, within the same call.
        auto batch = std::exchange(pendingStart_, {});
        for (auto& weak : batch) {
            auto b = weak.lock();
            // One that was disabled before its start is simply dropped here; Sync queues it again
            // when it is next enabled.
            if (!b || b->destroyed_ || b->destroying_ || b->started_ || !b->activeAndEnabled_)
                continue;
            b->started_ = true;
            CallHook(*b, "OnStart", [](Behaviour& x) { x.OnStart(); });
            // OnStart may have disabled or deactivated it, and then it must not be listed.
            if (b->activeAndEnabled_)
                JoinDispatch(*b);
        }
    }
}

// --- Objects ----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    // While a batch is open the object is marked so that Sync runs none of its hooks. The batch
    // list holds weak pointers; objects_ is the owner.
    if (batchDepth_ > 0) {
        ref.awaitingBatch_ = true;
        batchObjects_.push_back(object);
    }
    objects_.push_back(std::move(object));
    ObjectMade();
    if (parent)
        ref.GetTransform().SetParent(&parent->GetTransform(), false);
    return ref;
}

void Engine::EndBatch() {
    // Batches nest, and only the end of the outermost one releases the objects.
    if (--batchDepth_ > 0)
        return;
    // Taken out first, so that a hook opening a batch of its own starts with an empty list. All
    // marks are then cleared before any hook runs: an OnCreate may already use the other objects
    // of the batch, for instance to start a routine on one.
    auto made = std::exchange(batchObjects_, {});
    for (auto& weak : made)
        if (auto o = weak.lock())
            o->awaitingBatch_ = false;
    ActivityChanged();
    for (auto& weak : made) {
        auto o = weak.lock();
        if (!o || o->destroyed_)
            continue;
        auto behaviours = o->behaviours_;  // a hook may add behaviours to it
        for (auto& b : behaviours)
            Sync(*b);
    }
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyed_ || object.destroyRequested_)
        return;
    // Only marks and queues; hooks and teardown wait for FinishFrame. The mark makes a second
    // request do nothing, and the queue's weak pointer does not keep the object alive.
    object.destroyRequested_ = true;
    StructureChanged();
    destroyQueue_.push_back(object.weak_from_this());
}

void Engine::Destroy(Behaviour& behaviour) {
    if (behaviour.destroyed_ || behaviour.destroyRequested_)
        return;
    behaviour.destroyRequested_ = true;
    StructureChanged();
    behaviourDestroyQueue_.push_back(behaviour.weak_from_this());
}

void Engine::KeepAcrossScenes(SceneObject& object) {
    // The mark is put on the root because DestroyRoots looks at roots alone and takes whole
    // subtrees with them.
    SceneObject& root = object.GetTransform().Root().Object();
    if (&root != &object)
        log_.Warning("KeepAcrossScenes works on root objects: keeping '" + root.Name() +
                     "', the root of '" + object.Path() + "'");
    root.keepAcrossScenes_ = true;
}

// Puts descendants ahead of their ancestors: for A with children B and C, and D under C, the
// result is B, D, C, A. Teardown hooks run in that order.
void Engine::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    for (Transform* child : object.GetTransform().Children())
        CollectSubtree(child->Object(), out);
    out.push_back(&object);
}

// Detaches a behaviour from all that the engine keeps about it, without running hooks; callers
// have run them already or have chosen to go without.
void Engine::ReleaseBehaviour(Behaviour& b) {
    if (b.destroyed_)
        return;
    b.activeAndEnabled_ = false;
    LeaveDispatch(b);
    // Routine entries hold a plain pointer to their owner, so they must be marked stopped before
    // the behaviour can be freed. Their frames are destroyed later, in CleanUpRoutines.
    StopRoutinesOf(b);
    CancelScheduledFor(b, std::nullopt);
    // Systems are told while the behaviour is whole and does not yet count as destroyed.
    for (auto& system : systems_)
        system->BehaviourDestroyed(b);
    b.destroyed_ = true;
    // For a whole object going away, object and behaviour now own each other; Sweep breaks that
    // ring by emptying the object's list.
    b.book_->keepObject = b.object_->shared_from_this();
    StructureChanged();
}

// Tears a subtree down in rounds: mark the new objects, run OnDisable on all of them, then
// OnDestroy on all. When no new object turns up, the behaviours are released, the links to living
// parents are cut and the objects are handed to Sweep.
void Engine::DestroyNow(SceneObject& root) {
    if (root.destroyed_ || root.destroying_)
        return;
    std::vector<std::shared_ptr<SceneObject>> doomed;
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> fresh;
    // Hooks may make objects under the subtree meanwhile: a further round tears those down too.
    for (int round = 0;; ++round) {
        subtree.clear();
        CollectSubtree(root, subtree);  // children before their parent
        fresh.clear();
        for (SceneObject* o : subtree)
            if (!o->destroying_)
                fresh.push_back(o);
        if (fresh.empty())
            break;
        // Rounds 0 to 15 run hooks. Objects first found in round 16 are still marked and released,
        // but without hooks, which ends a chain of hooks that keep creating.
        const bool runHooks = round < kMaxTeardownRounds;
        if (!runHooks)
            ReportFault("hooks keep making objects under '" + root.Path() +
                        "' while it is destroyed; the rest go without their hooks");
        // All are marked before any hook runs: Sync then ignores them, so no hook can bring one
        // back to life, and a nested DestroyNow on one returns at once. The shared pointers keep
        // them alive to the end of the function.
        for (SceneObject* o : fresh) {
            o->destroyRequested_ = true;
            o->destroying_ = true;
            doomed.push_back(o->shared_from_this());
        }
        StructureChanged();
        if (!runHooks)
            break;
        // OnDisable runs over the whole round before the first OnDestroy, so no behaviour is
        // destroyed while another of its round has still to be disabled. The lists are copied
        // because a hook may add behaviours.
        for (SceneObject* o : fresh) {
            auto behaviours = o->behaviours_;
            for (auto& b : behaviours) {
                if (!b->activeAndEnabled_ || b->destroyed_)
                    continue;
                b->activeAndEnabled_ = false;
                LeaveDispatch(*b);
                CallHook(*b, "OnDisable", [](Behaviour& x) { x.OnDisable(); });
            }
        }
        for (SceneObject* o : fresh) {
            auto behaviours = o->behaviours_;
            for (auto& b : behaviours)
                if (b->created_ && !b->destroyed_)
                    CallHook(*b, "OnDestroy", [](Behaviour& x) { x.OnDestroy(); });
        }
    }
    for (auto& o : doomed) {
        // This reads the object's own list, not the copies made for the hooks, so behaviours added
        // during the teardown are released too.
        for (std::size_t i = 0; i < o->behaviours_.size(); ++i)
            ReleaseBehaviour(*o->behaviours_[i]);
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    // Cut the links from the living (a hook may also have moved a doomed object elsewhere); the
    // links among the dead go when they are freed.
    for (auto& o : doomed) {
        // In most cases just the subtree's root has a living parent, whose child list must not
        // keep a pointer to a dead transform.
        Transform* parent = o->transform_.parent_;
        if (parent && !parent->Object().destroying_) {
            parent->DetachChild(&o->transform_);
            o->transform_.parent_ = nullptr;
        }
    }
    StructureChanged();
    for (auto& o : doomed)
        deadObjects_.push_back(std::move(o));
}

void Engine::DestroyBehaviourNow(Behaviour& b) {
    if (b.destroyed_ || b.destroying_)
        return;
    // Keeps the behaviour alive after it is erased from its object's list below, until Sweep lets
    // it go from deadBehaviours_.
    auto keep = b.shared_from_this();
    // From here Sync returns at once, so OnDisable or OnDestroy cannot enable the behaviour again.
    b.destroying_ = true;
    if (b.activeAndEnabled_) {
        b.activeAndEnabled_ = false;
        LeaveDispatch(b);
        CallHook(b, "OnDisable", [](Behaviour& x) { x.OnDisable(); });
    }
    if (b.created_)
        CallHook(b, "OnDestroy", [](Behaviour& x) { x.OnDestroy(); });
    ReleaseBehaviour(b);
    std::erase_if(b.object_->behaviours_, [&](const auto& x) { return x.get() == &b; });
    StructureChanged();
    deadBehaviours_.push_back(std::move(keep));
}

void Engine::Sweep() {
    if (deadObjects_.empty() && deadBehaviours_.empty())
        return;
    // Routine frames first: their locals may still point at their owners.
    CleanUpRoutines();
    // Nothing that DestroyNow doomed is freed by this: deadObjects_ still shares ownership.
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
    StructureChanged();
    // Both lists are taken out first, since a destructor run below may lead to more entries; those
    // wait for the next sweep.
    auto objects = std::exchange(deadObjects_, {});
    auto behaviours = std::exchange(deadBehaviours_, {});
    for (auto& o : objects) {
        // The links are plain pointers. They are all cut before anything is freed, so a dead
        // object still held elsewhere keeps no pointer to one that is gone.
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
    }
    // Each behaviour keeps its object; the object lets go of its behaviours, so whichever is held
    // elsewhere outlives the sweep and the rest is freed here. Taken out before they are freed:
    // a destructor may look at its object's behaviours.
    for (auto& o : objects) {
        auto released = std::exchange(o->behaviours_, {});
        released.clear();
    }
}

// Destroys every root, or with keptToo false those not marked to be kept; children go with their
// roots. OnDisable and OnDestroy may create new roots, so it repeats until none is left, for at
// most kMaxTeardownRounds rounds.
void Engine::DestroyRoots(bool keptToo) {
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        std::vector<std::weak_ptr<SceneObject>> roots;
        for (const auto& o : objects_)
            if (!o->destroyed_ && !o->transform_.parent_ && (keptToo || !o->keepAcrossScenes_))
                roots.push_back(o);
        if (roots.empty())
            return;
        // Destroying one root may end another, hence the weak pointers; DestroyNow itself returns
        // early for one already torn down.
        for (auto& weak : roots)
            if (auto o = weak.lock())
                DestroyNow(*o);
        FinishFrame();
    }
    ReportFault("hooks kept making objects while the scene was torn down; some were left");
}

void Engine::DestroyAll() {
    // A scene asked for but not yet loaded is dropped, as nothing may be built any more.
    pendingScene_.reset();
    DestroyRoots(true);
    // Objects remain only when DestroyRoots gave up. All are marked first, so that releasing one
    // cannot lead Sync to run hooks on another.
    if (!objects_.empty()) {
        // Whatever the hooks kept making goes without hooks.
        for (auto& o : objects_)
            o->destroying_ = true;
        for (auto& o : objects_) {
            for (std::size_t i = 0; i < o->behaviours_.size(); ++i)
                ReleaseBehaviour(*o->behaviours_[i]);
            o->destroyed_ = true;
            o->activeInHierarchy_ = false;
            deadObjects_.push_back(o);
        }
        StructureChanged();
        Sweep();
    }
    destroyQueue_.clear();
    behaviourDestroyQueue_.clear();
    CleanUpRoutines();
}

void Engine::FinishFrame() {
    // Destroys may ask for more destroys; run until none is left.
    while (!destroyQueue_.empty() || !behaviourDestroyQueue_.empty()) {
        // Each queue is taken out before it is walked, because hooks add to it. If an OnDestroy
        // asks for another object's destruction, the outer loop handles that request in this same
        // frame.
        auto behaviours = std::exchange(behaviourDestroyQueue_, {});
        for (auto& weak : behaviours)
            if (auto b = weak.lock())
                DestroyBehaviourNow(*b);
        auto objects = std::exchange(destroyQueue_, {});
        for (auto& weak : objects)
            if (auto o = weak.lock())
                DestroyNow(*o);
    }
    Sweep();
    // Sweep returns early when nothing died, so routines that merely ended are cleaned up here.
    CleanUpRoutines();
    CompactDispatch();
}

// --- Finding ----------------------------------------------------------------------------------

SceneObject* Engine::FindByName(std::string_view name, bool includeInactive) const {
    // objects_ is in order of creation and erasing keeps that order, so the oldest match wins.
    for (const auto& o : objects_)
        if (o->Name() == name && Findable(*o, includeInactive))
            return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindAllByPath(std::string_view path) const {
    // Returns a copy, as the kept answer may be cleared by a later search.
    return PathAnswer(path);
}

// The reference is good only until the kept answers are next cleared. Empty answers are kept as
// well, so asking again for a missing path costs no walk; this relies on pathsVersion_ changing
// whenever an object, a name or a parent does.
const std::vector<SceneObject*>& Engine::PathAnswer(std::string_view path) const {
    // Scripts and the autoplayer ask for the same few paths frame after frame.
    if (pathAnswersVersion_ != pathsVersion_ || pathAnswers_.size() > kMaxPathAnswers) {
        pathAnswers_.clear();
        pathAnswersVersion_ = pathsVersion_;
    }
    if (auto known = pathAnswers_.find(path); known != pathAnswers_.end())
        return known->second;
    std::vector<SceneObject*> out;
    // Cheap reject on the last name before building the whole path.
    const auto slash = path.rfind('/');
    // For "Road/Barrier" only objects named "Barrier" have their whole path built and compared; a
    // path without a slash is itself the name.
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (const auto& o : objects_) {
        // Objects merely asked to be destroyed are left out already, while inactive ones are
        // included.
        if (o->Name() != last || o->IsBeingDestroyed())
            continue;
        if (o->Path() == path)
            out.push_back(o.get());
    }
    // The key is a copy, because the text behind the view may not outlive the call.
    return pathAnswers_.emplace(std::string(path), std::move(out)).first->second;
}

std::shared_ptr<const Engine::Candidates> Engine::CandidatesOf(const std::type_info* type,
                                                               void* (*cast)(Behaviour&)) const {
    KeptCandidates& kept = candidates_[type];
    // The list is shared, so a caller still walking an older one keeps it whole when a newer one
    // takes its place here.
    if (kept.list && kept.version == behaviourSetVersion_)
        return kept.list;
    auto list = std::make_shared<Candidates>();
    for (const auto& o : objects_)
        for (const auto& b : o->Behaviours())
            if (void* t = cast(*b))
                list->push_back({b.get(), t});
    kept.list = std::move(list);
    kept.version = behaviourSetVersion_;
    return kept.list;
}

SceneObject* Engine::FindByPath(std::string_view path) const {
    const auto& all = PathAnswer(path);
    // Two objects with the same path give nullptr, just as none does; FindAllByPath tells the two
    // cases apart.
    return all.size() == 1 ? all.front() : nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->Tag() == tag && Findable(*o, false))
            return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o->Tag() == tag && Findable(*o, false))
            out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->GetTransform().Parent() && !o->destroyed_)
            out.push_back(o.get());
    return out;
}

// --- Scenes -----------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scenes_.insert_or_assign(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const {
    return scenes_.contains(name);
}

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        ReportFault("cannot load scene '" + std::string(name) + "': no scene has that name");
        return;
    }
    // Only a note, carried out at the end of a frame. A later request replaces an earlier one:
    // asking for A and then B in one frame loads B.
    pendingScene_ = std::string(name);
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (RefuseInsideHook("LoadSceneNow", "use LoadScene, which loads '" + std::string(name) +
                                             "' at the end of the frame"))
        return false;
    if (!HasScene(name)) {
        ReportFault("cannot load scene '" + std::string(name) + "': no scene has that name");
        return false;
    }
    // Drops an earlier LoadScene request, which would otherwise replace this scene at the end of
    // the next frame.
    pendingScene_.reset();
    ApplySceneLoad(std::string(name));
    return true;
}

// Swaps the scene: old roots out, builder run in a batch, then listeners told. Both callers pass a
// name that HasScene has confirmed, which the lookup of the builder relies on.
void Engine::ApplySceneLoad(const std::string& name) {
    DestroyRoots(false);
    // DestroyRoots returns without finishing when it finds no root to destroy; this also settles
    // destroys still queued for objects that are kept.
    FinishFrame();
    currentScene_ = name;
    TraceRecord("scene", {{"name", name}});
    // A copy: the builder may register scenes.
    const SceneBuilder builder = scenes_.find(name)->second;
    {
        // Hooks of the new objects wait until this block closes, when the builder has set all
        // fields, and so run before the listeners are called. If the builder throws, what it made
        // so far stays and still gets its hooks.
        auto batch = BeginBatch();
        // The builder counts as a hook, so that LoadSceneNow or Advance called from it is refused.
        ++hookDepth_;
        try {
            builder(*this);
        } catch (const std::exception& e) {
            ReportFault("exception while building scene '" + name + "': " + e.what());
        } catch (...) {
            ReportFault("exception while building scene '" + name + "'");
        }
        --hookDepth_;
    }
    // By id, so that a listener disconnected by an earlier one is not told.
    std::vector<std::uint64_t> ids;
    // The ids are fixed before the first call, so a listener added by another is first told of the
    // next load.
    for (const auto& entry : sceneListeners_)
        ids.push_back(entry.first);
    for (const auto id : ids) {
        auto it = std::find_if(sceneListeners_.begin(), sceneListeners_.end(),
                               [id](const auto& l) { return l.first == id; });
        if (it == sceneListeners_.end())
            continue;
        const auto listener = it->second;  // a copy: it may disconnect itself
        ++hookDepth_;
        try {
            listener(name);
        } catch (const std::exception& e) {
            ReportFault("exception in a listener of scene loads: " + std::string(e.what()));
        } catch (...) {
            ReportFault("exception in a listener of scene loads");
        }
        --hookDepth_;
    }
}

Connection Engine::OnSceneLoaded(std::function<void(const std::string&)> listener) {
    const auto id = ++nextSceneListener_;
    sceneListeners_.emplace_back(id, std::move(listener));
    // The connection may outlive the engine. It touches the listener list only while this token
    // exists and still says true, which the engine's destructor ends.
    std::weak_ptr<bool> alive = alive_;
    return Connection([this, alive, id] {
        if (auto a = alive.lock(); a && *a)
            std::erase_if(sceneListeners_, [id](const auto& l) { return l.first == id; });
    });
}

SceneObject* Engine::Spawn(std::string_view templateName, SceneObject* parent) {
    const TemplateFactory* factory = resources_.FindTemplate(templateName);
    if (!factory) {
        ReportFault("cannot spawn '" + std::string(templateName) + "': no template has that name");
        return nullptr;
    }
    const TemplateFactory make = *factory;  // a copy: the factory may register templates
    // Weak, because the hooks that run as the batch closes may lead to the object's end before the
    // function returns.
    std::weak_ptr<SceneObject> made;
    {
        auto batch = BeginBatch();
        try {
            SceneObject& object = make(*this);
            made = object.weak_from_this();
            if (parent)
                object.GetTransform().SetParent(&parent->GetTransform(), false);
        } catch (const std::exception& e) {
            ReportFault("exception while spawning '" + std::string(templateName) +
                        "': " + e.what());
        } catch (...) {
            ReportFault("exception while spawning '" + std::string(templateName) + "'");
        }
    }
    auto object = made.lock();
    // Checks for destroyed, not for asked to be: an object whose OnCreate requested its own
    // destruction is still returned and lives until the frame ends.
    return object && !object->IsDestroyed() ? object.get() : nullptr;
}

// --- Routines and scheduled operations ----------------------------------------------------------

RoutineHandle Engine::StartRoutineFor(Behaviour& owner, Routine routine) {
    if (!routine)
        return {};
    if (owner.IsBeingDestroyed()) {
        log_.Warning("routine not started: " + owner.TypeName() + " of '" + owner.Object().Path() +
                     "' is being destroyed");
        return {};
    }
    if (owner.Object().awaitingBatch_) {
        log_.Warning("routine not started: '" + owner.Object().Path() +
                     "' is still being made in a batch; start it from OnCreate or later");
        return {};
    }
    if (!owner.Object().ActiveInHierarchy()) {
        log_.Warning("routine not started: '" + owner.Object().Path() + "' is inactive");
        return {};
    }
    // The engine's entry owns the coroutine frame from here on, and CleanUpRoutines destroys it.
    Routine::Handle handle = routine.Release();
    handle.promise().time = &time_;
    const auto id = ++nextRoutineId_;
    // Listed before its first run, so that the routine can be found and stopped from inside
    // itself.
    routines_.push_back({id, &owner, handle});
    owner.startedRoutines_ = true;
    ++hookDepth_;
    Routine::Resume(handle);
    --hookDepth_;
    // Found by id: the routine may have started others meanwhile.
    for (auto it = routines_.rbegin(); it != routines_.rend(); ++it)
        if (it->id == id) {
            // Copies the wait into the entry, where ResumeRoutines tests it before looking at the
            // coroutine at all.
            it->CopyWait();
            break;
        }
    // A routine that never waits is finished already; its frame stays until the next clean-up.
    if (handle.done())
        routinesEnded_ = true;
    // The exchange empties the stored exception, so it is reported once.
    if (auto error = std::exchange(handle.promise().exception, nullptr))
        ReportRoutineException(owner, error);
    return RoutineHandle{id};
}

void Engine::ReportRoutineException(const Behaviour& owner, std::exception_ptr error) {
    ReportException(
        "exception in a routine of " + owner.TypeName() + " of '" + owner.Object().Path() + "'",
        std::move(error));
}

void Engine::StopRoutineFor(Behaviour& owner, RoutineHandle handle) {
    // Only marks, as the routine may be the one running now and its frame must not be destroyed
    // under it. The owner test means that a handle used on another behaviour stops nothing.
    for (auto& r : routines_)
        if (r.id == handle.id && r.owner == &owner)
            r.stopped = routinesEnded_ = true;
}

void Engine::StopRoutinesOf(const Behaviour& b) {
    if (!b.startedRoutines_)
        return;  // spares a walk over every routine for most behaviours
    for (auto& r : routines_)
        if (r.owner == &b)
            r.stopped = routinesEnded_ = true;
}

void Engine::ResumeRoutines() {
    if (routines_.empty())
        return;
    // Routines started meanwhile have just run up to their first wait; they wait for a later
    // frame. Nothing is erased until the walk is over, so indices stay put.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped)
            continue;
        {
            // The reference lives in a block of its own because a resumed routine may start
            // others, which can move the entries; after that they are reached by index.
            const RoutineEntry& r = routines_[i];
            if (!Routine::promise_type::Elapsed(r.wait, r.until, r.frame, time_))
                continue;
        }
        const Routine::Handle handle = routines_[i].handle;
        if (handle.done())
            continue;
        Behaviour& owner = *routines_[i].owner;
        bool resumed = false;
        ++hookDepth_;
        try {
            // The second, full test may call a wait condition, which is user code; hence the
            // raised depth and the try around it.
            if (handle.promise().Ready(time_)) {
                resumed = true;
                Routine::Resume(handle);
                routines_[i].CopyWait();
            }
        } catch (...) {
            // Only a wait condition can throw here; the routine's own exceptions are caught in it.
            routines_[i].stopped = true;
            handle.promise().exception = std::current_exception();
        }
        --hookDepth_;
        // Still waiting, with nothing to report or clean up.
        if (!resumed && !routines_[i].stopped)
            continue;
        if (handle.done() || routines_[i].stopped)
            routinesEnded_ = true;
        if (auto error = std::exchange(handle.promise().exception, nullptr))
            ReportRoutineException(owner, error);
    }
    CleanUpRoutines();
}

// Frees the frames of routines that have ended or been stopped. It must not run while a routine is
// being resumed, since a running coroutine may not be destroyed.
void Engine::CleanUpRoutines() {
    // Most frames end no routine; then there is nothing to walk.
    if (!routinesEnded_)
        return;
    // Cleared first, so that a destructor stopping another routine sets it again and the next
    // clean-up finds that one.
    routinesEnded_ = false;
    // Destroyed only once out of the list: a frame's locals may start or stop routines.
    std::vector<Routine::Handle> finished;
    std::erase_if(routines_, [&](const RoutineEntry& r) {
        if (!r.stopped && !r.handle.done())
            return false;
        finished.push_back(r.handle);
        return true;
    });
    for (auto handle : finished)
        handle.destroy();
}

void Engine::ScheduleFor(Behaviour& owner, std::string_view name, double seconds) {
    if (owner.destroyed_) {
        log_.Warning("cannot schedule '" + std::string(name) + "': " + owner.TypeName() +
                     " is destroyed");
        return;
    }
    // Checked now, so that the fault appears where the wrong name was used and not when the
    // operation falls due.
    if (!owner.book_->operations.Find(name)) {
        ReportFault("cannot schedule '" + std::string(name) + "': " + owner.TypeName() +
                    " has no operation by that name");
        return;
    }
    // std::max(0.0, NaN) yields 0.0, so without this test a delay that is not a number would pass
    // for no delay.
    if (std::isnan(seconds)) {
        ReportFault("cannot schedule '" + std::string(name) + "' on " + owner.TypeName() +
                    ": the delay is not a number");
        return;
    }
    owner.scheduledOperations_ = true;
    // The due time is in scaled time: at 3.0 s a delay of 0.5 is due at 3.5, and a negative delay
    // counts as 0. Inside a fixed step time_.time is that step's time. The rising order number
    // separates entries due together.
    scheduled_.push_back({time_.time + std::max(0.0, seconds), ++nextScheduleOrder_,
                          owner.weak_from_this(), std::string(name)});
}

// Without a name, every operation of the owner is cancelled; ReleaseBehaviour uses that.
void Engine::CancelScheduledFor(const Behaviour& owner, std::optional<std::string_view> name) {
    if (!owner.scheduledOperations_)
        return;
    auto matches = [&](const ScheduledEntry& e) {
        return e.owner.lock().get() == &owner && (!name || e.name == *name);
    };
    std::erase_if(scheduled_,
                  [&](const ScheduledEntry& e) { return e.owner.expired() || matches(e); });
    // Entries of the current pass are marked and not erased, because RunScheduled may be walking
    // dueNow_ by index.
    for (auto& e : dueNow_)
        if (!e.consumed && matches(e))
            e.consumed = true;
}

bool Engine::IsScheduledFor(const Behaviour& owner, std::string_view name) const {
    auto matches = [&](const ScheduledEntry& e) {
        // An entry due in this pass counts until it starts. It is marked consumed before its call,
        // so an operation asking about itself gets false unless it was scheduled again.
        return !e.consumed && e.name == name && e.owner.lock().get() == &owner;
    };
    return std::any_of(scheduled_.begin(), scheduled_.end(), matches) ||
           std::any_of(dueNow_.begin(), dueNow_.end(), matches);
}

void Engine::RunScheduled() {
    if (scheduled_.empty())
        return;
    // The margin lets an entry run in the frame it belongs to when rounding leaves the clock a
    // hair short of its due time.
    const double now = time_.time + kTimeEpsilon;
    for (const auto& e : scheduled_)
        if (e.due <= now)
            dueNow_.push_back(e);
    if (dueNow_.empty())
        return;
    std::erase_if(scheduled_, [now](const ScheduledEntry& e) { return e.due <= now; });
    // Earlier due times run first, and equal ones in the order they were scheduled: entries due at
    // 2.0, 1.5 and 2.0 run second, first and third.
    std::sort(dueNow_.begin(), dueNow_.end(), [](const auto& a, const auto& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Operations scheduled meanwhile go to scheduled_, so this pass ends.
    for (std::size_t i = 0; i < dueNow_.size(); ++i) {
        if (dueNow_[i].consumed)
            continue;
        dueNow_[i].consumed = true;
        // The shared pointer keeps the owner alive for the length of the call.
        auto owner = dueNow_[i].owner.lock();
        if (!owner || owner->destroyed_)
            continue;
        const std::string name = dueNow_[i].name;
        // The operation's name stands in for the hook name in fault reports and the profile. An
        // operation that needs arguments throws, as none are passed, and CallHook reports that.
        CallHook(*owner, name.c_str(), [&name](Behaviour& b) { b.Invoke(name); });
    }
    dueNow_.clear();
}

// --- The frame loop ---------------------------------------------------------------------------

void Engine::SetTimeScale(double scale) {
    // Written so that NaN, for which the comparison is false, becomes 0 just as negative values
    // do.
    time_.timeScale = scale > 0.0 ? scale : 0.0;
}

void Engine::Advance(std::optional<double> realSeconds) {
    if (RefuseInsideHook("Advance", "frames are stepped from outside the engine's hooks"))
        return;
    double real = realSeconds.value_or(options_.frameTime);
    // An infinite or NaN frame would spoil every clock it is added to, so it is reported and
    // counted as no time.
    if (!std::isfinite(real)) {
        ReportFault("a frame of " + std::to_string(real) + " s is not possible; it counts as 0 s");
        real = 0.0;
    }
    real = std::max(0.0, real);
    inFrame_ = true;
    CompactDispatch();  // behaviours that left between frames

    // 1. Clocks, systems, dispatcher.
    time_.frameCount += 1;
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.realTime += real;
    // The frame's end is worked out before the fixed steps, which set time_.time to their own
    // times. With a scale of 0.5, a real frame of 0.04 s moves scaled time by 0.02 s.
    const double frameStart = time_.time;
    const double frameEnd = frameStart + time_.deltaTime;
    if (trace_)
        trace_->SetClock(time_.frameCount, frameEnd, time_.realTime);
    if (profile_)
        profile_->CountFrame();
    // Each system's pass, timed into the profile when there is one.
    const auto systems = [this](const char* what, const auto& pass) {
        for (auto& system : systems_) {
            EngineSystem& s = *system;
            const ProfileTimer timer(profile_ != nullptr);
            pass(s);
            if (timer.On())
                profile_->AddSystem(typeid(s), what, timer.Seconds());
        }
    };
    systems("BeforeFrame", [](EngineSystem& s) { s.BeforeFrame(); });
    dispatcher_.Drain([this](const char* what) {
        ReportFault(std::string("exception in work handed to the main thread: ") + what);
    });

    // 2-3. Starts, then the fixed steps that fit in the scaled time up to this frame's end. The
    // step times are counted, not summed, so that they do not drift.
    RunPendingStarts();
    const double fixed = time_.fixedDeltaTime;
    // With steps of 0.02 s and frames of 0.05 s, the first frame runs the steps at 0.02 and 0.04,
    // the second those at 0.06, 0.08 and 0.10. A frame too short to reach the next step runs none,
    // and the margin keeps rounding from pushing a step into the next frame.
    while (static_cast<double>(fixedSteps_ + 1) * fixed <= frameEnd + kTimeEpsilon) {
        ++fixedSteps_;
        time_.fixedTime = static_cast<double>(fixedSteps_) * fixed;
        // During a step the ordinary clock shows the step's time and length, so the same code can
        // read it in OnPhysicsStep and OnFrame.
        time_.time = time_.fixedTime;
        time_.deltaTime = fixed;
        Dispatch(DispatchedHook::PhysicsStep, "OnPhysicsStep",
                 [](Behaviour& b) { b.OnPhysicsStep(); });
        systems("PhysicsStep", [fixed](EngineSystem& s) { s.PhysicsStep(fixed); });
        // Behaviours enabled during the step get OnStart before the next step begins.
        RunPendingStarts();
    }
    // Puts the frame's own time and length back after the steps, before any per-frame hook reads
    // them.
    time_.time = frameEnd;
    time_.deltaTime = real * time_.timeScale;

    // 4. The frame.
    RunPendingStarts();
    Dispatch(DispatchedHook::Frame, "OnFrame", [](Behaviour& b) { b.OnFrame(); });

    // 5. Routines and scheduled operations.
    {
        const ProfileTimer timer(profile_ != nullptr);
        ResumeRoutines();
        if (timer.On())
            profile_->AddSystem(typeid(Engine), "ResumeRoutines", timer.Seconds());
    }
    {
        const ProfileTimer timer(profile_ != nullptr);
        RunScheduled();
        if (timer.On())
            profile_->AddSystem(typeid(Engine), "RunScheduled", timer.Seconds());
    }

    // 6-8. Animation, after-frame, interface pass.
    const double delta = time_.deltaTime;
    systems("Animate", [delta](EngineSystem& s) { s.Animate(delta); });
    Dispatch(DispatchedHook::AfterFrame, "OnAfterFrame", [](Behaviour& b) { b.OnAfterFrame(); });
    Dispatch(DispatchedHook::InterfacePass, "OnInterfacePass",
             [](Behaviour& b) { b.OnInterfacePass(); });
    systems("InterfacePass", [](EngineSystem& s) { s.InterfacePass(); });

    // 9. Destroys, then a pending scene load.
    FinishFrame();
    // The request is taken out before the load, so a LoadScene called by a hook of the new scene
    // stays pending until the end of the next frame.
    if (auto scene = std::exchange(pendingScene_, std::nullopt))
        ApplySceneLoad(*scene);
    // Cleared before the last pass, so EndFrame runs with the frame counted as over.
    inFrame_ = false;

    // 10.
    systems("EndFrame", [](EngineSystem& s) { s.EndFrame(); });
}

void Engine::RunFrames(int frames) {
    // A quit request ends the run between frames; the frame in which it was made is completed.
    for (int i = 0; i < frames && !quitRequested_; ++i)
        Advance();
}

void Engine::RunFor(double realSeconds) {
    const double end = time_.realTime + realSeconds;
    while (time_.realTime + kTimeEpsilon < end && !quitRequested_)
        Advance(std::min(options_.frameTime, end - time_.realTime));
}

// --- Application notifications -----------------------------------------------------------------

void Engine::SetFocus(bool hasFocus) {
    // Stored before the hooks run, so that one asking the engine sees the new state. Setting the
    // same value again still notifies.
    hasFocus_ = hasFocus;
    Dispatch(DispatchedHook::FocusChanged, "OnFocusChanged",
             [hasFocus](Behaviour& b) { b.OnFocusChanged(hasFocus); });
}

void Engine::SetPaused(bool paused) {
    paused_ = paused;
    Dispatch(DispatchedHook::PauseChanged, "OnPauseChanged",
             [paused](Behaviour& b) { b.OnPauseChanged(paused); });
}

void Engine::RaiseLowMemory() {
    Dispatch(DispatchedHook::LowMemory, "OnLowMemoryWarning",
             [](Behaviour& b) { b.OnLowMemoryWarning(); });
}

// --- Services ---------------------------------------------------------------------------------

void Engine::ReportFault(std::string_view text) {
    // Relaxed order is enough, since the counter guards no other data.
    faults_.fetch_add(1, std::memory_order_relaxed);
    log_.Error(text);
}

void Engine::SetSettings(std::unique_ptr<StoredSettings> settings) {
    // Null falls back to settings held in memory, so settings_ is never empty once this returns.
    settings_ = settings ? std::move(settings) : std::make_unique<MemorySettings>();
    // The observer looks at trace_ at each change, so it keeps working when the trace is replaced
    // or removed. A null value is written as JSON null.
    settings_->SetObserver([this](std::string_view key, const SettingValue* value) {
        if (!trace_)
            return;
        TraceRecord("settings", {{"key", key},
                                 {"value", value ? nlohmann::json(SettingValueText(*value))
                                                 : nlohmann::json(nullptr)}});
    });
}

void Engine::SetTrace(std::shared_ptr<TraceWriter> trace) {
    // The old sink goes first; otherwise log lines would keep reaching the old trace as well.
    if (traceSink_)
        log_.RemoveSink(traceSink_.get());
    traceSink_.reset();
    trace_ = std::move(trace);
    if (trace_) {
        // Set before the sink is added, so the first lines written already carry the current frame
        // and times.
        trace_->SetClock(time_.frameCount, time_.time, time_.realTime);
        traceSink_ = std::make_shared<TraceLogSink>(trace_);
        log_.AddSink(traceSink_);
        // The settings made in the constructor have no observer yet; passing them through
        // SetSettings installs it.
        SetSettings(std::move(settings_));
    }
}

void Engine::TraceRecord(std::string_view kind, const nlohmann::json& fields) {
    if (trace_)
        trace_->Write(kind, fields);
}

}  // namespace platform
