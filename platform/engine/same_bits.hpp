#pragma once
// Comparison bit for bit rather than by value: 0 and -0 can lead to different results, and a NaN
// never equals itself, so whoever keeps values to skip work when nothing changed compares their
// bits. Only for values without padding bytes.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {

template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    if constexpr (sizeof(T) % sizeof(std::uint32_t) == 0) {
        // Word by word: memcmp is not inlined for these sizes, and vectors are compared often.
        using Words = std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)>;
        return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
    } else {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}

}  // namespace platform
