#include "platform/engine/engine.hpp"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/trace_writer.hpp"

namespace platform {

namespace {

// Forwards log lines to the trace as kind "log".
class TraceLogSink : public LogSink {
public:
    explicit TraceLogSink(TraceWriter& trace) : trace_(trace) {}
    void Write(LogLevel level, std::string_view text) override {
        trace_.Write("log", {{"level", LevelName(level)}, {"text", text}});
    }

private:
    TraceWriter& trace_;
};

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), random_(options.seed), settings_(std::make_unique<MemorySettings>()) {}

Engine::~Engine() {
    DestroyAll();
    // Systems go while the log, trace and dispatcher they may use from other threads still exist,
    // the last added first.
    while (!systems_.empty()) systems_.pop_back();
    if (traceSink_) log_.RemoveSink(traceSink_.get());
    *alive_ = false;
}

// --- Hooks ------------------------------------------------------------------------------------

template <class Hook>
void Engine::CallHook(Behaviour& b, const char* hookName, Hook&& hook) {
    try {
        hook(b);
    } catch (const std::exception& e) {
        log_.Error("exception in " + b.TypeName() + "." + hookName + " of '" + b.Object().Path() +
                   "': " + e.what());
    } catch (...) {
        log_.Error("exception in " + b.TypeName() + "." + hookName + " of '" + b.Object().Path() +
                   "'");
    }
}

template <class Hook>
void Engine::ForEachActive(const char* hookName, Hook&& hook) {
    // Behaviours enabled during the walk wait for the next one; those disabled leave holes.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = active_[i];
        if (b && b->started_) CallHook(*b, hookName, hook);
    }
}

void Engine::Sync(Behaviour& b) {
    if (b.destroyed_) return;
    SceneObject& o = *b.object_;
    if (o.awaitingBatch_ || o.destroyed_) return;
    if (o.activeInHierarchy_ && !b.created_) {
        b.created_ = true;
        CallHook(b, "OnCreate", [](Behaviour& x) { x.OnCreate(); });
    }
    const bool wanted = o.activeInHierarchy_ && b.enabled_ && !b.destroyed_ && !o.destroyed_;
    if (wanted && !b.inActiveList_) {
        AddToActive(b);
        if (!b.started_) pendingStart_.push_back(b.weak_from_this());
        CallHook(b, "OnEnable", [](Behaviour& x) { x.OnEnable(); });
    } else if (!wanted && b.inActiveList_) {
        RemoveFromActive(b);
        CallHook(b, "OnDisable", [](Behaviour& x) { x.OnDisable(); });
    }
}

void Engine::AddToActive(Behaviour& b) {
    b.inActiveList_ = true;
    b.activeIndex_ = active_.size();
    active_.push_back(&b);
}

void Engine::RemoveFromActive(Behaviour& b) {
    b.inActiveList_ = false;
    if (b.activeIndex_ < active_.size() && active_[b.activeIndex_] == &b) {
        active_[b.activeIndex_] = nullptr;
        activeHasHoles_ = true;
    }
}

void Engine::CompactActive() {
    if (!activeHasHoles_) return;
    std::size_t out = 0;
    for (Behaviour* b : active_) {
        if (!b) continue;
        b->activeIndex_ = out;
        active_[out++] = b;
    }
    active_.resize(out);
    activeHasHoles_ = false;
}

void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        auto batch = std::exchange(pendingStart_, {});
        for (auto& weak : batch) {
            auto b = weak.lock();
            if (!b || b->destroyed_ || b->started_ || !b->inActiveList_) continue;
            b->started_ = true;
            CallHook(*b, "OnStart", [](Behaviour& x) { x.OnStart(); });
        }
    }
}

// --- Objects ----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    objects_.push_back(std::move(object));
    if (batchDepth_ > 0) {
        ref.awaitingBatch_ = true;
        batchObjects_.push_back(&ref);
    }
    if (parent) ref.GetTransform().SetParent(&parent->GetTransform(), false);
    return ref;
}

void Engine::EndBatch() {
    if (--batchDepth_ > 0) return;
    auto made = std::exchange(batchObjects_, {});
    std::vector<std::weak_ptr<SceneObject>> alive;
    alive.reserve(made.size());
    for (SceneObject* o : made) {
        o->awaitingBatch_ = false;
        alive.push_back(o->weak_from_this());
    }
    for (auto& weak : alive) {
        auto o = weak.lock();
        if (!o || o->destroyed_) continue;
        auto behaviours = o->behaviours_;
        for (auto& b : behaviours) Sync(*b);
    }
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyed_ || object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(object.weak_from_this());
}

void Engine::Destroy(Behaviour& behaviour) {
    if (behaviour.destroyed_ || behaviour.destroyRequested_) return;
    behaviour.destroyRequested_ = true;
    behaviourDestroyQueue_.push_back(behaviour.weak_from_this());
}

