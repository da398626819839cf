// `checkpoint window` loads its front end from checkpoint_window.so beside the executable: a
// module that is missing or is no module of this build is a clear message and exit status, never
// a crash; the built one binds every symbol it needs against the built executable.

#include <stdlib.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/exit_status.hpp"
#include "app/window_front_end.hpp"
#include "tests/support/started_program.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;

struct Outcome {
    int status = -1;
    std::string err;
};

Outcome RunWindowCommand(const std::filesystem::path& program,
                         const testing_support::TempFolder& folder) {
    const auto errPath = folder / "stderr.txt";
    const pid_t pid = testing_support::StartProgram(
        {program.string(), "window", "--data", (folder / "data").string()}, {.err = errPath});
    Outcome outcome;
    if (pid < 0)
        return outcome;
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // A crash (a signal) leaves the status at -1.
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    std::ifstream in(errPath);
    outcome.err.assign(std::istreambuf_iterator<char>(in), {});
    return outcome;
}

TEST(WindowModule, AMissingOrForeignModuleIsAClearFailureBeforeAnythingIsMade) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    struct Case {
        const char* name;
        std::optional<std::string> module;  // the file's bytes; none: no file
        const char* says;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "checkpoint_window.so is missing"},
        {"not a library", std::string("not a shared object\n"), "cannot be loaded"},
        {"empty", std::string(), "cannot be loaded"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        const auto program = folder / "checkpoint";
        std::filesystem::copy_file(CHECKPOINT_BINARY, program);
        if (c.module)
            folder.Write(app::WindowModule::kFileName, *c.module);
        const Outcome outcome = RunWindowCommand(program, folder);
        EXPECT_EQ(outcome.status, app::kExitFailure) << c.name;
        EXPECT_THAT(outcome.err, HasSubstr("no window front end")) << c.name;
        EXPECT_THAT(outcome.err, HasSubstr(c.says)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(folder / "data")) << c.name;
    }
}

TEST(WindowModule, TheBuiltModuleLoadsIntoTheBuiltExecutable) {
    // Without a display the module is loaded, every symbol bound, and the window's own message
    // comes back.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    testing_support::TempFolder folder;
    const Outcome outcome = RunWindowCommand(CHECKPOINT_BINARY, folder);
    EXPECT_EQ(outcome.status, app::kExitUsage) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("no display"));
    EXPECT_THAT(outcome.err, ::testing::Not(HasSubstr("no window front end")));
}

}  // namespace
