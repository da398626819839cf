#pragma once
// Paces the garbage collector by hand where it is placed: automatic collection goes off before
// the first frame, and each frame decides from the managed heap's size whether to collect, so
// that collections come in small steps instead of one long pause in the middle of play.

#include <cstdint>

#include "platform/engine/behaviour.hpp"

namespace ads {

class GarbageMemoryManager : public platform::Behaviour {
  public:
    // Above this the heap is collected (generation 0) at once.
    static constexpr std::int64_t kCollectAbove = 134217728;  // 128 MiB
    // How far the heap may grow after it shrank before an incremental step.
    static constexpr std::int64_t kGrowthAllowed = 8388608;  // 8 MiB

    // Main thread: switches the collector to manual mode.
    void OnStart() override;
    // Main thread, once per frame: at most one collection.
    void OnFrame() override;

  private:
    std::int64_t lastFrameMemory_ = 0;
    std::int64_t nextCollectAt_ = 0;
};

}  // namespace ads
