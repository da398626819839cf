// ls, ops, find and show over the authored gameplay scene: what each prints, and that a path that
// names nothing is a bad line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/exit_status.hpp"
#include "tests/support/script_run.hpp"

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// One command and what its output must look like. An empty list checks nothing, and the defaults
// on the last two let a case leave them out.
struct LookCase {
    std::string name;
    std::string line;
    std::vector<std::string> shows;    // each a part of the output
    std::vector<std::string> omits{};  // none of these
    std::vector<std::string> lines{};  // each matches a whole line (a regular expression)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LookCase. A failing case is then reported by its command and not as a dump of bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.line;
}

class LookAround : public ::testing::TestWithParam<LookCase> {};

// Each case gets its own ScriptRun and opens the scene again, so no case depends on another or on
// the order they run in. The scene command comes first because the paths in the cases are those of
// its objects.
TEST_P(LookAround, PrintsWhatTheSceneHolds) {
    const LookCase& c = GetParam();
    testing_support::ScriptRun run;
    // An unsuccessful run ends the case here with the script's own errors, since checks on its
    // partial output would only add noise.
    ASSERT_EQ(run.Run("scene \"GameplayFinal 1\"\n" + c.line + "\n"), app::kExitOk) << run.Errors();
    for (const auto& part : c.shows)
        EXPECT_THAT(run.Output(), HasSubstr(part));
    for (const auto& part : c.omits)
        EXPECT_THAT(run.Output(), Not(HasSubstr(part)));
    // The newline put in front gives the first line of output a boundary like the others. "Days/
    // +active" therefore needs a line that ends right after "active", and does not match one that
    // goes on with behaviours. Parentheses and dots that are meant literally have to be escaped in
    // `lines`, but not in `shows` or `omits`.
    for (const auto& line : c.lines)
        EXPECT_THAT("\n" + run.Output(), ContainsRegex("\n" + line + "\n"));
}

// The last argument turns each case's name into the end of the test's name, so names must be
// unique here and made of letters and digits only. The expected texts are tied to the authored
// scene: renaming an object or changing a field there means changing them here. Leading spaces
// count as well, as in LsTreeIndents, where Handle is two spaces in because it lies under Pivot,
// while HandleTrigger is back at the margin. In FindByTag, CarLine is found through its path and
// the vehicle through its tag.
INSTANTIATE_TEST_SUITE_P(
    GameplayScene, LookAround,
    ::testing::Values(
        // The roots, a '/' after those with children, then active or not and the behaviours.
        LookCase{"LsRoots",
                 "ls",
                 {"FirstPersonPlayer, UseAction"},
                 {"Days/Day1"},
                 {"Days/ +active", "Arrow +inactive +Shape", "Officer +active +RigidBody, .*"}},
        LookCase{"LsChildren",
                 "ls Days/Day1/Checkpoint/Lever",
                 {},
                 {"Handle "},
                 {"Pivot/ +active", "HandleTrigger +active +Collider, TriggerPlayAnimator, CounterPapers"}},
        LookCase{"LsTreeIndents",
                 "ls -r Days/Day1/Checkpoint/Lever",
                 {},
                 {},
                 {"Pivot/ +active", "  Handle +active +Shape", "HandleTrigger +active .*"}},
        LookCase{"LsMarksDisabledBehaviours", "ls", {"NavigationMarker (disabled)"}},
        LookCase{"LsTrailingSlash", "ls Days/", {"Day1/", "Day2/"}},
        LookCase{"LsInactiveUnderInactiveParent",
                 "ls Days/Day2/CheckpointControls",
                 {},
                 {},
                 {"Accept/ +inactive \\(parent\\) +Widget, Image, Button"}},
        // Operations in the form call takes, grouped by behaviour, with the argument types.
        LookCase{"OpsOfTheQueue",
                 "ops Days/Day1/Checkpoint/Lever/HandleTrigger",
                 {"TriggerPlayAnimator:\n",
                  "  call Days/Day1/Checkpoint/Lever/HandleTrigger MoveToNextPoint\n",
                  "  call Days/Day1/Checkpoint/Lever/HandleTrigger TakeTurnAndGoBack\n"},
                 {"arguments:"}},
        LookCase{
            "OpsWithArgumentTypes",
            "ops AdController",
            {"  call AdController ShowAd AdType\n", "  call AdController TimeScaleValue number\n",
             "  call AdController ShowBannerAd [BannerAdTypes]\n",
             "VexaAnalysisManager:\n  call AdController CustomEvent text\n", "arguments:"}},
        LookCase{"OpsOfThePlayer", "ops Officer", {"call Officer Teleport number number number"}},
        LookCase{"OpsOfNothing", "ops World", {"'World' has no operations"}},
        // Any part of the path, in any case, or the tag exactly.
        LookCase{
            "FindByPath",
            "find Accept",
            {"Days/Day1/CheckpointControls/Accept/  ", "Days/Day5/CheckpointControls/Accept/Label"},
            {"Reject"}},
        LookCase{"FindInAnyCase", "find aCCePT", {"Days/Day1/CheckpointControls/Accept/"}},
        LookCase{
            "FindByTag",
            "find Car",
            {},
            {},
            {"CarLine +active .*", "Days/Day1/Checkpoint/Queue/Vehicle1/vigo-1\\.1/ +active .*"}},
        LookCase{"FindNothing", "find Helicopter", {"no object's path contains 'Helicopter'"}},
        // The world transform, tag and layer, and each behaviour's fields.
        LookCase{"ShowTheQueue",
                 "show Days/Day1/Checkpoint/Lever/HandleTrigger",
                 {"Days/Day1/Checkpoint/Lever/HandleTrigger\n  active, tag \"Untagged\", layer 0\n",
                  "  position (-4.6, 0, -1), rotation (0, 0, 0) degrees, scale (1, 1, 1) (world)\n",
                  "  TriggerPlayAnimator\n    interactKey = F\n",
                  "    vehiclesToDeactivate = [Days/Day1/Checkpoint/Queue/Vehicle1/vigo-1.1, ",
                  "    animator = Days/Day1/Checkpoint/Lever (Animator)\n",
                  "    Barrier = Days/Day1/Checkpoint/Barrier\n", "    movementSpeed = 5\n",
                  "    stoppingDistance = 0.1\n", "    audioClip = \"lever_pull\"\n"}},
        LookCase{
            "ShowWhatAButtonCalls",
            "show Days/Day1/CheckpointControls/Accept",
            {"    interactable = true\n",
             "    onClick = [call Days/Day1/Checkpoint/Lever/HandleTrigger MoveToNextPoint, call "
             "Days/Day1/CheckpointControls Accepted]\n"}},
        LookCase{"ShowListsOfRecords",
                 "show EndOfDay",
                 {"    levels = [{Days/Day1, Days/Day1/SpawnPoint}, {Days/Day2, ",
                  "    currentLevel = 0\n", "    coinsOpen = false\n", "    player = Officer\n"}},
        LookCase{
            "ShowEnumerationsByName",
            "show AdController",
            {"    cur_AdType = STATIC\n", "    deviceIds = [\"SIMULATOR\"]\n",
             "    _expireTime = none\n", "    fbhandler = AdController (VexaAnalysisManager)\n"}},
        LookCase{"ShowTheTagOfAVehicle",
                 "show Days/Day1/Checkpoint/Queue/Vehicle1/vigo-1.1",
                 {"tag \"Car\"", "  PathMover (disabled)\n"}}),
    [](const auto& info) { return info.param.name; });

