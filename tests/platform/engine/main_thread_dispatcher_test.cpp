// Work handed to the main thread from other threads.

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using Dispatching = testing_support::EngineFixture;

// Posts work from several threads and checks that it waits in the dispatcher until a frame runs it
// on the main thread. The threads are joined before the frame, so the number of waiting items is
// exact: 4 times 250 is 1000. A second test checks that an item that throws does not take the next
// one with it.
TEST_F(Dispatching, WorkFromOtherThreadsRunsOnTheMainThreadInPostingOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;  // touched on the main thread only
    // Atomic because a failing dispatcher would run the increment on several threads at once.
    std::atomic<int> offMain{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                engine.Dispatcher().Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread)
                        ++offMain;
                    // Packs the thread and its item into one number: item 7 of thread 2 becomes
                    // 2007, and dividing by 1000 gives back 2. This needs fewer than 1000 items
                    // per thread.
                    order.push_back(t * 1000 + i);
                });
        });
    for (auto& p : posters)
        p.join();
    EXPECT_EQ(engine.Dispatcher().Pending(), 1000u);
    Frames(1);
    EXPECT_EQ(engine.Dispatcher().Pending(), 0u);
    ASSERT_EQ(order.size(), 1000u);
    EXPECT_EQ(offMain.load(), 0);
    // Each thread's items keep their order.
    for (int t = 0; t < 4; ++t) {
        std::vector<int> mine;
        for (int v : order)
            if (v / 1000 == t)
                mine.push_back(v);
        // Only the order within one thread is checked; how the threads interleave is left open.
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    }
}

TEST_F(Dispatching, AnExceptionIsLoggedAndTheRestStillRuns) {
    int ran = 0;
    engine.Dispatcher().Post([] { throw std::runtime_error("sdk callback broke"); });
    engine.Dispatcher().Post([&ran] { ++ran; });
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Logged(platform::LogLevel::Error,
                       "exception in work handed to the main thread: sdk callback broke"));
}

}  // namespace
