#pragma once
// Delayed routines: C++20 coroutines a behaviour starts and the engine resumes.
//
//     Routine DayManager::NextDay() {
//         co_await WaitSeconds(1.0);
//         ...
//     }
//     StartRoutine(NextDay());
//
// A routine runs at once up to its first wait. It is resumed in the frame phase after OnFrame,
// never in the frame it began waiting in. It ends when it returns, when stopped, or when its
// behaviour's scene object is deactivated or its behaviour destroyed; it is never resumed after
// that (stopped from inside itself, it runs on to its next wait and ends there). Disabling the
// behaviour alone does not end it. An exception escaping the routine, or its WaitUntil condition,
// is logged as an error naming the behaviour, and ends the routine. Ended routines' frames (and
// their locals) are freed before their behaviour is.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/time.hpp"

namespace platform {

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Scaled, Real, Frame, Until };

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // True when the wait is over at `now`.
        bool Ready(const Time& now) const;
        // The same for the waits that need no predicate (all but Until), from copied fields.
        static bool Elapsed(Wait wait, double until, std::int64_t frame, const Time& now) {
            if (now.frameCount <= frame)
                return false;
            switch (wait) {
                case Wait::Scaled:
                    return now.time + kTimeEpsilon >= until;
                case Wait::Real:
                    return now.realTime + kTimeEpsilon >= until;
                case Wait::None:
                case Wait::Frame:
                case Wait::Until:
                    break;
            }
            return true;
        }

        const Time* time = nullptr;  // set by the engine before the first resume
        Wait wait = Wait::None;
        double until = 0.0;
        std::int64_t frame = 0;
        std::function<bool()> predicate;
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    // Hands the coroutine over to the engine.
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled time (frozen while the time scale is 0).
struct WaitSeconds : detail::WaitBase {
    explicit WaitSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
    double seconds;
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitRealSeconds : detail::WaitBase {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
    double seconds;
};

// Waits until the next frame's resume phase.
struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const;
};

// Waits until `predicate` is true; it is checked once per frame, from the next frame on.
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle h) const;
    std::function<bool()> predicate;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace platform