void Engine::KeepAcrossScenes(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root().Object();
    if (&root != &object)
        log_.Warning("KeepAcrossScenes works on root objects: keeping '" + root.Name() +
                     "', the root of '" + object.Path() + "'");
    root.keepAcrossScenes_ = true;
}

void Engine::CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    for (Transform* child : object.GetTransform().Children()) CollectSubtree(child->Object(), out);
    out.push_back(&object);
}

void Engine::ReleaseBehaviour(Behaviour& b) {
    StopRoutinesOf(b);
    CancelScheduledFor(b, std::nullopt);
    for (auto& system : systems_) system->BehaviourDestroyed(b);
    b.destroyed_ = true;
}

void Engine::DestroyNow(SceneObject& object) {
    if (object.destroyed_) return;
    std::vector<SceneObject*> subtree;  // children before their parent
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree) o->destroyRequested_ = true;
    for (SceneObject* o : subtree) {
        auto behaviours = o->behaviours_;
        for (auto& b : behaviours) {
            if (!b->inActiveList_) continue;
            RemoveFromActive(*b);
            CallHook(*b, "OnDisable", [](Behaviour& x) { x.OnDisable(); });
        }
    }
    for (SceneObject* o : subtree) {
        auto behaviours = o->behaviours_;
        for (auto& b : behaviours)
            if (b->created_ && !b->destroyed_)
                CallHook(*b, "OnDestroy", [](Behaviour& x) { x.OnDestroy(); });
    }
    for (SceneObject* o : subtree) {
        for (auto& b : o->behaviours_) ReleaseBehaviour(*b);
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    if (Transform* parent = object.GetTransform().Parent()) parent->DetachChild(&object.GetTransform());
    // Free children after their parent's hooks; owners go last so that nothing dangles meanwhile.
    std::vector<std::shared_ptr<SceneObject>> doomed;
    for (SceneObject* o : subtree) doomed.push_back(o->shared_from_this());
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
    for (auto& o : doomed) {
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        o->behaviours_.clear();
    }
}

void Engine::DestroyBehaviourNow(Behaviour& b) {
    if (b.destroyed_) return;
    auto keep = b.shared_from_this();
    if (b.inActiveList_) {
        RemoveFromActive(b);
        CallHook(b, "OnDisable", [](Behaviour& x) { x.OnDisable(); });
    }
    if (b.created_) CallHook(b, "OnDestroy", [](Behaviour& x) { x.OnDestroy(); });
    ReleaseBehaviour(b);
    std::erase_if(b.object_->behaviours_, [&](const auto& x) { return x.get() == &b; });
}

void Engine::DestroyAll() {
    pendingScene_.reset();
    while (!objects_.empty()) {
        auto roots = Roots();
        if (roots.empty()) break;
        for (SceneObject* root : roots) DestroyNow(*root);
    }
    CleanUpRoutines();
    objects_.clear();
}

void Engine::FinishFrame() {
    // Destroys may ask for more destroys; run until none is left.
    while (!destroyQueue_.empty() || !behaviourDestroyQueue_.empty()) {
        auto behaviours = std::exchange(behaviourDestroyQueue_, {});
        for (auto& weak : behaviours)
            if (auto b = weak.lock()) DestroyBehaviourNow(*b);
        auto objects = std::exchange(destroyQueue_, {});
        for (auto& weak : objects)
            if (auto o = weak.lock()) DestroyNow(*o);
    }
    CleanUpRoutines();
    CompactActive();
}

// --- Finding ----------------------------------------------------------------------------------

SceneObject* Engine::FindByName(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_)
        if (o->Name() == name && Findable(*o, includeInactive)) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindAllByPath(std::string_view path) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (o->IsBeingDestroyed()) continue;
        // Cheap reject on the last name before building the whole path.
        const auto slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (o->Name() != last) continue;
        if (o->Path() == path) out.push_back(o.get());
    }
    return out;
}

SceneObject* Engine::FindByPath(std::string_view path) const {
    auto all = FindAllByPath(path);
    return all.size() == 1 ? all.front() : nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->Tag() == tag && Findable(*o, false)) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (o->Tag() == tag && Findable(*o, false)) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->GetTransform().Parent() && !o->destroyed_) out.push_back(o.get());
    return out;
}

// --- Scenes -----------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_.insert_or_assign(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const { return scenes_.contains(name); }

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        log_.Error("cannot load scene '" + std::string(name) + "': no scene has that name");
        return;
    }
    pendingScene_ = std::string(name);
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (inFrame_) {
        log_.Error("LoadSceneNow is refused during a frame; use LoadScene, which loads '" +
                   std::string(name) + "' at the end of the frame");
        return false;
    }
    if (!HasScene(name)) {
        log_.Error("cannot load scene '" + std::string(name) + "': no scene has that name");
        return false;
    }
    ApplySceneLoad(std::string(name));
    return true;
}

