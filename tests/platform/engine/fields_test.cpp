// Public fields read by name, as the console's `show` prints them, and what an operation says it
// takes, as `ops` prints it.

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/engine/bound_event.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The numbers are given because a field of this type reads as its number, so Lane::Right shows as
// "2". An operation that takes one names the type instead, "Lane".
enum class Lane { Left = 0, Middle = 1, Right = 2 };

// Holds one field for each kind of value the tests read: plain values, text, an enum, vectors,
// references, a list, an optional and an event. The defaults are part of the expected text in
// ReadAsTextInTheOrderRegistered, so changing one means changing both.
class Signpost : public platform::Behaviour {
  public:
    // The order of these calls is the order in which Fields() lists them, and the tests also pick
    // fields by position, so a new field put in the middle shifts every index after it.
    Signpost() {
        RegisterField("lit", &Signpost::lit);
        RegisterField("count", &Signpost::count);
        RegisterField("height", &Signpost::height);
        RegisterField("caption", &Signpost::caption);
        RegisterField("lane", &Signpost::lane);
        RegisterField("offset", &Signpost::offset);
        RegisterField("turn", &Signpost::turn);
        RegisterField("target", &Signpost::target);
        RegisterField("neighbour", &Signpost::neighbour);
        RegisterField("stops", &Signpost::stops);
        RegisterField("limit", &Signpost::limit);
        RegisterField("onPassed", &Signpost::onPassed);
        // A second registration of a name replaces the first in its place.
        RegisterField("count", &Signpost::count);
        RegisterOperation("Point", &Signpost::Point);
        RegisterOperation("Light", &Signpost::Light);
        RegisterOperation("Turn", &Signpost::Turn);
        // The handler takes the argument list whole, so there are no parameter types to derive
        // words from, and the entry stays undescribed and prints as "?".
        RegisterOperation("Raw", [](platform::OperationArgs) {});
        // The same kind of handler, but with its words given by hand, which are then printed just
        // as they stand.
        RegisterOperation("Described", {"[text]"}, [](platform::OperationArgs) {});
    }
    void Point(int, float, const std::string&) {}
    void Light(bool) {}
    void Turn(Lane) {}

    bool lit = true;
    int count = -3;
    float height = 2.5f;
    // A quote and a backslash, both of which must come back escaped inside the quoted text.
    std::string caption = "Say \"stop\" \\ go";
    Lane lane = Lane::Right;
    glm::vec3 offset{1.0f, -0.5f, 0.0f};
    // A quarter turn about Y, which reads back as angles in degrees, (0, 90, 0), and not as the
    // four quaternion components.
    glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    platform::Ref<platform::SceneObject> target;
    platform::Ref<Signpost> neighbour;
    std::vector<platform::Ref<platform::SceneObject>> stops;
    std::optional<double> limit;
    platform::BoundEvent<> onPassed;
};

// Pairs each field's name with its text, in the order of registration, so one matcher can check
// both order and values.
std::vector<std::pair<std::string, std::string>> Read(const platform::Behaviour& behaviour) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& field : behaviour.Fields().Entries())
        fields.emplace_back(field.name, field.Text());
    return fields;
}

using Fields = testing_support::EngineFixture;

TEST_F(Fields, ReadAsTextInTheOrderRegistered) {
    auto& road = engine.CreateObject("Road");
    auto& post = engine.CreateObject("Post", &road).AddBehaviour<Signpost>();
    EXPECT_THAT(Read(post),
                ElementsAre(Pair("lit", "true"), Pair("count", "-3"), Pair("height", "2.5"),
                            Pair("caption", R"("Say \"stop\" \\ go")"), Pair("lane", "2"),
                            Pair("offset", "(1, -0.5, 0)"), Pair("turn", "(0, 90, 0)"),
                            Pair("target", "none"), Pair("neighbour", "none"), Pair("stops", "[]"),
                            Pair("limit", "none"), Pair("onPassed", "[]")));
}

TEST_F(Fields, ReferencesReadAsPathsAndFollowTheirTargets) {
    auto& road = engine.CreateObject("Road");
    auto& post = engine.CreateObject("Post", &road).AddBehaviour<Signpost>();
    auto& other = engine.CreateObject("Other").AddBehaviour<Signpost>();
    auto& gate = engine.CreateObject("Gate", &road);
    post.target = &gate;
    post.neighbour = &other;
    // The null entry must keep its place in the list as "none" and not be dropped.
    post.stops = {&gate, &road, nullptr};
    post.limit = 12.25;
    post.onPassed.AddSceneAction(other, "Point", {"1", "2.5", "north"});
    // A bare callable has no target or operation name to print, so it shows as "(an action of its
    // own)".
    post.onPassed.AddSceneAction([] {});

    // Positions follow the registration order, counted from 0: 7 is target, 8 neighbour, 9 stops,
    // 10 limit and 11 onPassed.
    const auto fields = Read(post);
    EXPECT_EQ(fields[7].second, "Road/Gate");
    // A reference to a behaviour adds its type after the object's path, where a reference to an
    // object is the path alone.
    EXPECT_EQ(fields[8].second, "Other (Signpost)");
    EXPECT_EQ(fields[9].second, "[Road/Gate, Road, none]");
    EXPECT_EQ(fields[10].second, "12.25");
    EXPECT_EQ(fields[11].second, "[call Other Point 1 2.5 north, (an action of its own)]");

    // A destroyed target reads as none, and a scene action on it as gone.
    engine.Destroy(gate);
    engine.Destroy(other.Object());
    // The destroys are carried out by the end of this frame.
    Frames(1);
    const auto after = Read(post);
    EXPECT_EQ(after[7].second, "none");
    EXPECT_EQ(after[8].second, "none");
    EXPECT_EQ(after[9].second, "[none, Road, none]");
    // The action stays in the list with its arguments, and only the name of its target changes.
    EXPECT_EQ(after[11].second, "[call (gone) Point 1 2.5 north, (an action of its own)]");
}

TEST_F(Fields, OperationsSayWhatTheyTake) {
    auto& post = engine.CreateObject("Post").AddBehaviour<Signpost>();
    std::vector<std::string> seen;
    for (const auto& entry : post.Operations().Entries()) {
        std::string line = entry.name + ":";
        // The flag tells an operation that says nothing about its parameters from one that takes
        // none, as both could have an empty word list.
        if (!entry.parameters.described)
            line += " ?";
        for (const auto& word : entry.parameters.words)
            line += " " + word;
        seen.push_back(line);
    }
    // Point shows how types become words: int stays "int", float becomes "number" and a const
    // std::string& becomes "text".
    EXPECT_THAT(seen, ElementsAre("Point: int number text", "Light: bool", "Turn: Lane", "Raw: ?",
                                  "Described: [text]"));
}

}  // namespace