// A command that must be refused, with the part of the error that follows the line number.
struct BadLookCase {
    std::string name;
    std::string line;
    std::string message;
};

// Needed beside the other overload, as GoogleTest picks the printer by the type of the parameter.
void PrintTo(const BadLookCase& c, std::ostream* os) {
    *os << c.line;
}

// A fixture of its own, because a parameterised suite has one parameter type and runs all its
// tests on all its cases.
class BadLook : public ::testing::TestWithParam<BadLookCase> {};

// In a script a bad line stops the run with status 2; the lines after it never run.
TEST_P(BadLook, IsABadLine) {
    const BadLookCase& c = GetParam();
    testing_support::ScriptRun run;
    // The bad line stands between a good one and a probe. The scene has to open first, or an
    // unknown path would prove nothing; the last line would leave the key After in the settings if
    // the run went on.
    EXPECT_EQ(run.Run("scene \"GameplayFinal 1\"\n" + c.line + "\nsetting After 1\n"),
              app::kExitUsage);
    EXPECT_THAT(run.Errors(), HasSubstr("line 2: " + c.message));
    // The status alone would not show that the run stopped at once; the missing key does.
    EXPECT_FALSE(run.Engine().Settings().HasKey("After"));
}

// "ops Lever" is refused although a Lever exists under Days/Day1/Checkpoint: these commands take
// the whole path from a root, and only find accepts a part of one. An empty search text is an
// error as well, whereas a search without results, FindNothing above, still ends with a good
// status.
INSTANTIATE_TEST_SUITE_P(
    GameplayScene, BadLook,
    ::testing::Values(
        BadLookCase{"LsUnknownPath", "ls Days/Day9", "no scene object has the path 'Days/Day9'"},
        BadLookCase{"OpsUnknownPath", "ops Lever", "no scene object has the path 'Lever'"},
        BadLookCase{"ShowUnknownPath", "show Nowhere", "no scene object has the path 'Nowhere'"},
        BadLookCase{"LsUnknownOption", "ls -l", "unknown option '-l'"},
        BadLookCase{"LsTwoPaths", "ls Days World", "usage: ls [-r] [OBJECT_PATH]"},
        BadLookCase{"OpsWithoutPath", "ops", "usage: ops OBJECT_PATH"},
        BadLookCase{"FindEmpty", "find \"\"", "find needs a text to look for"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
