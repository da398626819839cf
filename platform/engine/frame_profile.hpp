#pragma once
// Where a run's frames spend their real time: the hooks of each behaviour type and the passes of
// each engine system, summed while an Engine is told to keep one (Engine::SetProfile). Reads the
// wall clock only while kept, and touches nothing a trace holds, so a profiled run plays the same.
//
//   platform::FrameProfile profile;
//   engine.SetProfile(&profile);
//   ... frames ...
//   profile.Print(out, 10);

#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <typeindex>
#include <utility>

namespace platform {

class FrameProfile {
  public:
    using Clock = std::chrono::steady_clock;

    // One call of `what` (a hook or pass name, a string literal) on a `type`, lasting `seconds`.
    void AddBehaviour(std::type_index type, const char* what, double seconds);
    void AddSystem(std::type_index type, const char* what, double seconds);
    void CountFrame() { ++frames_; }
    std::uint64_t Frames() const { return frames_; }

    // The `top` behaviour hooks and the `top` system passes by time per frame, largest first.
    void Print(std::ostream& out, std::size_t top) const;

  private:
    struct Total {
        double seconds = 0.0;
        std::uint64_t calls = 0;
    };
    using Key = std::pair<std::type_index, std::string>;
    void PrintTable(std::ostream& out, const char* title, const std::map<Key, Total>& totals,
                    std::size_t top) const;

    std::map<Key, Total> behaviours_;
    std::map<Key, Total> systems_;
    std::uint64_t frames_ = 0;
};

// Times a scope into a profile when there is one; does nothing (not even read the clock) when
// there is none.
class ProfileTimer {
  public:
    explicit ProfileTimer(bool on) : on_(on) {
        if (on_)
            start_ = FrameProfile::Clock::now();
    }
    double Seconds() const {
        return std::chrono::duration<double>(FrameProfile::Clock::now() - start_).count();
    }
    bool On() const { return on_; }

  private:
    bool on_;
    FrameProfile::Clock::time_point start_{};
};

}  // namespace platform
