#pragma once
// The guided check of the first day: the document panel's six fields as a ButtonHighlight chain,
// in the order the officer should check them (the holder and the name, the two dates, the two
// passport numbers). The first field shows its highlight and answers taps; each tap on a member
// opens the next one and moves the highlight on. Later days have no chain: when the first day
// ends (or is not the day played) the chain is taken off the panel and every field answers again.
//
// Object path: `Days/Day1/GuidedCheck`; the members sit on the field buttons of
// `DocumentCanvas/DocumentPanel`.

#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/connection.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace platform {
class Button;
}

namespace game {
class ButtonHighlight;
}

namespace content {

// The chain's fields, in order, by their paths under the document panel.
inline constexpr const char* kGuidedFields[] = {"Permit/GrantedTo",   "Passport/Name",
                                                "Permit/ValidTo",     "Passport/DateofExp",
                                                "Permit/PassportNum", "Passport/PassportNumber"};

class GuidedCheck final : public platform::Behaviour {
  public:
    // Set in the scene: the document panel's fields, in chain order.
    std::vector<platform::Ref<platform::Button>> fields;

    // Raised with the field's name when a member of the chain is tapped, and once with the
    // fields in the order they were followed when the last one is. Main thread.
    platform::BoundEvent<std::string> onStep;
    platform::BoundEvent<std::string> onFollowed;

    // Main thread. OnEnable (the first day begins, or begins again) puts the chain on the fields
    // unless it was followed already; OnDisable (the day is over, or another is played) takes it
    // off and gives every field its taps and its plain colour back.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Tapped(std::size_t index);

    std::vector<platform::Ref<game::ButtonHighlight>> members_;
    std::vector<platform::Connection> taps_;
    std::vector<std::string> followed_;
    std::size_t next_ = 0;
};

// Builds the guide of the chain under `day`, on the scene's document panel; logs an error and
// builds nothing when the panel or one of its fields is missing.
void PlaceGuidedCheck(platform::Engine& engine, platform::SceneObject& day);

}  // namespace content
