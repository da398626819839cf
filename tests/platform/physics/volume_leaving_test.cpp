// Entering and leaving a trigger volume by jumps while another body stays in it: each exit comes
// at the step the body left, whichever way it came and went and however many pairs the volume has.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using ::testing::ElementsAre;

class VolumeLeaving : public PhysicsFixture {
  protected:
    // A kinematic body with a solid sphere of `radius` and a recorder.
    platform::Collider& Ball(const std::string& name, glm::vec3 position, float radius) {
        auto& o = Make(name, position);
        o.AddBehaviour<platform::RigidBody>().SetKinematic(true);
        auto& c = o.AddBehaviour<platform::Collider>(platform::SphereShape{radius});
        o.AddBehaviour<Recorder>(events);
        return c;
    }
};

TEST_F(VolumeLeaving, ExitComesAtOnceWhileAnEarlierBodyStaysInside) {
    struct Row {
        const char* what;
        float radius;
        glm::vec3 from;
        glm::vec3 inside;
        glm::vec3 to;
    };
    const std::vector<Row> rows = {
        {"small ball, back out the way it came", 0.25f, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}},
        {"small ball, back out along -x", 0.25f, {-10, 0, 0}, {0, 0, 0}, {-10, 0, 0}},
        {"small ball, through and out", 0.25f, {10, 0, 0}, {0, 0, 0}, {-10, 0, 0}},
        {"small ball, off centre, just past the face", 0.25f, {10, 0, 0}, {1, 0, 0}, {1.8f, 0, 0}},
        {"large ball, back out the way it came", 0.5f, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto& zone = Volume("Zone", {0, 0, 0}, glm::vec3(3.0f));
        auto& stayer = Ball("Stayer", {1, 0, 0}, 0.25f);
        auto& leaver = Ball("Leaver", row.from, row.radius);
        Step();
        leaver.GetTransform().SetPosition(row.inside);
        EXPECT_THAT(Step(), ElementsAre("Zone enter Leaver", "Leaver enter Zone",
                                        "Zone stay Stayer", "Stayer stay Zone"));
        leaver.GetTransform().SetPosition(row.to);
        EXPECT_THAT(Step(), ElementsAre("Zone stay Stayer", "Stayer stay Zone", "Zone exit Leaver",
                                        "Leaver exit Zone"));
        EXPECT_THAT(Step(), ElementsAre("Zone stay Stayer", "Stayer stay Zone"));
        for (auto* c : {&zone, &stayer, &leaver})
            c->Object().Destroy();
        Step();
        events.clear();
    }
}

}  // namespace
}  // namespace physics_test
