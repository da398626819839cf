/*
 * Carries work from other threads to the main thread by posting it to the engine's dispatcher,
 * guarded by a weak pointer to this behaviour. OnCreate must run first, since it fills the engine
 * and weak pointers that both enqueue methods read.
 */
#include "ads/main_thread_dispatcher_behaviour.hpp"

#include "platform/engine/engine.hpp"

namespace ads {

MainThreadDispatcherBehaviour* MainThreadDispatcherBehaviour::Live() {
    return instance.Get();
}

void MainThreadDispatcherBehaviour::CreateIfMissing(platform::Engine& engine) {
    if (Live() || engine.FindBehaviour<MainThreadDispatcherBehaviour>(true))
        return;
    engine.Spawn(kTemplateName);
}

void MainThreadDispatcherBehaviour::OnCreate() {
    engine_ = &GetEngine();
    self_ = weak_from_this();
    if (Live()) {
        GetEngine().Destroy(Object());
        return;
    }
    instance = this;
    GetEngine().KeepAcrossScenes(Object());
}

void MainThreadDispatcherBehaviour::Enqueue(std::function<void()> work) {
    // Work handed over before OnCreate, or an empty function, is dropped silently.
    if (!engine_ || !work)
        return;
    engine_->Dispatcher().Post([self = self_, work = std::move(work)] {
        auto alive = self.lock();
        // Both tests are needed: a destroyed behaviour can still be held in memory by another
        // owner, so a successful lock alone does not prove it lives.
        if (alive && !alive->IsDestroyed())
            work();
    });
}

void MainThreadDispatcherBehaviour::EnqueueRoutine(std::function<platform::Routine()> make) {
    if (!engine_ || !make)
        return;
    engine_->Dispatcher().Post([self = self_, make = std::move(make)] {
        auto alive = self.lock();
        if (alive && !alive->IsDestroyed())
            alive->StartRoutine(make());
    });
}

}  // namespace ads
