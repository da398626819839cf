/*
 * Waits are recorded and control is passed along a chain of nested coroutines. Each wait is
 * written to the root promise through WaitingIn, which also notes the handle to resume. Ready then
 * tests that wait, and the root's time must be set before the first one, as the awaiters read it.
 */
#include "platform/engine/routine.hpp"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (!p.awaiting)
        return std::noop_coroutine();
    // The finished step must no longer be the resume point, since resuming a coroutine at its
    // final suspend is undefined.
    p.root->resumeAt = p.awaiting;
    return p.awaiting;
}

Routine::Handle Routine::StepAwaiter::await_suspend(Handle awaiting) noexcept {
    auto& p = step.promise();
    p.awaiting = awaiting;
    // Taking the awaiting routine's root, not the routine itself, makes steps at any depth share
    // the outermost promise.
    p.root = awaiting.promise().root;
    p.root->resumeAt = step;
    return step;
}

void Routine::StepAwaiter::await_resume() const {
    if (step)
        if (auto error = std::exchange(step.promise().exception, nullptr))
            std::rethrow_exception(error);
}

bool Routine::promise_type::Ready(const Time& now) const {
    // The predicate is not called in the frame the wait began; an empty one counts as met.
    if (!Elapsed(wait, until, frame, now))
        return false;
    return wait != Wait::Until || !predicate || predicate();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise().WaitingIn(h);
    p.wait = Routine::promise_type::Wait::Scaled;
    p.until = p.time->time + seconds;
    p.frame = p.time->frameCount;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise().WaitingIn(h);
    p.wait = Routine::promise_type::Wait::Real;
    p.until = p.time->realTime + seconds;
    p.frame = p.time->frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise().WaitingIn(h);
    p.wait = Routine::promise_type::Wait::Frame;
    p.frame = p.time->frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise().WaitingIn(h);
    p.wait = Routine::promise_type::Wait::Until;
    p.predicate = predicate;
    p.frame = p.time->frameCount;
}

}  // namespace platform
