/*
 * Notes each destroyed behaviour in the shared event list.
 */
#include "tests/support/recording_system.hpp"

namespace testing_support {

void RecordingSystem::BehaviourDestroyed(platform::Behaviour& behaviour) {
    // Null for behaviours of other types, which are logged by type name.
    const auto* recorder = dynamic_cast<const RecordingBehaviour*>(&behaviour);
    events_->push_back("system:BehaviourDestroyed " +
                       (recorder ? recorder->Label() : behaviour.TypeName()));
}

}  // namespace testing_support
