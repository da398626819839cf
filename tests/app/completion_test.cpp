// Completion of a console line: a line as typed so far in, the candidates for its last word out.

#include "app/console/completion.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console/console.hpp"
#include "tests/support/script_run.hpp"

namespace {

using ::testing::ElementsAreArray;

class Gate : public platform::Behaviour {
  public:
    Gate() {
        RegisterOperation("Open", &Gate::Open);
        RegisterOperation("OpenSlowly", &Gate::OpenSlowly);
        RegisterOperation("Close", &Gate::Close);
    }
    void Open() {}
    void OpenSlowly(float) {}
    void Close() {}
};

// A second behaviour with an operation of the same name: offered once.
class Lock : public platform::Behaviour {
  public:
    Lock() {
        RegisterOperation("Close", &Lock::Close);
        RegisterOperation("Lock", &Lock::Close);
    }
    void Close() {}
};

struct CompletionCase {
    std::string name;
    std::string line;
    std::vector<std::string> candidates;
};

void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << "'" << c.line << "'";
}

class Completion : public ::testing::TestWithParam<CompletionCase> {
  protected:
    Completion() {
        run.Engine().RegisterScene("Yard", [](platform::Engine& engine) {
            auto& road = engine.CreateObject("Road");
            auto& barrier = engine.CreateObject("Barrier", &road);
            engine.CreateObject("Arm", &barrier);
            auto& booth = engine.CreateObject("Booth", &road);
            booth.AddBehaviour<Gate>();
            booth.AddBehaviour<Lock>();
            engine.CreateObject("Lamp").SetActive(false);
            auto& camera = engine.CreateObject("Main Camera");
            engine.CreateObject("Lens", &camera);
            // Two objects with one path: no operations are offered for it.
            engine.CreateObject("Twin").AddBehaviour<Gate>();
            engine.CreateObject("Twin").AddBehaviour<Gate>();
        });
        run.Open("Yard");
        // Stands in for a command another area adds; completion knows it takes a path.
        if (!run.Console().Find("tap"))
            run.Console().Add("tap", "OBJECT_PATH", "tap", [](app::CommandContext&, auto) {});
    }

    testing_support::ScriptRun run;
};

TEST_P(Completion, OffersTheCandidatesForTheLastWord) {
    const CompletionCase& c = GetParam();
    EXPECT_THAT(app::CompleteLine(run.Console(), run.Engine(), c.line),
                ElementsAreArray(c.candidates));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Completion,
    ::testing::Values(
        // Command names, first word or after help.
        CompletionCase{"CommandName", "te", {"teleport"}},
        CompletionCase{"CommandNames", "s", {"scene", "setting", "state", "switch", "show"}},
        CompletionCase{"HelpTakesCommandNames", "help fr", {"frames"}},
        CompletionCase{"UnknownCommandTakesNothing", "fly R", {}},
        // Object paths, one name at a time; a '/' after those that have children.
        CompletionCase{"Roots", "ls ", {"Road/", "Lamp", "\"Main Camera/", "Twin"}},
        CompletionCase{"RootsByPrefix", "show L", {"Lamp"}},
        CompletionCase{"Children", "show Road/", {"Road/Barrier/", "Road/Booth"}},
        CompletionCase{"ChildrenByPrefix", "click Road/Bo", {"Road/Booth"}},
        CompletionCase{"Grandchild", "use Road/Barrier/", {"Road/Barrier/Arm"}},
        CompletionCase{"NoSuchParent", "goto Street/", {}},
        CompletionCase{"EveryPathCommand", "teleport Ro", {"Road/"}},
        CompletionCase{"TapTakesAPath", "tap Ro", {"Road/"}},
        CompletionCase{"OpsTakesAPath", "ops Road/Bo", {"Road/Booth"}},
        CompletionCase{"OnlyTheFirstArgumentIsAPath", "goto Road ", {}},
        CompletionCase{"NotAPathCommand", "scene R", {}},
        // Names with blanks are quoted; a path that goes on keeps its quote open.
        CompletionCase{"QuotedName", "show Mai", {"\"Main Camera/"}},
        CompletionCase{"InsideQuotes", "show \"Main C", {"\"Main Camera/"}},
        CompletionCase{"UnderAQuotedName", "show \"Main Camera/", {"\"Main Camera/Lens\""}},
        // ls takes -r before or after its one path.
        CompletionCase{"LsOption", "ls -", {"-r"}},
        CompletionCase{"LsPathAfterOption", "ls -r R", {"Road/"}},
        CompletionCase{"LsOptionAfterPath", "ls Road ", {}},
        // Operations of the object after call PATH, each name once.
        CompletionCase{"Operations", "call Road/Booth ", {"Open", "OpenSlowly", "Close", "Lock"}},
        CompletionCase{"OperationsByPrefix", "call Road/Booth Op", {"Open", "OpenSlowly"}},
        CompletionCase{"OperationsAfterCompletedPath", "call Road/Barrier/ ", {}},
        CompletionCase{"OperationsOfAnAmbiguousPath", "call Twin ", {}},
        CompletionCase{"NothingAfterTheOperation", "call Road/Booth Open ", {}},
        // A comment takes nothing.
        CompletionCase{"Comment", "# ls R", {}},
        CompletionCase{"CommentAfterCommand", "ls #R", {}}),
    [](const auto& info) { return info.param.name; });

TEST(CompletionWordStart, IsAfterTheLastBlankOutsideQuotes) {
    EXPECT_EQ(app::CompletionWordStart(""), 0u);
    EXPECT_EQ(app::CompletionWordStart("ls"), 0u);
    EXPECT_EQ(app::CompletionWordStart("ls "), 3u);
    EXPECT_EQ(app::CompletionWordStart("show \"Main C"), 5u);
    EXPECT_EQ(app::CompletionWordStart("show \"Main Camera\" x"), 19u);
    EXPECT_EQ(app::CompletionWordStart("call \"a \\\" b"), 5u);
}

}  // namespace
