#pragma once
// The one seeded generator every random draw comes from, so that a run repeats exactly for a seed.
// The conversions are written out here rather than left to the standard distributions, whose
// results differ between standard libraries.

#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void Reseed(std::uint64_t seed) { engine_.seed(seed); }
    std::uint64_t Next() { return engine_(); }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    // Uniform in [low, high); `low` when the range is empty.
    double Range(double low, double high) { return high > low ? low + (high - low) * Unit() : low; }
    // Uniform integer in [low, high); `low` when the range is empty.
    int RangeInt(int low, int high) {
        if (high <= low)
            return low;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
        return static_cast<int>(low + static_cast<std::int64_t>(engine_() % span));
    }
    bool Chance(double probability) { return Unit() < probability; }

  private:
    std::mt19937_64 engine_;
};

}  // namespace platform
