/*
 * Counts collector requests and keeps the last generation and time slice asked for, so Collect and
 * CollectIncremental change nothing but the record.
 */
#include "platform/device/garbage_collector.hpp"

namespace platform {

std::string_view GcModeName(GcMode mode) {
    switch (mode) {
        case GcMode::Enabled:
            return "Enabled";
        case GcMode::Disabled:
            return "Disabled";
        case GcMode::Manual:
            return "Manual";
    }
    // Reached by a GcMode cast from a value outside the three enumerators.
    return "Enabled";
}

void GarbageCollector::SetMode(GcMode mode) {
    mode_ = mode;
    ++record_.modeChanges;
}

void GarbageCollector::Collect() {
    ++record_.fullCollections;
}

void GarbageCollector::Collect(int generation) {
    ++record_.generationCollections;
    record_.lastGeneration = generation;
}

bool GarbageCollector::CollectIncremental(std::uint64_t nanoseconds) {
    ++record_.incrementalCollections;
    record_.lastTimeSliceNanoseconds = nanoseconds;
    return false;
}

}  // namespace platform
