// The hand-paced collector: which collection each frame asks for as the managed heap moves.

#include <gtest/gtest.h>

#include "ads/garbage_memory_manager.hpp"
#include "platform/device/application.hpp"
#include "platform/device/device_platform.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

class GarbagePacer : public testing_support::EngineFixture {
  protected:
    GarbagePacer() : device(platform::DevicePlatform::Install(engine)) {
        engine.CreateObject("Pacer").AddBehaviour<ads::GarbageMemoryManager>();
    }
    platform::GarbageCollector& Gc() { return device.application.Gc(); }
    // One frame with the heap at `megabytes`.
    void FrameAt(std::int64_t megabytes) {
        Gc().SetHeapBytes(megabytes * 1024 * 1024);
        Frames(1);
    }
    platform::DevicePlatform device;
};

TEST_F(GarbagePacer, StepsAfterGrowthCollectsAHugeHeapAndLeavesAutomaticModeOff) {
    FrameAt(32);  // nothing collected yet: the first point is at once
    EXPECT_EQ(Gc().Mode(), platform::GcMode::Manual);
    EXPECT_EQ(Gc().Recorded().incrementalCollections, 1);
    // The configured slice, divided as the pacer always has.
    EXPECT_EQ(Gc().Recorded().lastTimeSliceNanoseconds,
              Gc().IncrementalTimeSliceNanoseconds() / 1000000);

    FrameAt(20);  // shrank: the next point is 28 MiB
    FrameAt(27);
    EXPECT_EQ(Gc().Recorded().incrementalCollections, 1);
    FrameAt(28);
    EXPECT_EQ(Gc().Recorded().incrementalCollections, 2);

    FrameAt(129);
    EXPECT_EQ(Gc().Recorded().generationCollections, 1);
    EXPECT_EQ(Gc().Recorded().lastGeneration, 0);
    EXPECT_EQ(Gc().Recorded().incrementalCollections, 2);
    EXPECT_EQ(Gc().Recorded().fullCollections, 0);
}

}  // namespace
