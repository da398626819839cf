#pragma once
// Shows the coin balance on the text label of its own scene object: the label keeps its caption
// (whatever stands before the first "$") and shows "$" and the balance after it, every frame.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/text.hpp"

namespace game {

class CoinsDisplay : public platform::Behaviour {
  public:
    // The label; found on this scene object before the first frame when the scene leaves it empty.
    platform::Ref<platform::Text> text;

    // `current` cut at its first "$" (all of it when it has none), then "$" and `coins`.
    static std::string LabelText(std::string_view current, std::int32_t coins);

    // Finds the label. Without one it logs an error, once; the display then does nothing.
    void OnStart() override;
    // Rewrites the label from the balance of the coin wallet.
    void OnFrame() override;

  private:
    bool reportedMissing_ = false;
};

}  // namespace game
