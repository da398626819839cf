// The executable loads its heavy parts from modules beside it: `checkpoint window` its front end
// (checkpoint_window.so), the first ping the network libraries (checkpoint_net.so). A module that
// is missing or is no module of this build is a clear message, never a crash; the built ones bind
// every symbol they need against the built executable.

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

// Runs `program` with `args` and the data folder in `folder`; both output streams in `err`.
Outcome RunProgram(const std::filesystem::path& program, std::vector<std::string> args,
                   const testing_support::TempFolder& folder) {
    const auto errPath = folder / "output.txt";
    args.insert(args.begin(), program.string());
    args.insert(args.end(), {"--data", (folder / "data").string()});
    const pid_t pid = testing_support::StartProgram(args, {.out = errPath, .err = errPath});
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
    std::vector<Case> cases = {
        {"missing", std::nullopt, "checkpoint_window.so is missing"},
        {"not a library", std::string("not a shared object\n"), "cannot be loaded"},
        {"empty", std::string(), "cannot be loaded"},
    };
    // A module of another build: a shared object whose entry point answers with another stamp.
    std::ifstream foreign(FOREIGN_WINDOW_MODULE, std::ios::binary);
    cases.push_back({"another build", std::string(std::istreambuf_iterator<char>(foreign), {}),
                     "checkpoint_window.so is from another build"});
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        const auto program = folder / "checkpoint";
        std::filesystem::copy_file(CHECKPOINT_BINARY, program);
        if (c.module)
            folder.Write(app::WindowModule::kFileName, *c.module);
        const Outcome outcome = RunProgram(program, {"window"}, folder);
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
    const Outcome outcome = RunProgram(CHECKPOINT_BINARY, {"window"}, folder);
    EXPECT_EQ(outcome.status, app::kExitUsage) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("no display"));
    EXPECT_THAT(outcome.err, ::testing::Not(HasSubstr("no window front end")));
}

TEST(NetModule, WithoutItTheGamePlaysOnWithoutInternetAndSaysWhy) {
    testing_support::TempFolder folder;
    const auto program = folder / "checkpoint";
    std::filesystem::copy_file(CHECKPOINT_BINARY, program);
    // The splash scene's connectivity check pings within its first seconds.
    const auto script = folder.Write("wait.txt", "wait 15\n");
    const Outcome outcome = RunProgram(program, {"run", script.string()}, folder);
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("checkpoint_net.so is missing"));
    EXPECT_THAT(outcome.err, HasSubstr("the game starts without internet"));
}

TEST(NetModule, TheBuiltModuleAnswersTheFirstPing) {
    testing_support::TempFolder folder;
    const auto script = folder.Write("wait.txt", "wait 15\n");
    const Outcome outcome =
        RunProgram(CHECKPOINT_BINARY, {"run", script.string(), "--verbose"}, folder);
    EXPECT_EQ(outcome.status, app::kExitOk) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("Working Internet at http://checkpoint.localhost/ping"));
    EXPECT_THAT(outcome.err, ::testing::Not(HasSubstr("no network")));
}

}  // namespace
