/*
 * Runs work on the engine's thread that was handed to the dispatcher from elsewhere, and pins when
 * it runs and when it is dropped. The fixture registers the dispatcher's template, CreateIfMissing
 * makes the object from it, and a test then takes the instance from Live. Posted work waits until
 * a test advances the engine with Frames, so each expectation is tied to a frame count.
 */
#include "ads/main_thread_dispatcher_behaviour.hpp"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using ads::MainThreadDispatcherBehaviour;

class Dispatcher : public testing_support::EngineFixture {
  protected:
    Dispatcher() {
        engine.GetResources().AddTemplate(std::string(MainThreadDispatcherBehaviour::kTemplateName),
                                          [](platform::Engine& e) -> platform::SceneObject& {
                                              auto& object = e.CreateObject("MainThreadDispatcher");
                                              object.AddBehaviour<MainThreadDispatcherBehaviour>();
                                              return object;
                                          });
    }
};

TEST_F(Dispatcher, IsMadeWhenMissingOnlyOnce) {
    MainThreadDispatcherBehaviour::CreateIfMissing(engine);
    MainThreadDispatcherBehaviour::CreateIfMissing(engine);
    EXPECT_EQ(engine.FindBehaviours<MainThreadDispatcherBehaviour>(true).size(), 1u);
    // Adding the behaviour by hand goes around CreateIfMissing. The extra one is gone after a
    // frame, and the Ref, unlike the plain reference, can still be asked about it then.
    auto& second = engine.CreateObject("Second").AddBehaviour<MainThreadDispatcherBehaviour>();
    platform::Ref<MainThreadDispatcherBehaviour> secondRef(second);
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_NE(MainThreadDispatcherBehaviour::Live(), nullptr);
}

// The parameters are copied into the coroutine's frame, so they stay usable after the posted
// lambda is gone. What the pointers lead to must live until the routine resumes.
platform::Routine CountAfterAFrame(std::thread::id main, bool* startedOnMain,
                                   std::atomic<int>* count) {
    *startedOnMain = std::this_thread::get_id() == main;
    co_await platform::NextFrame();
    ++*count;
}

TEST_F(Dispatcher, WorkFromAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
    MainThreadDispatcherBehaviour::CreateIfMissing(engine);
    auto* dispatcher = MainThreadDispatcherBehaviour::Live();
    ASSERT_NE(dispatcher, nullptr);
    const auto main = std::this_thread::get_id();
    std::atomic<int> ran{0};
    bool onMain = false;
    bool routineOnMain = false;
    std::thread worker([&] {
        dispatcher->Enqueue([&] {
            onMain = std::this_thread::get_id() == main;
            ++ran;
        });
        dispatcher->EnqueueRoutine([&] { return CountAfterAFrame(main, &routineOnMain, &ran); });
    });
    worker.join();
    // The worker has finished, yet nothing ran on it. The first frame runs the lambda (1) and
    // starts the routine, which suspends; the second frame resumes it (2).
    EXPECT_EQ(ran.load(), 0);
    Frames(1);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(routineOnMain);
    Frames(1);
    EXPECT_EQ(ran.load(), 2);
}

// Posts to the dispatcher and destroys it in the same frame: the work would run only after.
struct PostThenDestroy : platform::Behaviour {
    MainThreadDispatcherBehaviour* dispatcher = nullptr;
    bool* ran = nullptr;
    void OnFrame() override {
        if (!dispatcher)
            return;
        dispatcher->Enqueue([ran = ran] { *ran = true; });
        dispatcher->Object().Destroy();
        // Clearing the pointer makes this happen once: later frames return early instead of
        // touching the destroyed dispatcher.
        dispatcher = nullptr;
    }
};

TEST_F(Dispatcher, WorkForADestroyedDispatcherIsDropped) {
    MainThreadDispatcherBehaviour::CreateIfMissing(engine);
    bool ran = false;
    auto& poster = engine.CreateObject("Poster").AddBehaviour<PostThenDestroy>();
    poster.dispatcher = MainThreadDispatcherBehaviour::Live();
    poster.ran = &ran;
    Frames(3);
    EXPECT_EQ(MainThreadDispatcherBehaviour::Live(), nullptr);
    EXPECT_FALSE(ran);
}

}  // namespace
