#pragma once
// The managed-memory collector that mobile game runtimes expose. We have no managed heap: every
// call is recorded and does nothing, so tests can check that the game asks for what it should.
// Main thread only.

#include <cstdint>
#include <string_view>

namespace platform {

enum class GcMode { Enabled, Disabled, Manual };

std::string_view GcModeName(GcMode mode);  // "Enabled", "Disabled", "Manual"

class GarbageCollector {
  public:
    // What was asked so far.
    struct Record {
        int modeChanges = 0;
        int fullCollections = 0;
        int generationCollections = 0;  // Collect(generation)
        int incrementalCollections = 0;
        int lastGeneration = -1;
        std::uint64_t lastTimeSliceNanoseconds = 0;
    };

    GcMode Mode() const { return mode_; }
    void SetMode(GcMode mode);

    // A full, blocking collection.
    void Collect();
    // A collection of generations 0 up to `generation`.
    void Collect(int generation);
    // Works for at most `nanoseconds`; returns whether more work remains (never: nothing to do).
    bool CollectIncremental(std::uint64_t nanoseconds);

    // The simulated managed heap; stays where it is set.
    std::int64_t HeapBytes() const { return heapBytes_; }
    void SetHeapBytes(std::int64_t bytes) { heapBytes_ = bytes; }
    // The time slice an incremental collection is configured to take.
    std::uint64_t IncrementalTimeSliceNanoseconds() const { return timeSlice_; }
    void SetIncrementalTimeSliceNanoseconds(std::uint64_t nanoseconds) { timeSlice_ = nanoseconds; }

    const Record& Recorded() const { return record_; }

  private:
    GcMode mode_ = GcMode::Enabled;
    std::int64_t heapBytes_ = 32 * 1024 * 1024;
    std::uint64_t timeSlice_ = 3'000'000;
    Record record_;
};

}  // namespace platform
