#pragma once
// Tells the log where the scene's traffic goes: an information line each time a waypoint mover
// heads for its next waypoint, and one when a CarMovement has parked at the end of its route, so
// that a console run shows the traffic driving.

#include <cstddef>
#include <map>
#include <string>

#include "platform/engine/behaviour.hpp"

namespace content {

class TrafficWatch : public platform::Behaviour {
  public:
    // Main thread, once per frame: compares every car's waypoint with the one it had when last
    // looked at. Cars added later are picked up as they appear.
    void OnFrame() override;

    std::size_t LinesWritten() const { return lines_; }

  private:
    std::map<std::string, int, std::less<>> seen_;  // by the car's name
    std::size_t lines_ = 0;
};

}  // namespace content
