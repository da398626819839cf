#pragma once
// The process-wide main-thread dispatcher of the ad plugin: hands work and delayed routines from
// the ad SDK's threads to the engine's main thread. The start-up makes one from the template
// "MainThreadDispatcher" when none exists; it keeps itself across scene loads.
//
// Registration: the first one created is the instance; a later one destroys its own scene object.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Engine;
}

namespace ads {

class MainThreadDispatcherBehaviour : public platform::Behaviour {
  public:
    static constexpr std::string_view kTemplateName = "MainThreadDispatcher";

    static inline platform::Ref<MainThreadDispatcherBehaviour> instance;

    // The registered dispatcher when it lives, else nullptr. Main thread.
    static MainThreadDispatcherBehaviour* Live();
    // Spawns the template when no dispatcher lives. Main thread.
    static void CreateIfMissing(platform::Engine& engine);

    // Any thread, once the dispatcher was created (hand the pointer over from the main thread).
    // `work` runs on the main thread while the engine drains its dispatcher at the start of a
    // frame, and only if this dispatcher still lives then. It must not block.
    void Enqueue(std::function<void()> work);
    // Any thread, as Enqueue. Starts the routine `make` returns on the main thread, as a routine
    // of this dispatcher: it outlives the scene that asked for it. A routine that touches other
    // objects checks them after every wait. `make` is dropped once it has returned, so it must
    // not itself be a coroutine with captures: let it call one
    // ([ref] { return Decide(ref); }), whose parameters live as long as the routine.
    void EnqueueRoutine(std::function<platform::Routine()> make);

    void OnCreate() override;

  private:
    // Set in OnCreate, on the main thread, before any other thread can be given this dispatcher.
    platform::Engine* engine_ = nullptr;
    std::weak_ptr<platform::Behaviour> self_;
};

}  // namespace ads
