#pragma once
// A behaviour that appends "name:Hook" to a shared event list for every engine hook it receives,
// and can run a test's action from any hook, to provoke changes made from inside hooks. It also
// registers operations ("Ping", "Say") that record themselves, for scheduled operations and bound
// events.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"

namespace testing_support {

using EventLog = std::vector<std::string>;

class RecordingBehaviour : public platform::Behaviour {
  public:
    using Action = std::function<void(RecordingBehaviour&)>;

    RecordingBehaviour(EventLog& events, std::string label);

    // Runs `action` every time `hook` (for example "OnEnable" or "Ping") is received, after
    // recording it.
    void When(const std::string& hook, Action action);
    // The same, the first time only.
    void Once(const std::string& hook, Action action);

    const std::string& Label() const { return label_; }
    int value = 0;  // a field a scene or template sets before OnCreate
    int valueSeenInCreate = -1;

    void OnCreate() override;
    void OnEnable() override { Record("OnEnable"); }
    void OnStart() override { Record("OnStart"); }
    void OnPhysicsStep() override { Record("OnPhysicsStep"); }
    void OnFrame() override { Record("OnFrame"); }
    void OnAfterFrame() override { Record("OnAfterFrame"); }
    void OnInterfacePass() override { Record("OnInterfacePass"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;
    void OnLowMemoryWarning() override { Record("OnLowMemoryWarning"); }

    // Operations, callable by name.
    void Ping() { Record("Ping"); }
    void Say(std::string text) { Record("Say(" + text + ")"); }
    void Set(int number, float fraction, bool flag);

  private:
    void Record(const std::string& hook);

    EventLog* events_;
    std::string label_;
    std::multimap<std::string, std::pair<bool, Action>> actions_;  // once?, action
};

// The events without the per-frame hooks (OnPhysicsStep, OnFrame, OnAfterFrame,
// OnInterfacePass): what is left is the lifecycle.
EventLog Lifecycle(const EventLog& events);

}  // namespace testing_support