void Engine::ApplySceneLoad(const std::string& name) {
    for (SceneObject* root : Roots())
        if (!root->keepAcrossScenes_) DestroyNow(*root);
    FinishFrame();
    currentScene_ = name;
    TraceRecord("scene", {{"name", name}});
    {
        auto batch = BeginBatch();
        auto it = scenes_.find(name);
        it->second(*this);
    }
    auto listeners = sceneListeners_;
    for (auto& [id, listener] : listeners) listener(name);
}

Connection Engine::OnSceneLoaded(std::function<void(const std::string&)> listener) {
    const auto id = ++nextSceneListener_;
    sceneListeners_.emplace_back(id, std::move(listener));
    std::weak_ptr<bool> alive = alive_;
    return Connection([this, alive, id] {
        if (auto a = alive.lock(); a && *a)
            std::erase_if(sceneListeners_, [id](const auto& l) { return l.first == id; });
    });
}

SceneObject* Engine::Spawn(std::string_view templateName, SceneObject* parent) {
    const TemplateFactory* factory = resources_.FindTemplate(templateName);
    if (!factory) {
        log_.Error("cannot spawn '" + std::string(templateName) + "': no template has that name");
        return nullptr;
    }
    SceneObject* made = nullptr;
    {
        auto batch = BeginBatch();
        made = &(*factory)(*this);
        if (parent) made->GetTransform().SetParent(&parent->GetTransform(), false);
    }
    return made->IsDestroyed() ? nullptr : made;
}

// --- Routines and scheduled operations ----------------------------------------------------------

RoutineHandle Engine::StartRoutineFor(Behaviour& owner, Routine routine) {
    if (!routine) return {};
    if (owner.IsBeingDestroyed()) {
        log_.Warning("routine not started: " + owner.TypeName() + " of '" + owner.Object().Path() +
                     "' is being destroyed");
        return {};
    }
    if (!owner.Object().ActiveInHierarchy() || owner.Object().awaitingBatch_) {
        log_.Warning("routine not started: '" + owner.Object().Path() + "' is inactive");
        return {};
    }
    Routine::Handle handle = routine.Release();
    handle.promise().time = &time_;
    const auto id = ++nextRoutineId_;
    routines_.push_back({id, &owner, handle});
    handle.resume();
    if (handle.promise().exception) {
        try {
            std::rethrow_exception(handle.promise().exception);
        } catch (const std::exception& e) {
            log_.Error("exception in a routine of " + owner.TypeName() + ": " + e.what());
        }
        handle.promise().exception = nullptr;
    }
    return RoutineHandle{id};
}

void Engine::StopRoutineFor(Behaviour& owner, RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id && r.owner == &owner) r.stopped = true;
}

void Engine::StopRoutinesOf(const Behaviour& b) {
    for (auto& r : routines_)
        if (r.owner == &b) r.stopped = true;
}

void Engine::ResumeRoutines() {
    // Routines started meanwhile have just run up to their first wait; they wait for a later frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        Routine::Handle handle = routines_[i].handle;
        if (handle.done() || !handle.promise().Ready(time_)) continue;
        Behaviour* owner = routines_[i].owner;
        handle.resume();
        if (auto error = std::exchange(handle.promise().exception, nullptr)) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                log_.Error("exception in a routine of " + owner->TypeName() + ": " + e.what());
            } catch (...) {
                log_.Error("exception in a routine of " + owner->TypeName());
            }
        }
    }
    CleanUpRoutines();
}

void Engine::CleanUpRoutines() {
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.stopped && !r.handle.done()) return false;
        r.handle.destroy();
        return true;
    });
}

void Engine::ScheduleFor(Behaviour& owner, std::string_view name, double seconds) {
    if (!owner.operations_.Find(name)) {
        log_.Error("cannot schedule '" + std::string(name) + "': " + owner.TypeName() +
                   " has no operation by that name");
        return;
    }
    scheduled_.push_back(
        {time_.time + std::max(0.0, seconds), ++nextScheduleOrder_, owner.weak_from_this(),
         std::string(name)});
}

void Engine::CancelScheduledFor(const Behaviour& owner, std::optional<std::string_view> name) {
    std::erase_if(scheduled_, [&](const ScheduledEntry& e) {
        auto o = e.owner.lock();
        return (!o || o.get() == &owner) && (!name || e.name == *name);
    });
}

bool Engine::IsScheduledFor(const Behaviour& owner, std::string_view name) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const ScheduledEntry& e) {
        return e.owner.lock().get() == &owner && e.name == name;
    });
}

