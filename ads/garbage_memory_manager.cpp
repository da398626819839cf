/*
 * Takes over collection at start, then compares the heap size with two limits each frame.
 */
#include "ads/garbage_memory_manager.hpp"

#include "platform/device/application.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

void GarbageMemoryManager::OnStart() {
    if (auto* application = GetEngine().GetSystem<platform::Application>())
        application->Gc().SetMode(platform::GcMode::Manual);
}

void GarbageMemoryManager::OnFrame() {
    auto* application = GetEngine().GetSystem<platform::Application>();
    if (!application)
        return;
    auto& gc = application->Gc();
    const std::int64_t memory = gc.HeapBytes();
    // A fall from 100 MiB to 60 MiB sets the next step at 68 MiB. Until the first fall the mark is
    // 0, so every frame takes a step.
    if (memory < lastFrameMemory_)
        nextCollectAt_ = memory + kGrowthAllowed;
    if (memory > kCollectAbove)
        gc.Collect(0);
    else if (memory >= nextCollectAt_)
        gc.CollectIncremental(gc.IncrementalTimeSliceNanoseconds() / 1000000);
    lastFrameMemory_ = memory;
}

}  // namespace ads
