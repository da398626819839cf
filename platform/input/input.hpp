#pragma once
// Keyboard-style input for the frame loop: which keys are held, which went down or up in the
// current frame, movement axes, a look delta, and the cursor's lock and visibility. Fed by the
// console (`press`, `release`) and a window front end; read by behaviours. Add one to the engine
// (engine.AddSystem<Input>(engine)). Main thread only.
//
// Presses and releases are queued and take effect at the start of the next frame (BeforeFrame), in
// the order given, so every behaviour of a frame sees the same state. A key pressed and released
// before one frame still goes down in that frame and comes up in the next: no tap is lost.
// Pressing a held key or releasing a key that is not held changes nothing.

#include <bitset>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/engine_system.hpp"
#include "platform/input/key.hpp"

namespace platform {

class Engine;

enum class Axis { Horizontal, Vertical };

class Input : public EngineSystem {
  public:
    explicit Input(Engine& engine) : engine_(&engine) {}

    // --- The current frame ---------------------------------------------------------------------
    // True only in the frame in which the key went down.
    bool GetKeyDown(Key key) const { return down_.test(Index(key)); }
    // True from the frame it went down until the frame it came up (that one excluded).
    bool GetKey(Key key) const { return held_.test(Index(key)); }
    // True only in the frame in which the key came up.
    bool GetKeyUp(Key key) const { return up_.test(Index(key)); }

    // -1..1: D or the right arrow against A or the left arrow (Horizontal), W or the up arrow
    // against S or the down arrow (Vertical), plus the virtual axis, clamped.
    float GetAxis(Axis axis) const;
    // Pointer or touch-pad movement in pixels during the frame (given before it).
    glm::vec2 LookDelta() const { return look_; }

    // --- Feeding -------------------------------------------------------------------------------
    void Press(Key key) { queue_.push_back({key, true}); }
    void Release(Key key) { queue_.push_back({key, false}); }
    // By name; an unknown name is a logged warning and returns false.
    bool Press(std::string_view keyName);
    bool Release(std::string_view keyName);
    // Releases every held or pressed key (a window losing focus never sees their key-ups).
    void ReleaseAll();

    // An on-screen stick: held at `value` (clamped to -1..1) until set again. A value that is not
    // a number is a logged warning and changes nothing.
    void SetVirtualAxis(Axis axis, float value);
    // Adds to the look delta of the next frame.
    void AddLookDelta(glm::vec2 delta);

    // --- Cursor (state only; a window front end applies it) ------------------------------------
    void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool CursorLocked() const { return cursorLocked_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool CursorVisible() const { return cursorVisible_; }

    // Start of a frame: applies the queued presses and releases.
    void BeforeFrame() override;

  private:
    struct Event {
        Key key;
        bool pressed;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    bool Feed(std::string_view keyName, bool pressed);

    Engine* engine_;
    std::vector<Event> queue_;
    std::bitset<kKeyCount> held_;
    std::bitset<kKeyCount> down_;
    std::bitset<kKeyCount> up_;
    float virtualAxes_[2] = {0.0f, 0.0f};
    glm::vec2 lookPending_{0.0f};
    glm::vec2 look_{0.0f};
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
};

}  // namespace platform
