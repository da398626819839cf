// Notification lists: identity of handlers, and raising while other threads subscribe and
// unsubscribe.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "platform/engine/notification_list.hpp"

namespace {

using platform::NotificationList;
using testing::ElementsAreArray;

// Checks that a handler is keyed by its owner's address together with a name, that a raise works
// from the handlers present when it began, and that no update is lost when several threads raise
// and edit one list. The handlers are lambdas that append to a local vector or bump atomic
// counters, so a test can read back what ran and in which order. The owners are plain ints, used
// for their addresses alone.
TEST(NotificationLists, AnIdentityIsOwnerAndName) {
    NotificationList list;
    std::vector<std::string> calls;
    int ownerA = 0;
    int ownerB = 0;
    list.Subscribe(&ownerA, "OnLoaded", [&] { calls.push_back("A OnLoaded v1"); });
    list.Subscribe(&ownerB, "OnLoaded", [&] { calls.push_back("B OnLoaded"); });
    list.Subscribe(&ownerA, "OnFailed", [&] { calls.push_back("A OnFailed"); });
    list.Subscribe(&ownerA, "OnLoaded", [&] { calls.push_back("A OnLoaded v2"); });
    EXPECT_EQ(list.Count(), 3u);  // the same identity twice keeps one entry, in its place
    list.Raise();
    EXPECT_THAT(calls, ElementsAreArray({"A OnLoaded v2", "B OnLoaded", "A OnFailed"}));

    list.Unsubscribe(&ownerA, "OnLoaded");
    list.Unsubscribe(&ownerA, "OnLoaded");  // no longer there: harmless
    list.Unsubscribe(&ownerB, "NeverSubscribed");
    EXPECT_FALSE(list.Contains(&ownerA, "OnLoaded"));
    EXPECT_TRUE(list.Contains(&ownerA, "OnFailed"));
    EXPECT_TRUE(list.Contains(&ownerB, "OnLoaded"));

    // One entry of ownerA is left by now, "OnFailed", so removing by owner brings the count from 2
    // to 1 and spares ownerB.
    list.UnsubscribeAll(&ownerA);
    EXPECT_EQ(list.Count(), 1u);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    list.Raise();  // empty: nothing
}

TEST(NotificationLists, ChangesFromInsideAHandlerTakeEffectFromTheNextRaise) {
    NotificationList list;
    std::vector<std::string> calls;
    int owner = 0;
    // This handler edits the list while it is being raised. "second" still runs in that raise
    // although it has just been removed, and "third" waits for the next one, where it runs alone.
    list.Subscribe(&owner, "first", [&] {
        calls.push_back("first");
        list.Unsubscribe(&owner, "first");
        list.Unsubscribe(&owner, "second");
        list.Subscribe(&owner, "third", [&] { calls.push_back("third"); });
    });
    list.Subscribe(&owner, "second", [&] { calls.push_back("second"); });
    list.Raise();
    EXPECT_THAT(calls, ElementsAreArray({"first", "second"}));
    calls.clear();
    list.Raise();
    EXPECT_THAT(calls, ElementsAreArray({"third"}));
}

TEST(NotificationLists, RaisingWhileOtherThreadsSubscribeAndUnsubscribe) {
    constexpr int kRaisers = 3;
    constexpr int kChangers = 3;
    constexpr int kIterations = 3000;
    NotificationList list;
    int permanentOwner = 0;
    std::atomic<long> permanentCalls{0};
    // How often these handlers run depends on how the threads interleave, so the total is not
    // compared with anything.
    std::atomic<long> transientCalls{0};
    list.Subscribe(&permanentOwner, "permanent", [&] { ++permanentCalls; });

    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kRaisers; ++t)
        threads.emplace_back([&] {
            // Holds the thread back until the flag is set, so that raisers and changers overlap
            // instead of running one after the other.
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kIterations; ++i)
                list.Raise();
        });
    // Sized before the changers start and not resized afterwards: the element addresses serve as
    // owners and must stay distinct and valid.
    std::vector<int> owners(kChangers);
    for (int t = 0; t < kChangers; ++t)
        threads.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            const void* owner = &owners[static_cast<std::size_t>(t)];
            for (int i = 0; i < kIterations; ++i) {
                list.Subscribe(owner, "transient", [&] { ++transientCalls; });
                // The second call replaces the first entry, so the single removal below is enough
                // to leave nothing of this owner behind.
                list.Subscribe(owner, "transient", [&] { ++transientCalls; });
                if (i % 2 == 0)
                    list.Unsubscribe(owner, "transient");
                else
                    list.UnsubscribeAll(owner);
            }
        });
    go = true;
    for (auto& thread : threads)
        thread.join();

    // No update was lost: the permanent handler was in every snapshot, and every transient one
    // is gone again.
    EXPECT_EQ(permanentCalls.load(), long{kRaisers} * kIterations);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_TRUE(list.Contains(&permanentOwner, "permanent"));
}

}  // namespace
