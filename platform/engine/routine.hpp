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
//
// A routine may await another, held in a named local, to run it as one of its steps:
//
//     Routine step = InspectVehicle(vehicle);
//     co_await step;
//
// The step runs at once, in the same frame; its waits are the whole routine's waits, and when it
// returns the awaiting routine goes on at once. An exception escaping the step is thrown again
// from the co_await. Stopping or ending the routine ends its steps too.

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
        // A step hands control back to the routine that awaited it; the outermost one stops.
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // The outermost routine's promise, which holds the wait for the whole chain of steps, and
        // notes that `waiting` is the step to resume when that wait is over.
        promise_type& WaitingIn(std::coroutine_handle<promise_type> waiting) {
            root->resumeAt = waiting;
            return *root;
        }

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

        promise_type* root = this;  // the outermost routine of the chain of steps
        std::coroutine_handle<promise_type> resumeAt;  // set on the root: its innermost step
        std::coroutine_handle<promise_type> awaiting;  // set on a step: the routine awaiting it
    };
    using Handle = std::coroutine_handle<promise_type>;

    // Resumes an outermost routine where it waits, in whichever of its steps that is.
    static void Resume(Handle root) {
        const Handle at = root.promise().resumeAt;
        (at ? at : root).resume();
    }

    // Runs this routine as a step of the routine that awaits it.
    struct StepAwaiter {
        Handle step;
        bool await_ready() const noexcept { return !step || step.done(); }
        Handle await_suspend(Handle awaiting) noexcept;
        void await_resume() const;
    };
    StepAwaiter operator co_await() & noexcept { return StepAwaiter{handle_}; }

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
