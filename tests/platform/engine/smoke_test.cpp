/*
 * Checks the basic path through the engine: three frames call OnFrame of an added behaviour three
 * times.
 */
#include "tests/support/engine_fixture.hpp"

namespace {
class Counter : public platform::Behaviour {
  public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};
using Smoke = testing_support::EngineFixture;
TEST_F(Smoke, FramesReachBehaviours) {
    auto& c = engine.CreateObject("a").AddBehaviour<Counter>();
    Frames(3);
    EXPECT_EQ(c.frames, 3);
}
}  // namespace
