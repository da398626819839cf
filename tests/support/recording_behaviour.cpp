/*
 * Each hook or operation passes its text to Record, which logs it and then runs the actions
 * registered under exactly that text. When and Once only store actions, with a flag that tells
 * which are dropped after one run. Lifecycle filters a list of events already recorded.
 */
#include "tests/support/recording_behaviour.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace testing_support {

RecordingBehaviour::RecordingBehaviour(EventLog& events, std::string label)
    : events_(&events), label_(std::move(label)) {
    RegisterOperation("Ping", &RecordingBehaviour::Ping);
    RegisterOperation("Say", &RecordingBehaviour::Say);
    RegisterOperation("Set", &RecordingBehaviour::Set);
}

// The key must be the full recorded text, arguments included, such as "OnPauseChanged(true)" or
// "Say(hi)". Actions under one key run in the order added.
void RecordingBehaviour::When(const std::string& hook, Action action) {
    actions_.emplace(hook, std::make_pair(false, std::move(action)));
}

void RecordingBehaviour::Once(const std::string& hook, Action action) {
    actions_.emplace(hook, std::make_pair(true, std::move(action)));
}

void RecordingBehaviour::OnCreate() {
    // Taken before Record, whose actions could change the value.
    valueSeenInCreate = value;
    Record("OnCreate");
}

void RecordingBehaviour::OnFocusChanged(bool hasFocus) {
    Record(hasFocus ? "OnFocusChanged(true)" : "OnFocusChanged(false)");
}

void RecordingBehaviour::OnPauseChanged(bool paused) {
    Record(paused ? "OnPauseChanged(true)" : "OnPauseChanged(false)");
}

void RecordingBehaviour::Set(int number, float fraction, bool flag) {
    Record(fmt::format("Set({}, {}, {})", number, fraction, flag));
}

void RecordingBehaviour::Record(const std::string& hook) {
    // Logged before the actions run, so events they cause come after this one.
    events_->push_back(label_ + ":" + hook);
    // Copies: an action may add actions, and a "once" one is gone before it runs.
    std::vector<Action> due;
    auto [first, last] = actions_.equal_range(hook);
    for (auto it = first; it != last;) {
        due.push_back(it->second.second);
        // Erasing invalidates the current iterator, so the loop goes on from the one erase
        // returns.
        it = it->second.first ? actions_.erase(it) : std::next(it);
    }
    for (auto& action : due)
        action(*this);
}

EventLog Lifecycle(const EventLog& events) {
    static const std::vector<std::string> perFrame = {":OnPhysicsStep", ":OnFrame", ":OnAfterFrame",
                                                      ":OnInterfacePass"};
    EventLog out;
    for (const auto& e : events) {
        const bool frameHook = std::any_of(perFrame.begin(), perFrame.end(), [&](const auto& s) {
            // The size test keeps the unsigned subtraction from wrapping for an entry shorter than
            // the suffix.
            return e.size() >= s.size() && e.compare(e.size() - s.size(), s.size(), s) == 0;
        });
        if (!frameHook)
            out.push_back(e);
    }
    return out;
}

}  // namespace testing_support
