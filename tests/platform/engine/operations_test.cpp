// Operations called by name with text arguments, as scenes, bound events and the console do.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.hpp"

namespace {

// Checks how a behaviour's operations are found by name and how their text arguments become typed
// parameters. Target registers member functions with different parameter types, and each of them
// writes what it received into got as text. The table-driven test calls them through Invoke and
// compares got with the expected text, or expects BadOperationArgs and an unchanged got. The
// remaining tests cover a name that was not registered and an OperationTable used on its own,
// without a behaviour.
enum class Lane { Left = 0, Middle = 1, Right = 2 };

class Target : public platform::Behaviour {
  public:
    // Registering in the constructor makes the operations available as soon as AddBehaviour
    // returns, with no frame run first.
    Target() {
        RegisterOperation("Int", &Target::Int);
        RegisterOperation("Unsigned", &Target::Unsigned);
        RegisterOperation("Float", &Target::Float);
        RegisterOperation("Double", &Target::Double);
        RegisterOperation("Bool", &Target::Bool);
        RegisterOperation("Text", &Target::Text);
        RegisterOperation("ConstRef", &Target::ConstRef);
        RegisterOperation("Enum", &Target::Enum);
        RegisterOperation("Mixed", &Target::Mixed);
        RegisterOperation("None", &Target::None);
    }
    void Int(int v) { got = std::to_string(v); }
    void Unsigned(unsigned v) { got = std::to_string(v); }
    // std::to_string prints floating-point values with six decimals, which is why the table
    // expects "0.5" to come back as "0.500000".
    void Float(float v) { got = std::to_string(v); }
    void Double(double v) { got = std::to_string(v); }
    void Bool(bool v) { got = v ? "true" : "false"; }
    // The brackets make an empty argument visible: "" gives "[]", which cannot be mistaken for a
    // got that was not written.
    void Text(std::string v) { got = "[" + v + "]"; }
    // A reference parameter needs a parsed int to bind to for the length of the call, unlike the
    // by-value operations.
    void ConstRef(const int& v) { got = std::to_string(v); }
    void Enum(Lane v) { got = std::to_string(static_cast<int>(v)); }
    // Arguments are matched by position, and the last one keeps its inner space: "3", "0.25",
    // "off", "x y" gives "3 0.250000 false x y".
    void Mixed(int a, float b, bool c, const std::string& d) {
        got = std::to_string(a) + " " + std::to_string(b) + " " + (c ? "true" : "false") + " " + d;
    }
    void None() { got = "none"; }
    std::string got;
};

using Operations = testing_support::EngineFixture;

TEST_F(Operations, ArgumentsAreParsedOrRefused) {
    struct Case {
        const char* operation;
        std::vector<std::string> args;
        const char* expected;  // nullptr: refused with BadOperationArgs
    };
    // Integers allow a leading minus but no plus, space, fraction or hex prefix. Floating-point
    // values must be finite and fit the type: 1e39 is above the largest float, about 3.4e38. The
    // words for bool are case-sensitive, and an enum is given by its number, not its name.
    const Case cases[] = {
        {"Int", {"42"}, "42"},
        {"Int", {"-7"}, "-7"},
        {"Int", {"0"}, "0"},
        {"Int", {"4.5"}, nullptr},
        {"Int", {"abc"}, nullptr},
        {"Int", {""}, nullptr},
        {"Int", {" 1"}, nullptr},
        {"Int", {"+1"}, nullptr},
        {"Int", {"0x10"}, nullptr},
        {"Int", {"99999999999"}, nullptr},  // out of range
        {"Int", {}, nullptr},               // too few
        {"Int", {"1", "2"}, nullptr},       // too many
        {"Unsigned", {"7"}, "7"},
        {"Unsigned", {"-1"}, nullptr},
        {"Float", {"0.5"}, "0.500000"},
        {"Float", {"-2"}, "-2.000000"},
        {"Float", {"1e3"}, "1000.000000"},
        {"Float", {".25"}, "0.250000"},
        {"Float", {"1,5"}, nullptr},
        {"Float", {"nan"}, nullptr},
        {"Float", {"inf"}, nullptr},
        {"Float", {"1e39"}, nullptr},  // beyond float
        {"Double", {"-inf"}, nullptr},
        {"Double", {"0.125"}, "0.125000"},
        {"Bool", {"true"}, "true"},
        {"Bool", {"1"}, "true"},
        {"Bool", {"on"}, "true"},
        {"Bool", {"false"}, "false"},
        {"Bool", {"0"}, "false"},
        {"Bool", {"off"}, "false"},
        {"Bool", {"yes"}, nullptr},
        {"Bool", {"True"}, nullptr},
        {"Text", {"hello world"}, "[hello world]"},
        {"Text", {""}, "[]"},
        {"ConstRef", {"5"}, "5"},
        {"Enum", {"2"}, "2"},
        {"Enum", {"Right"}, nullptr},
        {"Mixed", {"3", "0.25", "off", "x y"}, "3 0.250000 false x y"},
        {"Mixed", {"3", "0.25", "off"}, nullptr},
        {"Mixed", {"3", "0.25", "maybe", "x"}, nullptr},
        {"None", {}, "none"},
        {"None", {"extra"}, nullptr},
    };
    auto& target = engine.CreateObject("t").AddBehaviour<Target>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.operation << " with " << testing::PrintToString(c.args));
        // All cases share one target, so got is reset each time; otherwise a refused call could
        // not be told from one that ran.
        target.got = "untouched";
        if (c.expected) {
            EXPECT_TRUE(target.Invoke(c.operation, c.args));
            EXPECT_EQ(target.got, c.expected);
        } else {
            EXPECT_THROW(target.Invoke(c.operation, c.args), platform::BadOperationArgs);
            EXPECT_EQ(target.got, "untouched");  // not called at all
        }
    }
}

TEST_F(Operations, AnUnknownNameIsLoggedAndReportsFalse) {
    auto& target = engine.CreateObject("t").AddBehaviour<Target>();
    // An unknown name gives false and a log entry, while bad arguments to a known name throw, so
    // callers have two kinds of failure to handle.
    EXPECT_FALSE(target.Invoke("Missing"));
    EXPECT_TRUE(Logged(platform::LogLevel::Error, "no operation 'Missing' on Target of 't'"));
}

TEST_F(Operations, TheTableKeepsOneEntryANameInTheOrderAdded) {
    platform::OperationTable table;
    int which = 0;
    table.Add("b", [&](platform::OperationArgs) { which = 1; });
    table.Add("a", [&](platform::OperationArgs) { which = 2; });
    // Adding "b" again swaps the callable but keeps its place, so the names stay "b", "a" and
    // calling "b" sets which to 3.
    table.Add("b", [&](platform::OperationArgs) { which = 3; });
    EXPECT_THAT(table.Names(), testing::ElementsAre("b", "a"));
    (*table.Find("b"))({});
    EXPECT_EQ(which, 3);
    // Find returns a pointer that is null for an unknown name, so check it before calling through
    // it.
    EXPECT_EQ(table.Find("c"), nullptr);
}

}  // namespace
