#pragma once
// The papers on the booth's counter follow the queue: when a vehicle stops at the checkpoint, its
// traveller's papers are handed over (PassportDocuments::HandOver), and they stay for the whole
// time it stands there. One per day's checkpoint, with that day's travellers in queue order.

#include <vector>

#include "content/passports.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace game {
class TriggerPlayAnimator;
}

namespace content {

class PassportDocuments;

class CounterPapers : public platform::Behaviour {
  public:
    // Set in the scene.
    platform::Ref<game::TriggerPlayAnimator> queue;
    platform::Ref<PassportDocuments> counter;  // the papers on the booth's counter
    std::vector<TravellerPapers> travellers;   // one per vehicle of the queue, in its order

    // Main thread, once per frame: hands over the papers of a vehicle that has just stopped at
    // the checkpoint. A vehicle without a traveller in the list brings none (a warning, once).
    void OnFrame() override;

  private:
    int handedOver_ = -1;  // the queue index whose papers are on the counter
};

}  // namespace content
