#include "platform/engine/routine.hpp"

namespace platform {

bool Routine::promise_type::Ready(const Time& now) const {
    if (!Elapsed(wait, until, frame, now))
        return false;
    return wait != Wait::Until || !predicate || predicate();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Scaled;
    p.until = p.time->time + seconds;
    p.frame = p.time->frameCount;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Real;
    p.until = p.time->realTime + seconds;
    p.frame = p.time->frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Frame;
    p.frame = p.time->frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Until;
    p.predicate = predicate;
    p.frame = p.time->frameCount;
}

}  // namespace platform