void Engine::RunScheduled() {
    std::vector<ScheduledEntry> due;
    std::erase_if(scheduled_, [&](ScheduledEntry& e) {
        if (e.due > time_.time + kTimeEpsilon) return false;
        due.push_back(std::move(e));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& entry : due) {
        auto owner = entry.owner.lock();
        if (!owner || owner->destroyed_) continue;
        CallHook(*owner, entry.name.c_str(), [&](Behaviour& b) { b.Invoke(entry.name); });
    }
}

// --- The frame loop ---------------------------------------------------------------------------

void Engine::SetTimeScale(double scale) { time_.timeScale = scale > 0.0 ? scale : 0.0; }

void Engine::Advance(std::optional<double> realSeconds) {
    const double real = std::max(0.0, realSeconds.value_or(options_.frameTime));
    inFrame_ = true;

    // 1. Clocks, systems, dispatcher.
    time_.frameCount += 1;
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.realTime += real;
    const double frameStart = time_.time;
    const double frameEnd = frameStart + time_.deltaTime;
    if (trace_) trace_->SetClock(time_.frameCount, frameEnd, time_.realTime);
    for (auto& system : systems_) system->BeforeFrame();
    dispatcher_.Drain([this](const char* what) {
        log_.Error(std::string("exception in work handed to the main thread: ") + what);
    });

    // 2-3. Starts, then the fixed steps that fit in the scaled time up to this frame's end.
    RunPendingStarts();
    const double fixed = time_.fixedDeltaTime;
    while (time_.fixedTime + fixed <= frameEnd + kTimeEpsilon) {
        time_.fixedTime += fixed;
        time_.time = time_.fixedTime;
        time_.deltaTime = fixed;
        ForEachActive("OnPhysicsStep", [](Behaviour& b) { b.OnPhysicsStep(); });
        for (auto& system : systems_) system->PhysicsStep(fixed);
        RunPendingStarts();
    }
    time_.time = frameEnd;
    time_.deltaTime = real * time_.timeScale;

    // 4. The frame.
    RunPendingStarts();
    ForEachActive("OnFrame", [](Behaviour& b) { b.OnFrame(); });

    // 5. Routines and scheduled operations.
    ResumeRoutines();
    RunScheduled();

    // 6-8. Animation, after-frame, interface pass.
    for (auto& system : systems_) system->Animate(time_.deltaTime);
    ForEachActive("OnAfterFrame", [](Behaviour& b) { b.OnAfterFrame(); });
    ForEachActive("OnInterfacePass", [](Behaviour& b) { b.OnInterfacePass(); });
    for (auto& system : systems_) system->InterfacePass();

    // 9. Destroys, then a pending scene load.
    FinishFrame();
    if (auto scene = std::exchange(pendingScene_, std::nullopt)) ApplySceneLoad(*scene);
    inFrame_ = false;

    // 10.
    for (auto& system : systems_) system->EndFrame();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Advance();
}

void Engine::RunFor(double realSeconds) {
    const double end = time_.realTime + realSeconds;
    while (time_.realTime + kTimeEpsilon < end && !quitRequested_)
        Advance(std::min(options_.frameTime, end - time_.realTime));
}

// --- Application notifications -----------------------------------------------------------------

void Engine::SetFocus(bool hasFocus) {
    hasFocus_ = hasFocus;
    ForEachActive("OnFocusChanged", [hasFocus](Behaviour& b) { b.OnFocusChanged(hasFocus); });
}

void Engine::SetPaused(bool paused) {
    paused_ = paused;
    ForEachActive("OnPauseChanged", [paused](Behaviour& b) { b.OnPauseChanged(paused); });
}

void Engine::RaiseLowMemory() {
    ForEachActive("OnLowMemoryWarning", [](Behaviour& b) { b.OnLowMemoryWarning(); });
}

// --- Services ---------------------------------------------------------------------------------

void Engine::SetSettings(std::unique_ptr<StoredSettings> settings) {
    settings_ = std::move(settings);
    settings_->SetObserver([this](std::string_view key, const SettingValue* value) {
        if (!trace_) return;
        TraceRecord("settings", {{"key", key},
                                 {"value", value ? nlohmann::json(SettingValueText(*value))
                                                 : nlohmann::json(nullptr)}});
    });
}

void Engine::SetTrace(std::shared_ptr<TraceWriter> trace) {
    if (traceSink_) log_.RemoveSink(traceSink_.get());
    traceSink_.reset();
    trace_ = std::move(trace);
    if (trace_) {
        trace_->SetClock(time_.frameCount, time_.time, time_.realTime);
        traceSink_ = std::make_shared<TraceLogSink>(*trace_);
        log_.AddSink(traceSink_);
        SetSettings(std::move(settings_));
    }
}

void Engine::TraceRecord(std::string_view kind, const nlohmann::json& fields) {
    if (trace_) trace_->Write(kind, fields);
}

}  // namespace platform
