/*
 * Turns queued key events and look movement into the state that behaviours read during a frame.
 * Presses, releases and look deltas only collect until BeforeFrame applies them, while a virtual
 * axis value counts at once. Key names go through ParseKey before they can enter the queue.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.hpp"

namespace platform {

float Input::GetAxis(Axis axis) const {
    const bool horizontal = axis == Axis::Horizontal;
    const bool positive = horizontal ? GetKey(Key::D) || GetKey(Key::RightArrow)
                                     : GetKey(Key::W) || GetKey(Key::UpArrow);
    const bool negative = horizontal ? GetKey(Key::A) || GetKey(Key::LeftArrow)
                                     : GetKey(Key::S) || GetKey(Key::DownArrow);
    // Opposite keys cancel out. D with a virtual axis of 0.5 makes 1.5, clamped to 1; A with the
    // same axis makes -0.5.
    const float keys = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    return std::clamp(keys + virtualAxes_[horizontal ? 0 : 1], -1.0f, 1.0f);
}

bool Input::Press(std::string_view keyName) {
    return Feed(keyName, true);
}
bool Input::Release(std::string_view keyName) {
    return Feed(keyName, false);
}

bool Input::Feed(std::string_view keyName, bool pressed) {
    const auto key = ParseKey(keyName);
    if (!key) {
        engine_->GetLog().Warning(
            "unknown key '" + std::string(keyName) +
            "' (keys are named like E, Space, Escape, LeftArrow, Alpha1, F1)");
        return false;
    }
    queue_.push_back({*key, pressed});
    return true;
}

void Input::ReleaseAll() {
    // Queued presses count too, or a key not yet applied would go down next frame and stay held.
    // The releases join the end of the queue, after those presses.
    std::bitset<kKeyCount> pressed = held_;
    for (const auto& event : queue_)
        if (event.pressed)
            pressed.set(Index(event.key));
    for (int i = 0; i < kKeyCount; ++i)
        if (pressed.test(static_cast<std::size_t>(i)))
            Release(static_cast<Key>(i));
}

void Input::SetVirtualAxis(Axis axis, float value) {
    // std::clamp would let NaN through, since comparisons with it are false. Infinities pass this
    // check and clamp to -1 or 1.
    if (std::isnan(value)) {
        engine_->GetLog().Warning("virtual axis value must be a number");
        return;
    }
    virtualAxes_[axis == Axis::Horizontal ? 0 : 1] = std::clamp(value, -1.0f, 1.0f);
}

void Input::AddLookDelta(glm::vec2 delta) {
    // One NaN or infinity would spoil the whole sum for the frame.
    if (std::isfinite(delta.x) && std::isfinite(delta.y))
        lookPending_ += delta;
}

void Input::BeforeFrame() {
    down_.reset();
    up_.reset();
    // A key that went down in this frame keeps its release (and whatever follows it) for the
    // next frame, so that it is seen held for at least one frame.
    std::bitset<kKeyCount> waiting;
    std::vector<Event> later;
    for (const auto& event : queue_) {
        const std::size_t i = Index(event.key);
        // Once a key's release waits, its later events wait as well, to keep their order. Press,
        // release, press of E before one frame: E goes down in that frame, and the next reports it
        // both up and down again, and held.
        if (waiting.test(i)) {
            later.push_back(event);
        } else if (event.pressed) {
            // A repeated press of a held key must not report a second key-down.
            if (!held_.test(i)) {
                held_.set(i);
                down_.set(i);
            }
        } else if (down_.test(i)) {
            waiting.set(i);
            later.push_back(event);
        } else if (held_.test(i)) {
            held_.reset(i);
            up_.set(i);
        }
    }
    queue_ = std::move(later);
    // Hands over the collected movement and restarts the sum, so each delta counts in one frame
    // only.
    look_ = lookPending_;
    lookPending_ = glm::vec2(0.0f);
}

}  // namespace platform
