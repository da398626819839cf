#pragma once
// An engine system that appends "system:Phase" to a shared event list for every frame phase it
// is given, so that tests see where the systems' turns fall among the behaviours' hooks.

#include <string>

#include "platform/engine/engine_system.hpp"
#include "tests/support/recording_behaviour.hpp"

namespace testing_support {

class RecordingSystem : public platform::EngineSystem {
  public:
    explicit RecordingSystem(EventLog& events) : events_(&events) {}

    void BeforeFrame() override { events_->push_back("system:BeforeFrame"); }
    void PhysicsStep(double) override { events_->push_back("system:PhysicsStep"); }
    void Animate(double) override { events_->push_back("system:Animate"); }
    void InterfacePass() override { events_->push_back("system:InterfacePass"); }
    void EndFrame() override { events_->push_back("system:EndFrame"); }
    void BehaviourDestroyed(platform::Behaviour& behaviour) override;

  private:
    EventLog* events_;
};

}  // namespace testing_support
