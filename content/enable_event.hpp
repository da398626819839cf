#pragma once
// Raises a bound event each time its object becomes active (and once it is enabled): what the
// scene uses to report a milestone at the moment an object appears, such as a prisoner's seat in
// the police van filling at an arrest. Scene authoring, not gameplay.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"

namespace content {

class EnableEvent final : public platform::Behaviour {
  public:
    platform::BoundEvent<> onEnabled;

    // Main thread, when the behaviour is enabled and its object active in the hierarchy.
    void OnEnable() override { onEnabled.Invoke(); }
};

}  // namespace content
